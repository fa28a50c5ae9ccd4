// The expiry calendar and the cycle screen.
#include "fund/expiry_cycle.h"

#include <array>
#include <string_view>

#include "platform/platform.h"
#include "shell/colors.h"
#include "shell/screen.h"
#include "shell/text_tables.h"
#include "ui/date_entry.h"
#include "ui/screen_background.h"

ExpiryCalendar& expiry_calendar() {
    static ExpiryCalendar calendar;
    return calendar;
}

void mark_cycle_months() {
    ExpiryCalendar& cal = expiry_calendar();
    const uint8_t cycle = fund().expiry_cycle;
    for (int slot = 1; slot <= last_month_slot; ++slot) cal.cycle_month[slot] = in_cycle(cycle, slot) ? 1 : 0;

    // Cycle months lie three slots apart, so three moves always reach one.
    int slot = current_date().month + default_month_lead(fund().market_code);
    for (int move = 0; move < 3 && !in_cycle(cycle, slot); ++move) ++slot;
    cal.default_month_slot = static_cast<int16_t>(slot);
}

void compute_expiry_times() {
    ExpiryCalendar& cal = expiry_calendar();
    const int day = current_date().day;
    const int month = current_date().month;

    cal.current_week = static_cast<int16_t>((month - 1) * 4.345 + day / 7.0);
    cal.day_number = (month - 1) * 30.43 + day;
    cal.evaluation_week = cal.current_week;
    if (month >= 1 && month <= 12 && expiry_week[size_t(month)] < cal.evaluation_week)
        cal.evaluation_week = expiry_week[size_t(month)];

    // The traded window starts at the current month and wraps into the
    // months of the next year.
    cal.month_traded.fill(false);
    const int window = traded_window_months(fund().market_code);
    for (int k = 0; k < window; ++k) {
        cal.month_traded[(month - 1 + k) % 12 + 1] = true;
    }

    for (int m = 1; m <= 12; ++m) {
        double years = 0.0;
        if (!cal.month_traded[m]) {
            years = min_time_to_expiry;
        } else {
            int weeks = expiry_week[m] - cal.current_week;
            if (weeks <= 0) {
                if (m == month) {
                    // Expiry week reached: what is left of this month's
                    // options is a few days, then nothing.
                    if (day > 10) years = 0.01;
                    if (day > 21) years = min_time_to_expiry;
                } else {
                    weeks += weeks_per_year;  // that month's options are next year's
                }
            }
            if (weeks > 0) years = weeks / static_cast<double>(weeks_per_year);
        }
        cal.month_time[m] = years == 0.0 ? min_time_to_expiry : years;
    }
}

// ---------------------------------------------------------------------------
// The cycle screen

namespace {

constexpr int market_cycle_prompt = 24;  // "Bitte den Haupt-Options-Ablauf-Zyklus wählen:"

constexpr int ok_left = 350, ok_right = 570, ok_top = 375, ok_bottom = 400;

// The choice boxes span x 220..430; a click chooses only left of x 410.
constexpr int box_left = 220, box_right = 430, box_click_right = 410;
constexpr int label_x = 260;
struct CycleBox {
    uint8_t cycle;
    int top;  // the box spans top..top + 20, its label sits 2 below the top
    std::string_view label;
};
constexpr std::array<CycleBox, 3> cycle_boxes{{
    {cycle_jan_apr_jul_oct, 130, "Jan - Apr - Jul - Oct"},
    {cycle_feb_may_aug_nov, 160, "Feb - May - Aug - Nov"},
    {cycle_mar_jun_sep_dec, 190, "Mar - Jun - Sep - Dec"},
}};
constexpr int box_height = 20;

// draw

// A white box in a black frame; the chosen one is black inside the frame
// with its label in yellow.
void draw_cycle_box(const CycleBox& box, bool chosen) {
    const int bottom = box.top + box_height;
    platform::set_pen(colors::black, 1);
    platform::set_brush_solid(colors::white);
    platform::draw_rect(box_left, box.top, box_right, bottom);
    platform::select_font(shell().font_normal);
    if (chosen) {
        platform::fill_rect(box_left + 1, box.top + 1, box_right - 1, bottom - 1, colors::black);
        draw_text_colored(label_x, box.top + 2, box.label, colors::yellow, colors::black);
    } else {
        draw_text_colored(label_x, box.top + 2, box.label, colors::black, colors::white);
    }
}

void draw_cycle_boxes() {
    for (const CycleBox& box : cycle_boxes) draw_cycle_box(box, box.cycle == fund().expiry_cycle);
}

void draw_cycle_screen() {
    draw_screen_background();
    draw_button(50, 590, 10, 250, "");
    draw_button(210, 440, 120, 220, "");

    platform::set_pen(colors::black, 2);
    platform::set_brush_solid(colors::white);
    platform::draw_rect(60, 20, 580, 50);
    platform::select_font(shell().font_normal);
    draw_text_colored(70, 28, texts().market[market_cycle_prompt], colors::text, colors::white);

    draw_button(ok_left, ok_right, ok_top, ok_bottom, texts().date[date_ok_button]);
    draw_cycle_boxes();
}

// Handlers, one per click region.

void on_cycle_box(const CycleBox& box) {
    if (fund().expiry_cycle == box.cycle) return;
    fund().expiry_cycle = box.cycle;
    draw_cycle_boxes();
    screen_save();  // a redraw request shows the new choice
}

void on_ok() {
    draw_button_pressed(ok_left, ok_right, ok_top, ok_bottom, texts().date[date_ok_button]);
    mark_cycle_months();
    shell().step_outcome = StepOutcome::go_on;
}

}  // namespace

void choose_expiry_cycle() {
    if (fund().expiry_cycle == cycle_none) fund().expiry_cycle = cycle_jan_apr_jul_oct;

    screen_begin();
    draw_cycle_screen();
    screen_ready();

    for (;;) {
        screen_wait_click();
        if (clicked(ok_left, ok_top, ok_right, ok_bottom)) {
            on_ok();
            break;
        }
        for (const CycleBox& box : cycle_boxes)
            if (clicked(box_left, box.top, box_click_right, box.top + box_height)) on_cycle_box(box);
    }

    screen_end();
}
