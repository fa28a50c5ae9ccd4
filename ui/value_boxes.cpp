// Text fields, value boxes, plus and minus boxes and choice boxes.

#include "ui/value_boxes.h"

#include <utility>

#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/steppers.h"

using namespace platform;

// Draws the framed and filled boxes that hold values, and the text inside them. A box and its text
// are separate calls, and the box has to come first because its fill covers whatever is there.
// Text helpers select their own font, while the shape helpers put the pen back to plain black when
// done. Values with a unit go through one fitting routine that shrinks the unit before it gives up
// any blanks.
void draw_text_field(int left, int top, int right, int bottom, int frame) {
    set_pen(colors::black, frame);
    set_brush_solid(colors::white);
    draw_rect(left, top, right, bottom);
    set_brush_hollow();
    set_pen(colors::black);
}

void draw_field_line(int x, int y, std::string_view text) {
    select_font(shell().font_normal);
    draw_text_colored(x, y, text, colors::text, colors::white);
}

void draw_panel_text(int x, int y, std::string_view text) {
    select_font(shell().font_normal);
    draw_text_colored(x, y, text, colors::text, colors::face);
}

void draw_value_box(int left, int top, int right, int bottom) {
    fill_rect(left, top, right, bottom, colors::black);
}

void draw_value_text(int x, int y, std::string_view text) {
    select_font(shell().font_normal);
    draw_text_colored(x, y, text, colors::yellow, colors::black);
}

namespace {
// Drops leading blanks of text while the width taken stays above room,
// keeping at least one character.
void drop_leading_blanks(std::string& text, int other_width, int room) {
    while (text.size() > 1 && text.front() == ' ' && text_width(text) + other_width > room) text.erase(0, 1);
}
}  // namespace

void draw_value_within(int x, int y, std::string value, std::string unit, int right, Color ink, Color background) {
    const ShellState& sh = shell();
    // Both end pixels count: x = 10 and right = 50 give 41 pixels of room.
    const int room = right - x + 1;
    select_font(sh.font_normal);
    if (text_width(value) + text_width(unit) <= room) {
        draw_text_colored(x, y, value + unit, ink, background);
        return;
    }
    // The ascent belongs to the selected font, so the baseline must be taken before switching to
    // the small one. With ascents of 12 and 9 and y = 100, the baseline is 112 and the unit starts
    // at 103.
    const int baseline = y + text_ascent();
    select_font(sh.font_small);
    const int unit_y = baseline - text_ascent();
    const int small_unit_width = text_width(unit);
    select_font(sh.font_normal);
    // Only leading blanks are dropped, first from the value and then from the unit; digits are
    // never cut, so a longer text runs past right.
    drop_leading_blanks(value, small_unit_width, room);
    const int value_width = text_width(value);
    draw_text_colored(x, y, value, ink, background);
    select_font(sh.font_small);
    drop_leading_blanks(unit, value_width, room);
    draw_text_colored(x + value_width, unit_y, unit, ink, background);
    select_font(sh.font_normal);
}

void draw_value_with_unit(const Rect& box, int x, int y, std::string value, std::string_view unit) {
    // The right limit mirrors the left inset: a box from 100 to 180 with x = 104 ends the text at
    // 176.
    draw_value_within(x, y, std::move(value), std::string(unit), box.right - (x - box.left), colors::yellow,
                      colors::black);
}

std::string percent_text(int value, int width) {
    int digits = 1;
    for (int rest = value < 0 ? -value : value; rest >= 10; rest /= 10) ++digits;
    // The minus sign takes a place too: -12 with width 2 asks for width 3, while 7 with width 3
    // keeps 3.
    if (value < 0) ++digits;
    return format_number(value, digits > width ? digits : width, 0) + " %";
}

namespace {
// Sign strokes run from 7 to 22 pixels into the box, the bar at mid height.
constexpr int sign_near = 7, sign_far = 22, sign_middle = 15;

void draw_sign_box(int left, int top) {
    draw_text_field(left, top, left + sign_box_size, top + sign_box_size, 2);
    set_pen(colors::black, 3);
    draw_line(left + sign_near, top + sign_middle, left + sign_far, top + sign_middle);
}
}  // namespace

void draw_plus_box(int left, int top) {
    draw_sign_box(left, top);
    // Relies on the 3-wide pen that draw_sign_box leaves selected.
    draw_line(left + sign_middle, top + sign_near, left + sign_middle, top + sign_far);
    set_pen(colors::black);
}

void draw_minus_box(int left, int top) {
    draw_sign_box(left, top);
    set_pen(colors::black);
}

void draw_choice_box(int left, int top, int right, int bottom, int text_x, int text_y, std::string_view text,
                     bool chosen) {
    draw_text_field(left, top, right, bottom, 1);
    select_font(shell().font_normal);
    draw_text_colored(text_x, text_y, text, colors::black, colors::white);
    if (!chosen) return;
    // Filling one pixel inside keeps the frame but covers the text, which is therefore drawn again
    // in yellow.
    fill_rect(left + 1, top + 1, right - 1, bottom - 1, colors::black);
    draw_text_colored(text_x, text_y, text, colors::yellow, colors::black);
}

PageOutcome leave_page(const Button& button, PageOutcome outcome) {
    press(button);
    set_pointer(Pointer::hourglass);
    screen_end();
    return outcome;
}

void keep_page_change() {
    screen_save(0, 0, 637, 454);
    wait_ticks(shell().click_delay);
}
