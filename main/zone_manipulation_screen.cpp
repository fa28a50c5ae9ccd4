// Profit-zone manipulation screen.

#include "main/zone_manipulation_screen.h"

#include <algorithm>
#include <string>

#include "fund/whole_numbers.h"
#include "evaluation/fund_figures.h"
#include "main/profit_graph.h"
#include "evaluation/result_curve.h"
#include "main/result_panels.h"
#include "evaluation/run.h"
#include "main/run_commands.h"
#include "evaluation/set_result.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "main/main_state.h"
#include "ui/offscreen.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"
#include "ui/value_boxes.h"

using namespace platform;

namespace {

// Profit-zone texts, by entry number.
constexpr int txt_heading = 0;          // "Gewinnzone manipulieren ?", then five lines of explanation
constexpr int txt_total = 6;            // "Gesamte GZ-Manipulationen seit "
constexpr int txt_since_start = 7;      // "Fondsstart: "
constexpr int txt_current = 8;          // "Aktuelle Manipulation "
constexpr int txt_raise = 9;            // "Gewinnzone anheben"
constexpr int txt_lower = 10;           // "Gewinnzone absenken"
constexpr int txt_restore = 11;         // "Altzustand restaurieren"

// Coordinates.
constexpr int text_x = 370;
constexpr Rect graph_frame{20, 19, 341, 221};
constexpr Rect strip_frame{237, 221, 341, 239};
constexpr Rect strip_down_frame{263, 221, 289, 239};
constexpr Rect strip_right_frame{315, 221, 341, 239};
constexpr Rect shift_box{237, 249, 341, 271};
constexpr int shift_text_x = 240, shift_text_y = 252;
constexpr int selector_x = 445, selector_y = 287;
constexpr int32_t start_step = 100;
// An offset of 0 would show prices from 0 on; the screen opens further right.
constexpr int opening_offset = -200;

Button raise_button() { return {zone_raise_rect, texts().profit_zone[txt_raise]}; }
Button lower_button() { return {zone_lower_rect, texts().profit_zone[txt_lower]}; }
Button restore_button() { return {zone_restore_rect, texts().profit_zone[txt_restore]}; }
Button ok_button() { return {zone_ok_rect, texts().date[date_ok_button]}; }

// What the screen changes while it is open and gives back when it ends.
struct SavedView {
    bool graph_on = false;
    bool fast_mode = false;
    int current_set = 0;
    int comparison_set = 0;
};

struct ZoneEdit {
    int32_t zone_base_noted = 0;  // the zone base when the screen opened
    int32_t zone_shift = 0;       // the shift being set, stored money units
};

void draw_white_box(const Rect& r) { draw_text_field(r.left, r.top, r.right, r.bottom, 2); }

void draw_frame() {
    const FundRecord& f = fund();
    const TextTables& t = texts();
    draw_screen_background();
    draw_button(5, 632, 5, 280, "");
    for (const Rect& r : {graph_frame, strip_frame, strip_down_frame, strip_right_frame}) draw_white_box(r);
    set_pen(colors::black);
    draw_arrow_up(249, 224);
    draw_arrow_down(275, 235);
    draw_arrow_left(295, 230);
    draw_arrow_right(333, 230);

    for (int line = txt_heading; line <= txt_total; ++line)
        draw_panel_text(text_x, 20 + 16 * line, t.profit_zone[size_t(line)]);
    draw_panel_text(text_x, 132, t.profit_zone[txt_since_start] + f.account_currency_text + " " +
                                     format_amount(in_currency_units(f.zone_shift_total), 10));
    draw_panel_text(19, 252, t.profit_zone[txt_current] + f.account_currency_text + " : ");
}

void draw_zone_buttons() {
    draw(raise_button());
    draw(lower_button());
    draw(restore_button());
}

// Set 0 again at the previewed zone base: curve and zone, figures and panel
// texts, then the graph.
void refresh(const ZoneEdit& edit) {
    FundRecord& f = fund();
    fill_rect(shift_box.left, shift_box.top, shift_box.right, shift_box.bottom, colors::black);
    draw_value_text(shift_text_x, shift_text_y, format_amount(in_currency_units(edit.zone_shift), 9));

    f.zone_base = clamped_int32(int64_t{edit.zone_base_noted} + edit.zone_shift);
    reevaluate_fund_curve(run_inputs());
    draw_graph();
    draw_zone_buttons();
}

}  // namespace

int32_t stepped_zone_shift(int32_t shift, int64_t delta) {
    return stepped(shift, delta, -max_zone_shift, max_zone_shift);
}

void zone_manipulation_screen() {
    FundRecord& f = fund();
    MainScreen& m = main_screen();
    RunState& run = run_state();
    ZoneEdit edit{f.zone_base, 0};

    // Entry: the graph is on (its strip of the main screen is not drawn) and
    // drawn off-screen; both sets show the fund itself.
    m.zone_screen_open = true;
    const SavedView saved{m.graph_on, m.fast_mode, run.current_set, run.comparison_set};
    m.graph_on = true;
    m.fast_mode = false;
    if (m.graph_offset == 0) m.graph_offset = opening_offset;

    screen_begin();
    draw_frame();
    draw_zone_buttons();
    open_step_selector(StepKind::wide, selector_x, selector_y, start_step);
    draw_step_selector(StepKind::wide);

    // Set 0 in full from the fund as it stands; the main screen's entry
    // has booked the weekly update already.
    run.comparison_set = 0;
    run.current_set = 0;
    evaluate_fund_set(run_inputs());
    show_refusals(set_result(0));
    refresh(edit);
    draw(ok_button());
    screen_ready(0, 0, 637, 454);

    for (;;) {
        screen_wait_click();
        if (clicked(ok_button())) {
            press(ok_button());
            break;
        }
        bool shift_changed = false;
        if (step_selector_clicked(StepKind::wide)) pick_step(StepKind::wide);
        const int64_t step = int64_t{f.amount_factor} * step_selector().step_size;
        if (clicked(raise_button())) {
            press(raise_button());
            edit.zone_shift = stepped_zone_shift(edit.zone_shift, step);
            shift_changed = true;
        } else if (clicked(lower_button())) {
            press(lower_button());
            edit.zone_shift = stepped_zone_shift(edit.zone_shift, -step);
            shift_changed = true;
        } else if (clicked(restore_button())) {
            press(restore_button());
            edit.zone_shift = 0;
            shift_changed = true;
        } else if (clicked(zone_zoom_up_region)) {
            zoom_graph(1);
        } else if (clicked(zone_zoom_down_region)) {
            zoom_graph(-1);
        } else if (clicked(zone_shift_left_region)) {
            shift_graph(-1);
        } else if (clicked(zone_shift_right_region)) {
            shift_graph(1);
        }
        if (shift_changed) refresh(edit);
        screen_save(0, 0, 637, 454);
    }

    m.zone_screen_open = false;
    m.graph_on = saved.graph_on;
    m.fast_mode = saved.fast_mode;
    run.current_set = saved.current_set;
    run.comparison_set = saved.comparison_set;
    f.zone_base = clamped_int32(int64_t{edit.zone_base_noted} + edit.zone_shift);
    f.zone_shift_total = clamped_int32(int64_t{f.zone_shift_total} + edit.zone_shift);
    screen_end();
}
