// Preferences screen.

#include "fund/preferences_screen.h"

#include <algorithm>
#include <string>

#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"

using namespace platform;

namespace {

// Entries of the settings texts.
constexpr int txt_intro_1 = 8, txt_intro_2 = 9;
constexpr int txt_locked = 10, txt_yield_target = 11, txt_dividends = 12, txt_time_target = 13;
constexpr int txt_surplus = 14, txt_iso = 15, txt_shortening = 16, txt_couple = 17;
constexpr int txt_weeks = 18, txt_years = 19, txt_yes = 20, txt_no = 21, txt_net = 22, txt_gross = 23;
constexpr int txt_print_size = 24;

// Answer boxes: left x 440..520, right x 540..620.
constexpr int left_box_left = 440, left_box_right = 520;
constexpr int right_box_left = 540, right_box_right = 620;

// A row with two answers; the left answer stores 0, the right one 1.
struct ChoiceRow {
    // The entry of the fund's preferences that this row shows and a click on it overwrites.
    pref::Index pref;
    // Both boxes of a row share these bounds, for drawing as well as for the click test.
    int top, bottom;
    // The texts are entries of the settings table; each x is set by hand to place its word inside
    // the 80 pixel wide box.
    int left_text, left_x;
    int right_text, right_x;
};
// Which side means yes differs by row: for locked a stored 0 is yes and 1 is no, while the other
// yes/no rows store 1 for yes. For iso_curves 0 is net and 1 is gross.
constexpr ChoiceRow choice_rows[] = {
    {pref::locked, 66, 92, txt_yes, 465, txt_no, 565},
    {pref::yield_target, 106, 132, txt_no, 465, txt_yes, 565},
    {pref::dividends, 136, 162, txt_no, 465, txt_yes, 565},
    {pref::iso_curves, 236, 262, txt_net, 460, txt_gross, 560},
    {pref::couple, 306, 332, txt_no, 465, txt_yes, 565},
};
// Rows in weeks, shown also in years.
struct WeeksRow {
    pref::Index pref;
    // The number starts 1 pixel below the box top and the unit 15 below it, as 167 and 181 for the
    // box from 166.
    int top, bottom, value_y, unit_y;
};
constexpr WeeksRow weeks_rows[] = {
    {pref::time_target, 166, 192, 167, 181},
    {pref::shortening, 276, 302, 277, 291},
};
// The surplus and print size rows have a right box only, so a click in the left column beside them
// changes nothing.
constexpr int surplus_top = 196, surplus_bottom = 222;
constexpr int print_top = 347, print_bottom = 375;

// "OK und weiter", and the raised panel the screen stands on.
Button ok_button() { return {preferences_ok_rect, texts().date[date_ok_button]}; }
constexpr Button panel{{5, 5, 631, 385}, ""};

// An answer box is drawn in two steps: its face before its texts, its frame
// after them, so that a text cell reaching into the frame's rows (the numbers
// at the top, the units at the bottom of the weeks boxes) leaves it whole.
void draw_box_face(int left, int top, int right, int bottom, bool chosen) {
    fill_rect(left, top, right, bottom, chosen ? colors::black : colors::white);
}

void draw_box_frame(int left, int top, int right, int bottom) {
    set_pen(colors::black, 2);
    // With a hollow brush the rectangle draws its outline alone; a solid one would paint over the
    // texts already in the box.
    set_brush_hollow();
    draw_rect(left, top, right, bottom);
    set_pen(colors::black);
}

void draw_box_text(int x, int y, std::string_view text, bool chosen) {
    // The cell behind the text takes the same colour as the box face, black when chosen and white
    // otherwise, so it doesn't show as a patch.
    draw_text_colored(x, y, text, chosen ? colors::yellow : colors::black, chosen ? colors::black : colors::white);
}

void draw_choice_row(const ChoiceRow& row) {
    const TextTables& t = texts();
    // Any stored value other than 1 shows the left answer as chosen, so exactly one box of the row
    // is black.
    const bool right_chosen = fund().preferences[row.pref] == 1;
    draw_box_face(left_box_left, row.top, left_box_right, row.bottom, !right_chosen);
    draw_box_face(right_box_left, row.top, right_box_right, row.bottom, right_chosen);
    const int text_y = row.top + 6;
    draw_box_text(row.left_x, text_y, t.settings[size_t(row.left_text)], !right_chosen);
    draw_box_text(row.right_x, text_y, t.settings[size_t(row.right_text)], right_chosen);
    draw_box_frame(left_box_left, row.top, left_box_right, row.bottom);
    draw_box_frame(right_box_left, row.top, right_box_right, row.bottom);
}

void draw_weeks_row(const WeeksRow& row) {
    const TextTables& t = texts();
    const int16_t weeks = fund().preferences[row.pref];
    draw_box_face(left_box_left, row.top, left_box_right, row.bottom, false);
    draw_box_face(right_box_left, row.top, right_box_right, row.bottom, false);
    select_font(shell().font_normal);
    draw_box_text(465, row.value_y, format_number(weeks, 4, 0), false);
    // The conversion to double keeps the part of a year that an integer division would drop.
    draw_box_text(560, row.value_y, format_number(weeks / double(weeks_per_year), 6, 3), false);
    select_font(shell().font_small);
    draw_box_text(460, row.unit_y, t.settings[txt_weeks], false);
    draw_box_text(560, row.unit_y, t.settings[txt_years], false);
    // Besides the next row, the surplus and print size texts in draw_answer_boxes rely on the
    // normal font being selected again here.
    select_font(shell().font_normal);
    draw_box_frame(left_box_left, row.top, left_box_right, row.bottom);
    draw_box_frame(right_box_left, row.top, right_box_right, row.bottom);
}

// Redraws every box from the fund record, not just the clicked one, because one click can change
// two rows when time target and shortening are coupled.
void draw_answer_boxes() {
    const FundRecord& f = fund();
    select_font(shell().font_normal);
    for (const ChoiceRow& row : choice_rows) draw_choice_row(row);
    for (const WeeksRow& row : weeks_rows) draw_weeks_row(row);
    draw_box_face(right_box_left, surplus_top, right_box_right, surplus_bottom, false);
    // The surplus yield is held in tenths of a percent: a stored 25 is shown as 2.5 %.
    draw_box_text(560, 200, format_number(f.surplus_yield / 10.0, 5, 1) + "  %", false);
    draw_box_frame(right_box_left, surplus_top, right_box_right, surplus_bottom);
    draw_box_face(right_box_left, print_top, right_box_right, print_bottom, false);
    draw_box_text(560, 353, format_number(f.preferences[pref::print_size], 5, 0), false);
    draw_box_frame(right_box_left, print_top, right_box_right, print_bottom);
}

void draw_preferences_screen() {
    const TextTables& t = texts();
    draw_screen_background();
    draw(panel);

    set_pen(colors::black, 2);
    set_brush_solid(colors::white);
    draw_rect(15, 15, 620, 52);
    select_font(shell().font_normal);
    draw_text_colored(20, 18, t.settings[txt_intro_1], colors::text, colors::white);
    draw_text_colored(20, 34, t.settings[txt_intro_2], colors::text, colors::white);

    set_pen(colors::black, 2);
    // The lines run through the gaps between rows, such as y 99 between the box ending at 92 and
    // the one starting at 106.
    for (int y : {99, 229, 269, 339}) draw_line(20, y, 620, y);
    set_pen(colors::black);

    struct Question { int text, y; };
    // These y values are separate from the box tops, about 4 pixels below them (70 for the box
    // from 66), so a row that moves needs both changed.
    constexpr Question questions[] = {
        {txt_locked, 70}, {txt_yield_target, 110}, {txt_dividends, 140}, {txt_time_target, 170},
        {txt_surplus, 200}, {txt_iso, 240}, {txt_shortening, 280}, {txt_couple, 310}, {txt_print_size, 350},
    };
    for (const Question& q : questions)
        draw_text_colored(20, q.y, t.settings[size_t(q.text)], colors::text, colors::face);

    draw(ok_button());
    draw_answer_boxes();
}

bool in_left_box(int x, int y, int top, int bottom) {
    return inside(x, y, left_box_left, top, left_box_right, bottom);
}
bool in_right_box(int x, int y, int top, int bottom) {
    return inside(x, y, right_box_left, top, right_box_right, bottom);
}

}  // namespace

// Writes the hit straight into the fund record. The boxes don't overlap, so a click changes at
// most one of them; direction matters only for the stepped numbers, not for the two-answer rows.
void apply_preferences_click(int x, int y, int direction) {
    FundRecord& f = fund();
    for (const ChoiceRow& row : choice_rows) {
        if (in_left_box(x, y, row.top, row.bottom)) f.preferences[row.pref] = 0;
        if (in_right_box(x, y, row.top, row.bottom)) f.preferences[row.pref] = 1;
    }
    for (const WeeksRow& row : weeks_rows) {
        // Both boxes show the same number, in weeks and in years, so either one steps it, by one
        // week.
        if (in_left_box(x, y, row.top, row.bottom) || in_right_box(x, y, row.top, row.bottom)) {
            int16_t& weeks = f.preferences[row.pref];
            weeks = stepped(weeks, direction, 0, max_weeks);
        }
    }
    // The range is symmetric around zero, so the surplus may be negative; one click moves it by
    // 0.1 %.
    if (in_right_box(x, y, surplus_top, surplus_bottom))
        f.surplus_yield = stepped(f.surplus_yield, direction, -max_surplus_yield, max_surplus_yield);
    if (in_right_box(x, y, print_top, print_bottom)) {
        int16_t& size = f.preferences[pref::print_size];
        size = stepped(size, 10 * direction, min_print_size, max_print_size);
    }
    // Runs after every click, wherever it landed. With a time target of 8 and a shortening of 3,
    // choosing yes for couple makes the shortening 8 at once; while coupled, stepping the
    // shortening itself is undone here.
    if (f.preferences[pref::couple] == 1) f.preferences[pref::shortening] = f.preferences[pref::time_target];
}

// Clicks take effect in the record immediately and the loop ends only through the OK button, so
// there is no way to leave with the old settings restored.
void preferences_screen() {
    ShellState& sh = shell();
    screen_begin();
    draw_preferences_screen();
    screen_ready(0, 0, 637, 454);

    for (;;) {
        screen_wait_click();
        if (clicked(ok_button())) {
            press(ok_button());
            apply_preferences();
            // Without a yield target the surplus is dropped, but only on leaving: switching the
            // answer to no and back to yes while the screen is open keeps the number.
            if (fund().preferences[pref::yield_target] == 0) fund().surplus_yield = 0;
            set_pointer(Pointer::hourglass);
            screen_end();
            return;
        }
        apply_preferences_click(sh.mouse_x, sh.mouse_y, sh.step_direction);
        draw_answer_boxes();
        screen_save(0, 0, 637, 454);
        // The pause follows each click that isn't on OK, even one that hit no box.
        wait_ticks(2 * sh.click_delay);
    }
}
