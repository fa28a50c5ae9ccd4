// The main screen: layout, entry, event loop and the command path.

#include "main/main_screen.h"

#include <string>

#include "main/comparison_display.h"
#include "main/profit_graph.h"
#include "main/result_panels.h"
#include "evaluation/run.h"
#include "main/run_commands.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/fund_record.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/warrants.h"
#include "pricing/what_if_screen.h"
#include "ui/colors.h"
#include "main/main_clicks.h"
#include "main/main_layout.h"
#include "main/main_pictures.h"
#include "main/main_state.h"
#include "main/menus.h"
#include "main/risk_panel.h"
#include "ui/offscreen.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "main/fund_report.h"
#include "ui/steppers.h"

using namespace platform;

namespace {

// Main-screen texts of the layout and the command path.
constexpr int text_order_header = 0;     // "  ANZAHL  ...  PREIS   ."
constexpr int text_margin_label = 4;     // "Marg: "
constexpr int text_comparison = 6;       // " Vergleich No."
constexpr int text_editing = 7;          // " Bearbeitung No."
constexpr int text_first_panel_label = 8;  // "SOLL:", "IST :", "END:", "SWA: ... %", "DAY:", "KTO:"
constexpr int text_trials_lost = 27;     // "Achtung: ... alle Versuchseingaben gelöscht !"
constexpr int text_go_on_back = 28;      // " Weiter | Zurück "
constexpr int text_simulated_run = 29;   // "Achtung: ... Vorher Drucken oder Speichern ?"
constexpr int text_simulated_choice = 30;  // "Abbruch|Speichern|Drucken|Beides|Weiter"
constexpr int text_iso_first = 57;       // "Bitte erst <ISO> ausschalten !"
constexpr int text_what_if_first = 58;   // "Bitte erst die Orginalwerte bei|<Was-wäre-wenn> restaurieren !"
constexpr int msg_graph_first = 26;      // "Bitte erst Graphik einschalten !"
constexpr int msg_memory_tight = 27;     // "Speicher knapp ! ..."
constexpr int msg_go_on_cancel = 28;     // "Weiter|Abbruch"

constexpr std::string_view ok_button = "    OK    ";

// The panel labels in the smallest font, left panel positions; the right
// panel's lie at the positions of the second table.
struct PanelLabel {
    int left_x, right_x, y;
};
constexpr PanelLabel panel_labels[6] = {
    {105, 530, 124}, {105, 530, 132}, {1, 426, 182}, {110, 536, 182}, {1, 426, 190}, {110, 536, 190},
};

// The slot rows under the order rows and the row labels of the side panels.
constexpr int slot_rows_y[4] = {367, 384, 401, 418};
constexpr int panel_rows_y[4] = {143, 152, 161, 170};
// Where the names of the slot rows and panel rows start, and the last column
// each may cover: a name of the fund file stops before the price or holding
// that follows it (the panels draw the holdings from x 41, 146, 467 and 572).
struct NameField {
    int x, right;
};
constexpr NameField slot_row_names[2] = {{399, 434}, {558, 592}};
constexpr NameField panel_row_names[2][2] = {{{1, 40}, {105, 145}}, {{426, 466}, {530, 571}}};

void draw_plus_minus_box(const Rect& box, bool plus) {
    set_pen(colors::frame, 2);
    set_brush_solid(colors::white);
    draw_rect(box.left, box.top, box.right, box.bottom);
    draw_line(box.left + 5, 210, box.left + 13, 210);
    if (plus) draw_line(box.left + 9, 206, box.left + 9, 214);
    set_pen(colors::frame);
}

void draw_layout_lines() {
    set_pen(colors::frame);
    for (int y : {16, 123, 142, 181, 200}) {
        draw_line(0, y, 216, y);
        draw_line(424, y, 639, y);
    }
    draw_line(108, 0, 108, 123);
    draw_line(530, 0, 530, 123);
    draw_line(216, 0, 216, 219);
    draw_line(424, 0, 424, 219);
    for (int k = 0; k <= 11; ++k) draw_line(320, 230 + 17 * k, 639, 230 + 17 * k);

    set_pen(colors::frame, 1, PenStyle::dotted);
    for (int x : {375, 460, 522, 560}) draw_line(x, 230, x, 366);
    for (int x : {363, 522}) draw_line(x, 366, x, 434);

    set_pen(colors::frame, 3);
    draw_line(320, 0, 320, 433);
    draw_line(263, 94, 319, 94);
    draw_line(263, 125, 319, 125);
    draw_line(370, 94, 422, 94);
    draw_line(370, 125, 422, 125);

    set_pen(colors::frame, 2);
    draw_line(0, 219, 639, 219);

    set_pen(colors::frame, 5);
    draw_line(218, 109, 250, 109);
    draw_line(321, 109, 356, 109);
    set_pen(colors::frame);
}

void draw_layout_texts() {
    const TextTables& t = texts();
    const ShellState& sh = shell();
    const FundRecord& f = fund();

    select_font(sh.font_normal);
    draw_text_colored(1, 124, t.main_screen[text_margin_label], colors::black, colors::white);
    draw_text_colored(426, 124, t.main_screen[text_margin_label], colors::black, colors::white);
    for (int k = 0; k < 4; ++k) {
        const int y = slot_rows_y[k];
        const size_t left_slot = size_t(1 + k), right_slot = size_t(5 + k);
        draw_text_clipped(slot_row_names[0].x, y, f.security_name[left_slot], slot_row_names[0].right, colors::black,
                          colors::face);
        draw_text_colored(435, y, day_prices().price_text[left_slot], colors::black, colors::face);
        draw_text_clipped(slot_row_names[1].x, y, f.security_name[right_slot], slot_row_names[1].right,
                          colors::black, colors::face);
        // A pixel left of 36 beyond the name, so that the last digit keeps a
        // blank column before the outline at x 637.
        draw_text_colored(593, y, day_prices().price_text[right_slot], colors::black, colors::face);
    }
    draw_text_colored(18, 201, t.main_screen[text_comparison], colors::black, colors::face);
    draw_text_colored(444, 201, t.main_screen[text_editing], colors::black, colors::face);

    draw_plus_minus_box(comparison_plus_box, true);
    draw_plus_minus_box(edited_plus_box, true);
    draw_plus_minus_box(comparison_minus_box, false);
    draw_plus_minus_box(edited_minus_box, false);

    select_font(sh.font_small);
    for (int k = 0; k < 4; ++k) {
        const int y = panel_rows_y[k];
        for (const auto& panel : panel_row_names) {
            for (int column = 0; column < 2; ++column) {
                const NameField& field = panel[column];
                const std::string& name = f.security_name[size_t(1 + 4 * column + k)];
                draw_text_colored(field.x, y, text_with_fitted_name("", name, ":", field.right - field.x + 1),
                                  colors::black, colors::white);
            }
        }
    }
    select_font(sh.font_smallest);
    for (int i = 0; i < 6; ++i) {
        const std::string& label = t.main_screen[size_t(text_first_panel_label + i)];
        draw_text_colored(panel_labels[i].left_x, panel_labels[i].y, label, colors::black, colors::white);
        draw_text_colored(panel_labels[i].right_x, panel_labels[i].y, label, colors::black, colors::white);
    }
    // One row below the line at y 219, whose pen of 2 covers rows 219 and 220.
    draw_text_colored(328, 221, t.main_screen[text_order_header], colors::black, colors::white);
    select_font(sh.font_normal);
}

void release_layout_pictures() {
    MainScreen& m = main_screen();
    m.layout_left = Picture{};
    m.layout_top_right = Picture{};
    m.layout_bottom_right = Picture{};
}

bool layout_missing() {
    const MainScreen& m = main_screen();
    return m.layout_left.empty() || m.layout_top_right.empty() || m.layout_bottom_right.empty();
}

// The strips of the window that no picture of the main screen covers.
void wipe_outside_layout() {
    fill_rect(0, layout_left_area.bottom + 1, area_width - 1, area_height - 1, colors::white);
    fill_rect(main_picture_area.right + 1, 0, area_width - 1, area_height - 1, colors::white);
}

// ---------------------------------------------------------------------------
// Entering the screen

void show_set_numbers() {
    const RunState& run = run_state();
    draw_set_number(left_set_number_x, run.comparison_set);
    draw_set_number(right_set_number_x, run.edited_trial);
}

bool comparison_has_entries() {
    const RunState& run = run_state();
    return run.comparison_set > 0 && set_result(run.comparison_set).has_entries;
}

// The edited trial is always one of the trials once the screen is up.
void ensure_edited_trial() {
    RunState& run = run_state();
    if (run.edited_trial == 0) run.edited_trial = run.comparison_set == 1 ? 2 : 1;
    run.current_set = run.edited_trial;
}

// After a command changed the fund: everything evaluated anew, the panels,
// numbers, buttons, the Run of the edited trial and its rows drawn again.
void draw_changed_screen() {
    const MainScreen& m = main_screen();
    ensure_edited_trial();
    put_at(m.layout_bottom_right, layout_bottom_right_area);
    draw_set_number(right_set_number_x, run_state().edited_trial);
    if (!m.graph_on) {
        put_at(m.layout_left, layout_left_area);
        draw_panel(Panel::left);
        draw_set_number(left_set_number_x, run_state().comparison_set);
    }
    if (comparison_has_entries() || m.graph_on) draw_comparison_display();
    redraw_button_states();
    run_button(RunCall::internal);
    draw_order_rows(run_state().edited_trial);
    draw_security_trades(run_state().edited_trial);
}

// The first entry since the start screen: both panels show the fund.
void draw_first_screen() {
    draw_panel(Panel::left);
    draw_panel(Panel::right);
    ensure_edited_trial();
    step_selector().step_size = 1;
    if (fund().unlimited_buying) redraw_button_states();
    show_set_numbers();
}

void enter_main_screen() {
    ShellState& sh = shell();
    MainScreen& m = main_screen();
    set_pointer(Pointer::hourglass);
    keep_window_on_screen();
    if (sh.screen_state == ScreenState::first_entry) build_menus();
    attach_main_menus();
    open_step_selector(StepKind::narrow, main_selector_x, main_selector_y,
                       m.main_step_size != 0 ? m.main_step_size : 1);

    if (sh.screen_state == ScreenState::unchanged && !m.main_picture.empty()) {
        put_main_picture();
        wait_ticks(sh.click_delay);
        set_pointer(Pointer::arrow);
        return;
    }
    const bool first = sh.screen_state != ScreenState::changed || m.main_picture.empty();
    if (m.layout_rebuild || layout_missing()) {
        m.layout_rebuild = false;
        release_layout_pictures();
        draw_main_layout();
    }
    if (first) {
        wipe_outside_layout();
        put_at(m.layout_left, layout_left_area);
        put_at(m.layout_top_right, layout_top_right_area);
        put_at(m.layout_bottom_right, layout_bottom_right_area);
    } else {
        put_main_picture();
    }
    press(run_key);

    // The weeks since the last working day are booked into the fund before
    // the Run evaluates it.
    const RunInputs in = run_inputs();
    prepare_run();
    book_weekly_update(in);
    evaluate_sets(in);
    show_entry_refusals();
    if (first) draw_first_screen();
    else draw_changed_screen();

    draw(run_key);
    grab_main_picture();
    sh.screen_state = ScreenState::unchanged;
    set_pointer(Pointer::arrow);
}

// ---------------------------------------------------------------------------
// The command path

bool command_in(int id, std::initializer_list<int> ids) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

void refuse(int text) { alert(AlertSymbol::stop, texts().main_screen[size_t(text)], 1, ok_button); }

// The refusals while iso mode or the what-if values are on: true when the
// command is refused.
bool command_refused(int id) {
    if (main_screen().iso_mode &&
        !command_in(id, {menu_id::clipboard, menu_id::end, menu_id::what_if, menu_id::info, menu_id::risk,
                         menu_id::today_curves})) {
        refuse(text_iso_first);
        return true;
    }
    if (warrant_state().what_if_mode &&
        !command_in(id, {menu_id::what_if, menu_id::end, menu_id::clipboard, menu_id::daily_balance,
                         menu_id::fund_info, menu_id::info, menu_id::risk, menu_id::today_curves})) {
        refuse(text_what_if_first);
        return true;
    }
    return false;
}

// Commands that lose the trial entries ask first; false after "Zurück".
bool trials_may_go(int id) {
    if (!command_in(id, {menu_id::load_file, menu_id::new_fund, menu_id::prices, menu_id::prices_from_file,
                         menu_id::warrants, menu_id::date, menu_id::split}))
        return true;
    const TextTables& t = texts();
    return alert(AlertSymbol::stop, t.main_screen[text_trials_lost], 2, t.main_screen[text_go_on_back]) == 1;
}

// "Eingabe fixieren". A completed commit has moved the trial into the fund,
// emptied the trials, saved (keeping the unsaved mark when the save did not
// happen) and marked the screen changed: it is then drawn anew in full,
// without the question whether to save.
CommandEnd commit_command() {
    shell().screen_state = ScreenState::unchanged;
    commit_trial();
    return shell().screen_state == ScreenState::changed ? CommandEnd::enter_anew : CommandEnd::event_loop;
}

// "Drucken", needing the graph and warning when memory is tight. Returns
// false when the print was refused or given up before its dialog.
bool print_command() {
    const TextTables& t = texts();
    if (!main_screen().graph_on) {
        alert(AlertSymbol::stop, t.message[msg_graph_first], 1, ok_button);
        return false;
    }
    if (free_memory_bytes() < 4 * picture_bytes(area_width, area_height) &&
        alert(AlertSymbol::exclamation, t.message[msg_memory_tight], 1, t.message[msg_go_on_cancel]) != 1)
        return false;
    print_fund_report();
    put_main_picture();
    return true;
}

// "Kurve heute": the curves today over the expiry curves, or away again. A
// graph on the screen is drawn anew at once and the screen's picture taken
// again, so that a redraw shows the graph as it now is.
void toggle_today_curves() {
    MainScreen& m = main_screen();
    m.today_curves = !m.today_curves;
    if (!m.graph_on) return;
    draw_graph();
    grab_main_picture();
}

// The dispatched commands: the menu bar goes while a sub-screen runs ("Ende"
// keeps it), and the screen is entered anew afterwards or left.
CommandEnd dispatch_and_return(int id) {
    if (id != menu_id::end) detach_main_menus();
    dispatch_command(id);
    if (shell().screen_state != ScreenState::leave) return CommandEnd::enter_anew;
    MainScreen& m = main_screen();
    m.main_picture = Picture{};
    m.main_picture_valid = false;
    release_layout_pictures();
    detach_main_menus();
    return CommandEnd::leave;
}

// "Simulierter Lauf": the trials go, so the user may save or print first.
// Returns the command to go on with, or 0 to go back to the event loop.
int simulated_run_choice() {
    const TextTables& t = texts();
    MainScreen& m = main_screen();
    switch (alert(AlertSymbol::stop, t.main_screen[text_simulated_run], 1, t.main_screen[text_simulated_choice])) {
    case 2: save_fund_now(); return menu_id::simulated_run;
    case 3: m.simulated_run_pending = true; return menu_id::print;
    case 4:
        save_fund_now();
        m.simulated_run_pending = true;
        return menu_id::print;
    case 5: return menu_id::simulated_run;
    default: return 0;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

void draw_main_layout() {
    set_pointer(Pointer::hourglass);
    keep_window_on_screen();
    begin_offscreen();
    fill_rect(0, 0, area_width - 1, area_height - 1, colors::white);

    // The checkerboard fills (0, 219)-(318, 433); its own outline lies under
    // the line at y 219, the line at x 320 and the black outline, all drawn
    // over it later.
    set_pen(colors::frame);
    set_brush_pattern(checkerboard(colors::light_grey, colors::white));
    draw_rect(-1, 219, 319, 434);
    set_brush_hollow();

    for (const Button& b : {auto_button, graph_button, unlimited_button, iso_button, info1_button, info2_button,
                            help_button, fast_button, run_key})
        draw(b);
    open_step_selector(StepKind::narrow, main_selector_x, main_selector_y, 1);
    draw_step_selector(StepKind::narrow);

    fill_rect(1, 201, 215, 219, colors::face);
    fill_rect(424, 201, 636, 219, colors::face);
    fill_rect(1, 0, 215, 15, colors::face);
    fill_rect(424, 0, 636, 15, colors::face);
    fill_rect(156, 201, 185, 219, colors::grey);
    fill_rect(581, 201, 608, 219, colors::grey);
    fill_rect(399, 366, 478, 433, colors::face);
    fill_rect(557, 366, 637, 433, colors::face);

    draw_layout_lines();
    draw_layout_texts();
    // The black outline last, so that the bars along its top and the price
    // fields along its right edge leave it whole.
    set_pen(colors::frame);
    set_brush_hollow();
    draw_rect(main_outline.left, main_outline.top, main_outline.right, main_outline.bottom);

    check_memory();
    MainScreen& m = main_screen();
    m.layout_left = grab_area(layout_left_area);
    m.layout_top_right = grab_area(layout_top_right_area);
    m.layout_bottom_right = grab_area(layout_bottom_right_area);
    end_offscreen();
}

CommandEnd run_menu_command(int id) {
    MainScreen& m = main_screen();
    m.menu_command = id;
    m.main_step_size = step_selector().step_size;
    close_price_table();
    keep_window_on_screen();
    if (shell().window_moved) {
        put_main_picture();
        redraw_after_restore();
    }
    grab_main_picture();

    if (command_refused(id) || !trials_may_go(id)) return CommandEnd::event_loop;

    for (;;) {
        switch (id) {
        case menu_id::commit: return commit_command();
        case menu_id::simulated_run:
            if (id = simulated_run_choice(); id == 0) return CommandEnd::event_loop;
            if (id == menu_id::simulated_run) return dispatch_and_return(id);
            continue;
        case menu_id::save_file: save_fund_now(); return CommandEnd::event_loop;
        case menu_id::clipboard: copy_screen_to_clipboard(); return CommandEnd::event_loop;
        case menu_id::what_if:
            // The scenario changes the right panel: the picture a redraw
            // puts back is taken after its Run.
            what_if_panel();
            run_button(RunCall::internal);
            grab_main_picture();
            return CommandEnd::event_loop;
        case menu_id::info: show_info_box(); return CommandEnd::event_loop;
        case menu_id::risk: show_risk_panel(); return CommandEnd::event_loop;
        case menu_id::today_curves: toggle_today_curves(); return CommandEnd::event_loop;
        case menu_id::print:
            if (!print_command()) {
                // A simulated run waits for its print; one given up before
                // the dialog drops it rather than surprise a later print.
                m.simulated_run_pending = false;
                return CommandEnd::event_loop;
            }
            if (!m.simulated_run_pending) return CommandEnd::event_loop;
            m.simulated_run_pending = false;
            return dispatch_and_return(menu_id::simulated_run);
        default: return dispatch_and_return(id);
        }
    }
}

void main_screen_loop() {
    ShellState& sh = shell();
    MainScreen& m = main_screen();
    for (;;) {
        enter_main_screen();
        for (bool entered = true; entered;) {
            const Event e = wait_event();
            switch (e.kind) {
            case EventKind::mouse_move:
            case EventKind::mouse_press:
            case EventKind::mouse_release:
                sh.mouse_x = e.x;
                sh.mouse_y = e.y;
                handle_main_click();
                break;
            case EventKind::close:
                ask_save_before_leaving();
                confirm_exit();
                handle_main_click();
                break;
            case EventKind::redraw:
                if (m.main_picture_valid) {
                    m.main_picture_valid = false;
                    put_main_picture();
                } else {
                    set_window_enabled(false);
                    put_main_picture();
                    redraw_after_restore();
                    set_window_enabled(true);
                }
                break;
            case EventKind::menu:
                switch (run_menu_command(e.id)) {
                case CommandEnd::event_loop: break;
                case CommandEnd::enter_anew: entered = false; break;
                case CommandEnd::leave: return;
                }
                break;
            default: handle_main_click(); break;
            }
        }
    }
}
