// The main screen's click regions and its own buttons.

#include "main/main_clicks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "main/comparison_display.h"
#include "main/profit_graph.h"
#include "main/result_panels.h"
#include "evaluation/run.h"
#include "main/run_commands.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/fund_record.h"
#include "pricing/what_if_screen.h"
#include "ui/colors.h"
#include "main/main_layout.h"
#include "main/main_pictures.h"
#include "main/main_state.h"
#include "ui/offscreen.h"
#include "ui/screen.h"
#include "ui/steppers.h"

using namespace platform;

// ---------------------------------------------------------------------------
// Which region a click hits

namespace {

// Turns a mouse click on the main screen into one action and a pause. handle_main_click takes the
// position from shell(), main_region_at maps it to a MainRegion by testing the areas in a fixed
// order, and region_click carries out the action and returns the pause in click delays. The
// actions share run_state() for the edited, current and comparison sets, main_screen() for the
// modes and kept pictures, and fund() for the holdings. Iso mode overwrites fund() in place, so
// the real values live in g_iso_save until it is switched off.
constexpr Rect order_area{order_area_left, order_area_top, area_width, order_area_bottom};
constexpr Rect button_column{auto_button.rect.left, 0, auto_button.rect.right, area_height};

// One pixel round a box: its click bounds, strictly inside.
constexpr Rect around(const Rect& r) { return {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}; }

// The order rows end at y 366 and the slots lie below. Columns are tested from left to right, so
// one edge per test is enough: in the rows x 400 is past 375 but short of 460 and gives
// order_kind. Below them x 380 is in slots 1..4 and past 367, so it is the trade kind, while x 450
// lies between the slot columns and gives order_area_other.
MainRegion order_area_region(int x, int y) {
    if (y <= order_rows_bottom) {
        if (x < order_count_right) return MainRegion::order_count;
        if (x < order_kind_right) return MainRegion::order_kind;
        if (x < order_strike_right) return MainRegion::order_strike;
        if (x < order_month_right) return MainRegion::order_month;
        return x <= order_price_whole_last ? MainRegion::order_price_whole : MainRegion::order_price_fraction;
    }
    if (x < left_slots_right)
        return x >= left_trade_kind_first ? MainRegion::security_trade_kind : MainRegion::security_trade;
    if (x >= right_slots_left && x <= right_slots_last)
        return x >= right_trade_kind_first ? MainRegion::security_trade_kind : MainRegion::security_trade;
    return MainRegion::order_area_other;
}

// The mode buttons' bands, in the order they are tested.
struct Band {
    // Both edges are exclusive: y 250 is the bottom of "Auto" and the top of "Graph", so it hits
    // neither of them.
    int top, bottom;
    MainRegion region;
};
constexpr Band button_bands[] = {
    {auto_button.rect.top, auto_button.rect.bottom, MainRegion::auto_button},
    {unlimited_button.rect.top, unlimited_button.rect.bottom, MainRegion::unlimited_button},
    {iso_button.rect.top, iso_button.rect.bottom, MainRegion::iso_button},
    {help_button.rect.top, help_button.rect.bottom, MainRegion::help_button},
    {graph_button.rect.top, graph_button.rect.bottom, MainRegion::graph_button},
    {info1_button.rect.top, info2_button.rect.bottom, MainRegion::info1_button},
    {fast_button.rect.top, fast_button.rect.bottom, MainRegion::fast_button},
};

MainRegion graph_control_at(int x, int y) {
    if (inside(x, y, graph_zoom_up)) return MainRegion::graph_zoom_up;
    if (inside(x, y, graph_zoom_down)) return MainRegion::graph_zoom_down;
    if (inside(x, y, graph_shift_left)) return MainRegion::graph_shift_left;
    if (inside(x, y, graph_shift_right)) return MainRegion::graph_shift_right;
    return MainRegion::none;
}

constexpr bool in_bar(int y) { return bar_top < y && y < bar_bottom; }

MainRegion bar_region(int x) {
    // Only x decides inside the bar. The middle height, 210, lies within the boxes, so a click
    // level with a stepper's x range counts at any height of the bar.
    constexpr int y = (bar_top + bar_bottom) / 2;
    if (inside(x, y, around(comparison_plus_box))) return MainRegion::comparison_up;
    if (inside(x, y, around(comparison_minus_box))) return MainRegion::comparison_down;
    if (inside(x, y, around(edited_plus_box))) return MainRegion::edited_up;
    if (inside(x, y, around(edited_minus_box))) return MainRegion::edited_down;
    return MainRegion::bar;
}

}  // namespace

// The order of the tests settles overlaps. The price column reaches down into the bar and is
// tested before it. The graph controls lie in the bar as well, so at (230, 210) the result is
// graph_zoom_up with the graph on and plain bar with it off.
MainRegion main_region_at(int x, int y, bool graph_on) {
    if (inside(x, y, order_area)) return order_area_region(x, y);
    if (inside(x, y, button_column)) {
        for (const Band& b : button_bands)
            if (b.top < y && y < b.bottom) {
                // The "Info 1" band runs on to the bottom of "Info 2", y 325 to 375, so their
                // common edge is not lost: y 350 is "Info 1" and y 351 is "Info 2".
                if (b.region == MainRegion::info1_button && y >= info1_button.rect.bottom + 1)
                    return MainRegion::info2_button;
                return b.region;
            }
        // Between the bands a click goes on to the tests below: the graph's
        // zoom arrow lies in the column, and the bar switches "Auto" off.
    }
    if (inside(x, y, run_key.rect)) return MainRegion::run_key;
    if (inside(x, y, price_column)) return MainRegion::price_column;
    if (inside(x, y, main_selector_column)) return MainRegion::step_selector;
    if (graph_on && inside(x, y, graph_controls)) return graph_control_at(x, y);
    if (in_bar(y)) return bar_region(x);
    return MainRegion::none;
}

bool price_column_reaches_bar(int y) { return in_bar(y); }

// With rows of 17 pixels from y 230, y 300 gives 70 / 17 = row 4. The clamp matters because
// order_area_click also asks for clicks below the rows.
int order_row_at(int y) { return std::clamp((y - order_row_y(0)) / order_band, 0, order_rows - 1); }

// Counts bands from y 367: y 400 gives 33 / 17 = 1, which is slot 2 on the left and slot 6 on the
// right. The x test only tells the two columns apart, so the caller must already know that the
// click hit a slot.
int security_slot_at(int x, int y) {
    const int k = std::clamp((y - (order_rows_bottom + 1)) / order_band, 0, 3);
    return (x < left_slots_right ? 1 : 5) + k;
}

// ---------------------------------------------------------------------------
// The actions

namespace {

int g_last_pause = 0;

int edited() { return run_state().edited_trial; }

void switch_auto_off() {
    trial_orders().auto_run = 0;
    draw(auto_button);
}

// Set 0, the fund itself, gives false without a look at its result. Callers that want to draw the
// fund too must test for 0 themselves.
bool has_entries(int set) { return set > 0 && set_result(set).has_entries; }

void show_button(const Button& b, bool down) {
    if (down) press(b);
    else draw(b);
}

// The order area; returns the pause in click delays.
int order_area_click(MainRegion r, int x, int y) {
    const int set = edited(), row = order_row_at(y);
    switch (r) {
    case MainRegion::order_count:
        // A Run follows only when step_order_count returns true.
        if (step_order_count(row)) run_button(RunCall::internal);
        return 0;
    case MainRegion::order_kind: step_order_kind(set, row); return 2;
    case MainRegion::order_strike: step_order_strike(set, row); return 2;
    case MainRegion::order_month: step_order_month(set, row); return 2;
    case MainRegion::order_price_whole: step_order_price(set, row, false); return 2;
    case MainRegion::order_price_fraction: step_order_price(set, row, true); return 2;
    case MainRegion::security_trade:
    case MainRegion::security_trade_kind: {
        const int slot = security_slot_at(x, y);
        // A click on an inactive slot ends here, before a trade is stepped or a Run started, and
        // takes no pause.
        if (!fund().slot_active[size_t(slot)]) return 0;
        if (step_security_trade(slot, r == MainRegion::security_trade_kind))
            run_button(RunCall::internal);
        break;
    }
    default: break;
    }
    // Reached after a slot step and for clicks beside the slots: one click delay, or none while
    // "Auto" is on.
    return trial_orders().auto_run ? 0 : 1;
}

int help_click() {
    press(help_button);
    // The step size is put aside and written back, so the user's choice survives whatever
    // propose_trial does to it.
    const int32_t step = step_selector().step_size;
    propose_trial();
    step_selector().step_size = step;
    draw(help_button);
    return 0;
}

int fast_click() {
    MainScreen& m = main_screen();
    m.fast_mode = !m.fast_mode;
    show_button(fast_button, m.fast_mode);
    return 2;
}

int auto_click() {
    // Read before the toggle, because the pause depends on the old state: 1 when "Auto" was on, 2
    // when it was off.
    const bool was_on = trial_orders().auto_run != 0;
    toggle_auto_run();
    return was_on ? 1 : 2;
}

int run_click() {
    // "Auto" is cleared first, so the Run starts with auto_run at 0.
    if (trial_orders().auto_run) switch_auto_off();
    run_button();
    return 0;
}

void open_price_table() {
    MainScreen& m = main_screen();
    // An open table must not be grabbed again: the background would then be the popup itself, and
    // close_price_table would put that back instead of the panel.
    if (m.price_table_shown) return;
    m.price_table_shown = true;
    // Must come before the white fill, which destroys what is grabbed here.
    m.popup_background = grab(popup_area.left, popup_area.top, popup_area.right, popup_area.bottom);
    cover_rect(popup_fill.left, popup_fill.top, popup_fill.right, popup_fill.bottom);
    fill_rect(popup_fill.left, popup_fill.top, popup_fill.right, popup_fill.bottom, colors::white);
}

// The bar under the panels: "Auto" goes off, then the set-number steppers.
int bar_click(MainRegion r) {
    switch_auto_off();
    switch (r) {
    case MainRegion::comparison_up: step_comparison_set(+1); return 0;
    case MainRegion::comparison_down: step_comparison_set(-1); return 0;
    case MainRegion::edited_up: step_edited_trial(+1); return 0;
    case MainRegion::edited_down: step_edited_trial(-1); return 0;
    default: return 2;
    }
}

int region_click(MainRegion r, int x, int y) {
    switch (r) {
    case MainRegion::none: return 0;
    case MainRegion::order_count:
    case MainRegion::order_kind:
    case MainRegion::order_strike:
    case MainRegion::order_month:
    case MainRegion::order_price_whole:
    case MainRegion::order_price_fraction:
    case MainRegion::security_trade:
    case MainRegion::security_trade_kind:
    case MainRegion::order_area_other: return order_area_click(r, x, y);
    case MainRegion::auto_button: return auto_click();
    case MainRegion::unlimited_button: toggle_unlimited_buying(); return 2;
    case MainRegion::iso_button: toggle_iso(); return 1;
    case MainRegion::help_button: return help_click();
    case MainRegion::graph_button: toggle_graph(); return 1;
    case MainRegion::info1_button: show_info_panel(1); return 0;
    case MainRegion::info2_button: show_info_panel(2); return 0;
    case MainRegion::fast_button: return fast_click();
    case MainRegion::run_key: return run_click();
    case MainRegion::price_column:
        open_price_table();
        draw_price_table();
        // At y 210 the table opens or scrolls, and then bar_click switches "Auto" off and gives a
        // pause of 2. At y 100 the table alone reacts and there is no pause.
        return price_column_reaches_bar(y) ? bar_click(MainRegion::bar) : 0;
    case MainRegion::step_selector: pick_step(StepKind::narrow); return 1;
    case MainRegion::graph_zoom_up: zoom_graph(+1); return 0;
    case MainRegion::graph_zoom_down: zoom_graph(-1); return 0;
    case MainRegion::graph_shift_left: shift_graph(-1); return 0;
    case MainRegion::graph_shift_right: shift_graph(+1); return 0;
    case MainRegion::comparison_up:
    case MainRegion::comparison_down:
    case MainRegion::edited_up:
    case MainRegion::edited_down:
    case MainRegion::bar: return bar_click(r);
    }
    return 0;
}

// A click outside the price table's column closes it.
bool keeps_price_table(int x, int y) {
    return popup_column_left <= x && x <= popup_column_right && y <= popup_column_bottom;
}

}  // namespace

void handle_main_click() {
    ShellState& sh = shell();
    sh.mouse_buttons = mouse_buttons();
    if (sh.mouse_buttons == 0) return;
    sh.step_direction = sh.mouse_buttons == mouse_right ? -1 : 1;
    const int x = sh.mouse_x, y = sh.mouse_y;
    // The table closes before the action, so its old background goes under the new drawing and not
    // over it. The click is not used up by this and still acts on the region it hit.
    if (main_screen().price_table_shown && !keeps_price_table(x, y)) close_price_table();
    const MainRegion r = main_region_at(x, y, main_screen().graph_on);
    g_last_pause = region_click(r, x, y);
    if (g_last_pause > 0) wait_ticks(g_last_pause * sh.click_delay);
    // Taken after the action, so that a later put_main_picture shows this click's result.
    grab_main_picture();
}

int last_click_pause() { return g_last_pause; }

void close_price_table() {
    MainScreen& m = main_screen();
    if (!m.price_table_shown) return;
    m.price_table_shown = false;
    if (!m.popup_background.empty()) put_picture(m.popup_background, popup_area.left, popup_area.top);
    m.popup_background = Picture{};
}

// ---------------------------------------------------------------------------
// The set-number steppers

void step_comparison_set(int d) {
    MainScreen& m = main_screen();
    RunState& run = run_state();
    const int t = run.edited_trial;
    press(run_key);
    int c = run.comparison_set + d;
    // Steps over the edited trial t and stays within 0..3. With t = 1, c = 2 and d = -1, c becomes
    // 1 and then 0. With t = 3, c = 2 and d = +1, it becomes 3, then 4, and is brought back to 2.
    if (c == t) c += d;
    if (c > 3) c = t == 3 ? 2 : 3;
    if (c < 0) c = 0;
    run.comparison_set = c;

    begin_offscreen();
    fill_rect(0, 0, area_width - 1, area_height - 1, colors::white);
    put_picture(m.layout_left, layout_left_area.left, layout_left_area.top);
    redraw_button_states();
    if (has_entries(c) || m.graph_on) draw_comparison_display();
    if (!m.graph_on && (c == 0 || has_entries(c))) draw_panel(Panel::left);
    // With the graph on, only y 200 to 435 is copied to the window, so the old graph above stays
    // visible until draw_graph below.
    const Rect shown = m.graph_on ? left_below_graph_area : layout_left_area;
    show_offscreen_rect(shown.left, shown.top, shown.right, shown.bottom);

    if (m.graph_on) {
        // draw_graph is entered with graph_on false, just as toggle_graph enters it when the graph
        // is switched on.
        m.graph_on = false;
        draw_graph();
    }
}

void step_edited_trial(int d) {
    MainScreen& m = main_screen();
    RunState& run = run_state();
    if (!check_trial_complete()) return;
    press(run_key);
    // Runs while edited_trial still names the trial being left; the numbers change only
    // afterwards.
    run_button(RunCall::silent);

    const int c = run.comparison_set;
    int t = run.edited_trial + d;
    // Keeps t within 1..3 and different from c; the order of the corrections matters. With c = 1,
    // t = 2 and d = -1, t goes 1, 0, back to 1, and then to 2. With c = 3, t = 2 and d = +1, it
    // goes 3, 4, back to 3, and then to 2.
    if (t == c) t += d;
    if (t < 1) t = 1;
    if (c == 1 && t == 1) t = 2;
    if (t > 3) t = 3;
    if (c == 3 && t == 3) t = 2;
    run.edited_trial = t;
    run.current_set = t;

    begin_offscreen();
    put_picture(m.layout_top_right, layout_top_right_area.left, layout_top_right_area.top);
    put_picture(m.layout_bottom_right, layout_bottom_right_area.left, layout_bottom_right_area.top);
    draw_set_number(right_set_number_x, t);
    draw_order_rows(t);
    draw_security_trades(t);
    // A trial without entries shows the fund as held.
    if (!has_entries(t)) run.edited_trial = run.current_set = 0;
    draw_panel(Panel::right);
    // Undoes the switch to set 0 made for draw_panel. Without it edited() would return 0, and
    // later clicks in the order rows would step the orders of set 0.
    run.edited_trial = run.current_set = t;
    show_offscreen_rect(right_panel_x, 0, layout_bottom_right_area.right, layout_bottom_right_area.bottom);

    if (has_entries(c) || m.graph_on) draw_comparison_display();
    if (m.graph_on) draw_graph();
    draw(run_key);
}

// ---------------------------------------------------------------------------
// Iso mode

namespace {

// The fourteen values iso mode replaces, in the order they are put aside.
struct IsoSave {
    std::array<int32_t, last_slot> holdings{};  // the fund's slot_quantity of slots 1..8
    int32_t zone_base = 0, working_balance = 0, yield_balance = 0;
    int32_t open_credit_interest = 0, open_debit_interest = 0, tax_credit = 0;
};
// Holds the real values only while iso_mode is on. Filling it twice without leaving the mode would
// save the emptied fund over them; the iso_mode test in toggle_iso prevents that.
IsoSave g_iso_save;

// An empty fund's working and yield accounts in currency units.
constexpr int64_t iso_working_units = 20000, iso_yield_units = 80000;

// Multiplies in 64 bits and clamps to the 32-bit range. With a factor of 100, 20000 units become
// 2000000; with 100000, 80000 units would be 8000000000 and are cut to 2147483647. A factor of 0
// or less counts as 1.
int32_t money_units(int64_t currency_units) {
    const int64_t v = currency_units * std::max<int64_t>(1, fund().amount_factor);
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void toggle_iso() {
    MainScreen& m = main_screen();
    FundRecord& f = fund();
    IsoSave& s = g_iso_save;
    if (!m.iso_mode) {
        m.iso_mode = true;
        press(iso_button);
        for (int slot = 1; slot <= last_slot; ++slot) {
            s.holdings[size_t(slot - 1)] = f.slot_quantity[size_t(slot)];
            f.slot_quantity[size_t(slot)] = 0;
        }
        // std::exchange returns the old value for the save and writes the new one in the same
        // step.
        s.zone_base = std::exchange(f.zone_base, 0);
        s.working_balance = std::exchange(f.working_balance, money_units(iso_working_units));
        s.yield_balance = std::exchange(f.yield_balance, money_units(iso_yield_units));
        s.open_credit_interest = std::exchange(f.open_credit_interest, 0);
        s.open_debit_interest = std::exchange(f.open_debit_interest, 0);
        s.tax_credit = std::exchange(f.tax_credit, 0);
    } else {
        m.iso_mode = false;
        draw(iso_button);
        // Changes made to these fields during iso mode are overwritten here.
        for (int slot = 1; slot <= last_slot; ++slot) f.slot_quantity[size_t(slot)] = s.holdings[size_t(slot - 1)];
        f.zone_base = s.zone_base;
        f.working_balance = s.working_balance;
        f.yield_balance = s.yield_balance;
        f.open_credit_interest = s.open_credit_interest;
        f.open_debit_interest = s.open_debit_interest;
        f.tax_credit = s.tax_credit;
    }
}

void put_iso_real_values(FundRecord& record) {
    // With iso mode off the record already holds the real values, and g_iso_save may be empty or
    // left over from an earlier use.
    if (!main_screen().iso_mode) return;
    const IsoSave& s = g_iso_save;
    for (int slot = 1; slot <= last_slot; ++slot) record.slot_quantity[size_t(slot)] = s.holdings[size_t(slot - 1)];
    record.zone_base = s.zone_base;
    record.working_balance = s.working_balance;
    record.yield_balance = s.yield_balance;
    record.open_credit_interest = s.open_credit_interest;
    record.open_debit_interest = s.open_debit_interest;
    record.tax_credit = s.tax_credit;
}

// ---------------------------------------------------------------------------
// The graph and the information panels

void toggle_graph() {
    MainScreen& m = main_screen();
    const int c = run_state().comparison_set;
    if (!m.graph_on) {
        press(graph_button);
        // An offset of 0 is replaced each time the graph is switched on, so a graph shifted to 0
        // comes back at -200.
        if (m.graph_offset == 0) m.graph_offset = -200;
        fit_graph_zoom();
        draw_graph();
        if (c == 0 || has_entries(c)) draw_comparison_display();
        return;
    }
    // The empty layout goes down first to wipe out the graph; a comparison trial without entries
    // then leaves the panel blank.
    put_picture(m.layout_left, layout_left_area.left, layout_left_area.top);
    if (c == 0 || has_entries(c)) draw_panel(Panel::left);
    m.graph_on = false;
    redraw_button_states();
    if (has_entries(c)) draw_comparison_display();
    draw(graph_button);
}

namespace {

void draw_info_panel(int which) {
    draw_popup_panel(which == 1 ? info1_panel : info2_panel);
    if (which == 1) actual_values_panel();
    else target_panel();
    draw(info_panel_ok);
    hold_pointer_on(info_panel_ok);
}

}  // namespace

void show_info_panel(int which) {
    ShellState& sh = shell();
    press(which == 1 ? info1_button : info2_button);
    keep_window_on_screen();
    if (sh.window_moved) {
        put_main_picture();
        redraw_after_restore();
    }
    // Grabbed before the panel is drawn, because wait_on_box_button and the closing step below
    // both repaint from this picture.
    grab_main_picture();
    draw_info_panel(which);
    wait_on_box_button(info_panel_ok, draw_info_panel, which, 0);
    put_main_picture();
    // The picture was grabbed with the info button pressed, so putting it back shows it pressed;
    // both buttons are drawn again as released.
    draw(info1_button);
    draw(info2_button);
    main_screen().main_picture_valid = false;
    // Ends the confinement that hold_pointer_on set up for the "OK" button.
    release_pointer();
}
