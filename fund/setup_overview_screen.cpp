// Setup overview.

#include "fund/setup_overview_screen.h"

#include <string>

#include "accounts/accounts_screen.h"
#include "fund/whole_numbers.h"
#include "fund/fees_screen.h"
#include "fund/fund_record.h"
#include "fund/margin_settings_screen.h"
#include "fund/market_tables.h"
#include "fund/preferences_screen.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/dividends_screen.h"
#include "ui/colors.h"
#include "pricing/daily_sequence_screen.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "fund/fund_date_screen.h"
#include "ui/date_entry_screen.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"
#include "ui/value_boxes.h"

using namespace platform;

namespace {

// Entries of the setup-check texts.
constexpr int check_restart = 0, check_save = 1, check_heading = 2, check_hint = 3;
// Entries of the account texts.
constexpr int acc_credit = 0, acc_balance = 1, acc_working = 2, acc_yield = 3;
constexpr int acc_credit_rate = 4, acc_debit_rate = 5;
// Entries of the message, date, margin and menu texts used as labels.
constexpr int msg_day_price = 4, msg_fees = 5;
constexpr int date_label = 6, time_label = 11;
constexpr int margin_label = 39;
constexpr int menu_preferences = 22;

// The two buttons, x 420 to 620.
constexpr int choice_left = 420, choice_right = 620;
constexpr int restart_top = 105, restart_bottom = 130;
constexpr int save_top = 324, save_bottom = 349;

void label(int x, int y, std::string_view text) { draw_text_colored(x, y, text, colors::text, colors::face); }

// A balance in the value column; one of ten digits and more keeps to the
// panel, whose face ends at x 402.
constexpr int balance_x = 290, panel_face_right = 402;
void balance(int y, int32_t amount) {
    draw_value_within(balance_x, y, format_amount(in_currency_units(amount), 10),
                      " " + fund().account_currency_text, panel_face_right, colors::text, colors::face);
}

std::string rate_text(int16_t rate) { return format_number(rate / 10.0, 5, 1) + " %"; }

void draw_values() {
    const FundRecord& f = fund();
    select_font(shell().font_normal);
    label(130, 90, day_prices().price_text[0]);
    label(300, 90, format_number(f.expected_dividend[1] / 10.0, 7, 1));
    balance(130, f.credit_balance);
    balance(190, f.working_balance);
    balance(270, f.yield_balance);
    label(300, 150, rate_text(f.credit_rate));
    label(300, 210, rate_text(f.working_credit_rate));
    label(300, 230, rate_text(f.working_debit_rate));
    label(300, 290, rate_text(f.yield_rate));
}

void draw_overview() {
    const TextTables& t = texts();
    const DateTime now = platform::now();
    draw_screen_background();
    draw_button(5, 405, 5, 449, "");

    // The hint leaves one blank row under the heading's underline (y 25):
    // at y 25 the line ran through the top of its capitals and the dots of
    // its "Ä", and right under the line those dots would merge with it.
    select_font(shell().font_small);
    label(15, 27, t.setup_check[check_hint]);
    select_font(shell().font_normal);
    label(15, 10, t.setup_check[check_heading]);
    set_pen(colors::black);
    draw_line(15, 25, 160, 25);
    // Inside the panel, whose face ends at x 402.
    draw_text_clipped(210, 10, fund().lead_name, 401, colors::text, colors::face);

    label(15, 50, t.date[date_label] + ": " + date_text(now));
    label(210, 50, t.date[time_label] + ": " + time_text(now));
    label(15, 90, t.message[msg_day_price] + " :");
    label(210, 90, t.message[msg_dividend_label]);
    label(15, 130, t.account[acc_credit]);
    label(210, 130, t.account[acc_balance] + ":");
    label(210, 150, t.account[acc_debit_rate] + ":");
    label(15, 190, t.account[acc_working]);
    label(210, 190, t.account[acc_balance] + ":");
    label(210, 210, t.account[acc_credit_rate] + ":");
    label(210, 230, t.account[acc_debit_rate] + ":");
    label(15, 270, t.account[acc_yield]);
    label(210, 270, t.account[acc_balance] + ":");
    label(210, 290, t.account[acc_credit_rate] + ":");
    label(15, 330, t.message[msg_fees]);
    label(15, 370, t.margin[margin_label]);
    label(15, 410, t.menu[menu_preferences]);

    draw_button(choice_left, choice_right, restart_top, restart_bottom, t.setup_check[check_restart]);
    draw_button(choice_left, choice_right, save_top, save_bottom, t.setup_check[check_save]);
    draw_values();
}

// Shows the overview and saves its picture.
void show_overview() {
    screen_begin();
    draw_overview();
    screen_ready(0, 0, 637, 454);
}

// What the program wants done after the day's prices were entered again.
void (*g_after_day_prices)() = nullptr;

// The whole daily price entry: the prices, the option prices when options are
// held, and the OPN screen with the implied OPN. The main screen's layout,
// drawn before the overview, shows the day's prices and the reference
// values' names, so the caller has it drawn anew.
void daily_price_entry() {
    daily_sequence();
    if (g_after_day_prices != nullptr) g_after_day_prices();
}

// Opens the setup screen under a click on a term or number, if any; returns
// whether one ran (the overview is then drawn anew).
bool open_term_screen() {
    const ShellState& sh = shell();
    const int x = sh.mouse_x, y = sh.mouse_y;
    void (*screen)() = nullptr;
    if (inside(x, y, 10, 40, 390, 70)) screen = enter_fund_date;
    else if (inside(x, y, 10, 80, 200, 110)) screen = daily_price_entry;
    else if (inside(x, y, 210, 80, 390, 110)) screen = dividend_screen;
    else if (inside(x, y, 10, 120, 200, 320)) screen = show_accounts;
    else if (inside(x, y, 10, 320, 200, 360)) screen = fee_setup;
    else if (inside(x, y, 10, 360, 200, 400)) screen = margin_setup;
    else if (inside(x, y, 10, 400, 200, 440)) screen = preferences_screen;
    if (!screen) return false;
    screen_end();
    screen();
    return true;
}

}  // namespace

void start_fund() {
    FundRecord& f = fund();
    const std::string today = date_text(platform::now());
    f.start_date = today;
    f.last_credit_interest_date = today;
    f.last_debit_interest_date = today;
    // Summed in 64 bits and held within 32: large pence balances must not wrap.
    f.start_amount = clamped_int32(int64_t(f.working_balance) + f.yield_balance + f.credit_balance);
    f.zone_base = starting_zone_base(f.start_amount, f.surplus_yield);
    f.tax_credit = 0;
    f.net_deposits = 0;
}

void setup_overview(void (*after_day_prices)()) {
    g_after_day_prices = after_day_prices;
    const TextTables& t = texts();
    ShellState& sh = shell();
    show_overview();
    for (;;) {
        screen_wait_click();
        if (inside(sh.mouse_x, sh.mouse_y, choice_left, 0, choice_right, platform::area_height)) {
            if (clicked(choice_left, restart_top, choice_right, restart_bottom)) {
                draw_button_pressed(choice_left, choice_right, restart_top, restart_bottom, t.setup_check[check_restart]);
                sh.start_mode = StartMode::restart;
                screen_end();
                return;
            }
            if (clicked(choice_left, save_top, choice_right, save_bottom)) {
                draw_button_pressed(choice_left, choice_right, save_top, save_bottom, t.setup_check[check_save]);
                start_fund();
                sh.start_mode = StartMode::existing_fund;
                screen_end();
                return;
            }
            continue;
        }
        if (open_term_screen()) show_overview();
    }
}
