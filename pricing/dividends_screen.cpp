// Dividends screen: instruction box, one value box per dividend-paying slot,
// the step selector and "OK und weiter".
#include "pricing/dividends_screen.h"

#include <array>

#include "fund/fund_record.h"
#include "platform/platform.h"
#include "pricing/daily_prices_screen.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"

namespace {

// Instruction lines of the settings table, by entry number.
constexpr int dividend_first_line = 4;  // "Bitte die erwarteten bzw. aktuellen Dividenden (jährlich) einstellen."
constexpr int dividend_last_line = 7;   // "Nachkommabereich der Zahl."
constexpr int instruction_x = 20, instruction_first_y = 17, instruction_line_height = 16;

// One row per slot that pays a dividend; the value box spans y - 5..y + 20
// and takes the clicks of its row, whole units left of the split, tenths right.
struct DividendRow {
    int slot;
    int y;
};
constexpr std::array<DividendRow, 3> dividend_rows{{{1, 155}, {ref1_slot, 205}, {ref2_slot, 255}}};
constexpr int name_x = 80, currency_x = 150, value_x = 355;
constexpr int box_left = 350, box_split = 396, box_right = 455;
constexpr std::array<int, 2> row_rules{187, 237};

// "OK und weiter", and the raised panel the screen stands on.
Button ok_button() { return {dividends_ok_rect, texts().date[date_ok_button]}; }
constexpr Button panel{{5, 5, 510, 300}, ""};
constexpr int selector_x = 535, selector_y = 140;

// Whole units of a dividend are tenths times ten.
constexpr int tenths_per_unit = 10;

// draw

void show_dividends() {
    platform::select_font(shell().font_normal);
    for (const DividendRow& row : dividend_rows) {
        const double value = fund().expected_dividend[row.slot] / double{tenths_per_unit};
        draw_text_colored(value_x, row.y, format_number(value, 7, 1), colors::text, colors::white);
    }
}

void draw_dividend_screen() {
    const TextTables& t = texts();
    draw_screen_background();
    draw(panel);
    draw_white_box(15, 15, 500, 85);
    for (const DividendRow& row : dividend_rows) draw_white_box(box_left, row.y - 5, box_right, row.y + 20);
    platform::set_pen(colors::frame, 1);
    for (int y : row_rules) platform::draw_line(15, y, 500, y);

    platform::select_font(shell().font_normal);
    for (int i = dividend_first_line; i <= dividend_last_line; ++i) {
        const int y = instruction_first_y + instruction_line_height * (i - dividend_first_line);
        draw_text_colored(instruction_x, y, t.settings[i], colors::text, colors::white);
    }
    for (const DividendRow& row : dividend_rows) {
        draw_text_clipped(name_x, row.y, fund().security_name[row.slot], currency_x - 5, colors::text, colors::face);
        draw_text_colored(currency_x, row.y, fund().price_currency_text, colors::text, colors::face);
    }
    show_dividends();

    draw(ok_button());
    open_step_selector(StepKind::narrow, selector_x, selector_y, 1);
}

// Handlers, one per click region.

void on_dividend() {
    const ShellState& sh = shell();
    for (const DividendRow& row : dividend_rows) {
        if (!(row.y - 5 < sh.mouse_y && sh.mouse_y < row.y + 20)) continue;
        int16_t& dividend = fund().expected_dividend[row.slot];
        if (box_left < sh.mouse_x && sh.mouse_x < box_split) dividend = stepped_dividend(dividend, true);
        if (box_split < sh.mouse_x && sh.mouse_x < box_right) dividend = stepped_dividend(dividend, false);
    }
    show_dividends();
    screen_save();  // a redraw request shows the values as they are now
    platform::wait_ticks(sh.click_delay);
}

}  // namespace

int16_t stepped_dividend(int16_t dividend, bool whole_part) {
    const int64_t delta = whole_part ? click_step() * tenths_per_unit : shell().step_direction;
    return stepped(dividend, delta, 0, max_expected_dividend);
}

void dividend_screen() {
    screen_begin();
    draw_dividend_screen();
    screen_ready();

    for (;;) {
        screen_wait_click();
        if (clicked(ok_button())) {
            press(ok_button());
            break;
        }
        if (step_selector_clicked(StepKind::narrow)) {
            pick_step(StepKind::narrow);
            screen_save();
        } else {
            on_dividend();
        }
    }

    platform::set_pointer(platform::Pointer::hourglass);
    screen_end();
}
