// The cycle screen.
#include "fund/expiry_cycle_screen.h"

#include <array>
#include <string_view>

#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"

// ---------------------------------------------------------------------------
// The cycle screen

namespace {

constexpr int market_cycle_prompt = 24;  // "Bitte den Haupt-Options-Ablauf-Zyklus wählen:"

// "OK und weiter", and the raised panels the screen stands on.
Button ok_button() { return {expiry_cycle_ok_rect, texts().date[date_ok_button]}; }
constexpr Button panel{{50, 10, 590, 250}, ""};
constexpr Button inner_panel{{210, 120, 440, 220}, ""};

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
    draw(panel);
    draw(inner_panel);

    platform::set_pen(colors::black, 2);
    platform::set_brush_solid(colors::white);
    platform::draw_rect(60, 20, 580, 50);
    platform::select_font(shell().font_normal);
    draw_text_colored(70, 28, texts().market[market_cycle_prompt], colors::text, colors::white);

    draw(ok_button());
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
    press(ok_button());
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
        if (clicked(ok_button())) {
            on_ok();
            break;
        }
        for (const CycleBox& box : cycle_boxes)
            if (clicked(box_left, box.top, box_click_right, box.top + box_height)) on_cycle_box(box);
    }

    screen_end();
}
