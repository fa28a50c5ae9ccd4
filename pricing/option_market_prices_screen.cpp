// Option market prices for the implied OPN: instruction box, the table of
// eight order rows in market price mode, the step selector and "OK und weiter".
#include "pricing/option_market_prices_screen.h"

#include <array>
#include <string_view>

#include "evaluation/trial_orders.h"
#include "fund/fund_record.h"
#include "platform/platform.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/implied_volatility.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/date_entry_screen.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"

namespace {

// The rows live in set 0 of the order rows: the screen is no trial.
constexpr int market_set = 0;
// Rows 0..3 are proposed as calls, rows 4..7 as puts.
constexpr int first_put_row = order_rows / 2;

// Instruction lines of the price table, by entry number.
constexpr int market_prices_first_line = 25;  // "Bitte einge aktuelle Marktpreise für Optionen eingeben:"
constexpr int market_prices_lead_line = 27;   // follows the lead value's name: "-Optionen ein. ..."
constexpr int market_prices_last_line = 32;   // "Null,- keinesfalls einen falschen Preis ..."
constexpr int instruction_x = 170, instruction_first_y = 18, instruction_line_height = 16;

constexpr int date_x = 170, lead_x = 400, panel_line_y = 160;
// The last columns the white box's lines and the panel's line may cover: a
// long name of the lead value gives way there.
constexpr int instruction_right = 618, lead_right = 636;

// "OK und weiter", and the raised panel the screen stands on.
Button ok_button() { return {market_prices_ok_rect, texts().date[date_ok_button]}; }
constexpr Button panel{{150, 5, 645, 400}, ""};
constexpr int selector_x = 45, selector_y = 150;

// The table: a white box with a heading, a line under every row, and the
// column rules of kind, strike ("Basis"), month ("Monat") and price ("Preis").
constexpr int table_left = 380, table_top = 210, table_right = 639, table_bottom = 367;
constexpr std::string_view table_heading = "Optionstyp    Basis   Monat    Preis .";
constexpr int heading_x = 385, heading_y = 213;
constexpr int rules_top = 230, rules_bottom = 366;
constexpr std::array<int, 3> column_rules{460, 522, 560};
constexpr int row_band = 17;
// Clicks on the strike, month and price columns of the rows.
constexpr int click_left = 460, click_top = 230, click_right = 640, click_bottom = 367;
constexpr int month_column = 522, price_column = 560, fraction_column = 596;

// draw

void draw_table() {
    draw_white_box(table_left, table_top, table_right, table_bottom);
    platform::select_font(shell().font_normal);
    draw_text_colored(heading_x, heading_y, table_heading, colors::text, colors::white);
    platform::set_pen(colors::frame, 1);
    for (int row = 0; row < order_rows; ++row) {
        const int y = rules_top + row_band * row;
        platform::draw_line(table_left, y, table_right, y);
    }
    for (int x : column_rules) platform::draw_line(x, rules_top, x, rules_bottom);
}

void draw_market_price_screen() {
    const TextTables& t = texts();
    const DayPrices& d = day_prices();
    draw_screen_background();
    draw(panel);
    draw_white_box(160, 15, 621, 150);

    keep_price_texts();  // the lead value's name and price text
    platform::select_font(shell().font_normal);
    for (int i = market_prices_first_line; i <= market_prices_last_line; ++i) {
        const int y = instruction_first_y + instruction_line_height * (i - market_prices_first_line);
        const std::string line =
            i == market_prices_lead_line
                ? text_with_fitted_name("", d.lead_display_name, t.price[i], instruction_right - instruction_x + 1)
                : t.price[i];
        draw_text_colored(instruction_x, y, line, colors::text, colors::white);
    }
    draw_text_colored(date_x, panel_line_y, t.date[date_label] + " : " + today_text(), colors::text, colors::face);
    draw_text_colored(lead_x, panel_line_y,
                      text_with_fitted_name("", d.lead_display_name, " : " + d.price_text[0], lead_right - lead_x + 1),
                      colors::text, colors::face);

    draw(ok_button());
    open_step_selector(StepKind::narrow, selector_x, selector_y, 1);
    draw_table();
}

// Four calls above and four puts below the lead price: the rows start as
// sell puts (0..3) and empty rows (4..7), and one step up each turns them
// into calls and puts with their defaults and theoretical prices.
void propose_rows() {
    auto& rows = trial_orders().rows[market_set];
    for (int row = 0; row < order_rows; ++row) {
        clear_order_row(rows[row]);
        rows[row].kind = row < first_put_row ? OrderKind::sell_put : OrderKind::none;
    }
    compute_default_strikes();
    shell().step_direction = 1;
    for (int row = 0; row < order_rows; ++row) step_order_kind(market_set, row);
}

// Handlers, one per click region.

void on_selector() { pick_step(StepKind::narrow); }

void on_table() {
    const ShellState& sh = shell();
    int row = (sh.mouse_y - rules_top - 1) / row_band;  // y 231..247 is row 0, and so on
    if (row >= order_rows) row = order_rows - 1;
    if (sh.mouse_x < month_column)
        step_order_strike(market_set, row);
    else if (sh.mouse_x < price_column)
        step_order_month(market_set, row);
    else
        step_order_price(market_set, row, sh.mouse_x > fraction_column);
    screen_save();  // a redraw request shows the rows as they are now
    platform::wait_ticks(2 * sh.click_delay);
}

void on_ok() {
    press(ok_button());
    auto& rows = trial_orders().rows[market_set];
    implied_opn(rows);
    for (OrderRow& row : rows) clear_order_row(row);
}

}  // namespace

void option_price_screen() {
    TrialOrders& orders = trial_orders();
    swap_in_option_kind_labels();
    orders.market_price_mode = MarketPriceMode::on;

    screen_begin();
    draw_market_price_screen();
    propose_rows();
    screen_ready();

    for (;;) {
        screen_wait_click();
        if (clicked(ok_button())) {
            on_ok();
            break;
        }
        if (step_selector_clicked(StepKind::narrow)) {
            on_selector();
            screen_save();
            platform::wait_ticks(shell().click_delay);
        } else if (clicked(click_left, click_top, click_right, click_bottom)) {
            on_table();
        } else {
            platform::wait_ticks(shell().click_delay);
        }
    }

    platform::set_pointer(platform::Pointer::hourglass);
    screen_end();
    restore_option_kind_labels();
    orders.market_price_mode = MarketPriceMode::off;
    shell().step_outcome = StepOutcome::go_on;
}
