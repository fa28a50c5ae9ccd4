// The daily balance on screen and in its print variant for the report.

#include "accounts/daily_balance_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "accounts/interest.h"
#include "accounts/settlement.h"
#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"

using namespace platform;

namespace {

// Texts of the balance table.
constexpr int txt_start_date = 0;        // "Startdatum: "
constexpr int txt_start_amount = 1;      // "Startsumme: "
constexpr int txt_net_deposits = 2;      // "Saldo Ein-/Auszahlungen seitdem: "
constexpr int txt_assets = 3;            // "Aktiva:"
constexpr int txt_balance_on = 4;        // "Bilanz zum "
constexpr int txt_liabilities = 5;       // "Passiva:"
constexpr int txt_options_asset = 6;     // "Saldo offene Optionen"
constexpr int txt_tax_credit = 7;        // "kum.Steuerguthaben"
constexpr int txt_credit_interest = 8;   // "rechn. Haben-Zinsen"
constexpr int txt_equity = 9;            // "Eigenkapital"
constexpr int txt_borrowed = 10;         // "Fremdkapital:"
constexpr int txt_debt = 11;             // "Kredit, Kontoüberziehung"
constexpr int txt_options_debt = 12;     // "Saldo offene Optionen"
constexpr int txt_debit_interest = 13;   // "rechn. Soll-Zinsen"
// Texts of the account, message and price tables.
constexpr int txt_yield_account = 3;     // "Renditekonto"
// Indices count per table, so one number can name different texts: 3 is "Aktiva:" in the balance
// table but "Renditekonto" in the account table.
constexpr int txt_working_account = 2;   // "Arbeitskonto"
constexpr int txt_day_amount = 29;       // "Gesamter heutiger Transaktionsbetrag nach Spesen: "
constexpr int txt_call_opn = 22;         // "Call OPN"
constexpr int txt_put_opn = 23;          // "Put  OPN"
constexpr int txt_market_rate = 24;      // "Marktzins"

constexpr Rect background{0, 0, 637, 453};
constexpr Button panel{{5, 5, 632, 400}, ""};
constexpr Rect saved_area{0, 0, 637, 454};

// Amount columns, and where a lone "0" stands in them.
constexpr int asset_label_x = 20, asset_amount_x = 190, asset_zero_x = 254;
// Both zero positions lie 64 pixels right of their amount column (190 + 64, 520 + 64), so a moved
// column must take its zero along.
constexpr int debt_label_x = 320, debt_amount_x = 520, debt_zero_x = 584;
constexpr int amount_width = 9;
constexpr int header_amount_width = 10;
// Security rows 1..8 from y 90 in steps of 20.
constexpr int security_first_y = 90, row_height = 20;
// The screen waits this many click delays before it takes the first click.
constexpr int opening_pause = 10;

// Where the sheet is drawn: its top left corner, and the colours of its texts.
struct Sheet {
    int x = 0, y = 0;
    // These defaults are the screen's colours; the print variant replaces all three.
    Color text = colors::text;
    Color header = colors::black;
    Color paper = colors::face;
};

// Converts stored units to displayed ones by integer division, which cuts toward zero: 1999 at
// factor 100 shows as 19. The lower bound of 1 prevents a division by zero. Because each amount is
// cut separately, displayed rows can add up to slightly less than the displayed total.
int32_t shown(int64_t stored) {
    return clamped_int32(stored / std::max<int16_t>(1, fund().amount_factor));
}

// Callers pass coordinates relative to the sheet's corner; adding the corner here lets one layout
// serve both the screen and the report.
void put_text(const Sheet& s, int x, int y, std::string_view text, Color color) {
    draw_text_colored(s.x + x, s.y + y, text, color, s.paper);
}

// Takes 64 bits because callers negate 32-bit fields, and the lowest int32_t has no positive
// 32-bit counterpart.
void put_amount(const Sheet& s, int x, int y, int64_t stored) {
    put_text(s, x, y, format_amount(shown(stored), amount_width), s.text);
}

// An amount shown only when it counts on this side; otherwise a lone "0".
void put_amount_or_zero(const Sheet& s, int x, int zero_x, int y, bool counts, int64_t stored) {
    if (counts)
        put_amount(s, x, y, stored);
    else
        put_text(s, zero_x, y, "0", s.text);
}

// Makes each security whole on its own, while compute_balance_sheet adds the unrounded products
// first, so the rows may differ a little from the total.
int64_t slot_value(int slot) {
    const FundRecord& f = fund();
    return whole_int32(f.slot_quantity[slot] * f.slot_price[slot]);
}

void draw_header(const Sheet& s) {
    const FundRecord& f = fund();
    const TextTables& t = texts();
    put_text(s, 10, 10, f.file_name, s.header);
    put_text(s, 10, 26, t.balance[txt_start_date] + f.start_date, s.header);
    put_text(s, 200, 10,
             t.balance[txt_start_amount] + f.account_currency_text +
                 format_amount(shown(f.start_amount), header_amount_width),
             s.header);
    put_text(s, 200, 26,
             t.balance[txt_net_deposits] + f.account_currency_text +
                 format_amount(shown(f.net_deposits), header_amount_width),
             s.header);
}

// The market rate in percent as a plain number: 6.5, or 6 without a point.
std::string rate_text(int32_t market_rate) {
    // The rate is held in tenths of a percent: 65 gives "6.5" and 60 gives "6", since %g drops
    // trailing zeros. Fifteen digits hide binary rounding noise.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", market_rate / 10.0);
    return text;
}

void draw_print_lines(const Sheet& s) {
    const FundRecord& f = fund();
    const TextTables& t = texts();
    put_text(s, 30, 25, t.message[txt_day_amount] + std::to_string(shown(day_transaction_amount())), s.text);
    put_text(s, 30, 45, t.price[txt_call_opn] + " : " + std::to_string(f.call_opn), s.text);
    put_text(s, 230, 45, t.price[txt_put_opn] + " : " + std::to_string(f.put_opn), s.text);
    put_text(s, 430, 45, t.price[txt_market_rate] + " : " + rate_text(f.market_rate) + " %", s.text);
    // These values skip shown(), so amounts stay in stored units whatever the amount factor. The
    // fields are told apart only by their order and the "*" between them.
    const std::string raw = std::to_string(f.income_total) + "*" + std::to_string(f.cumulated_transactions) + "*" +
                            std::to_string(f.zone_base) + "*" + std::to_string(expiry_calendar().current_week) +
                            "*" + f.last_credit_interest_date + "*" + f.last_debit_interest_date;
    put_text(s, 30, 410, raw, s.text);
}

void draw_rules(const Sheet& s) {
    set_pen(colors::black, 2);
    draw_line(s.x + 10, s.y + 84, s.x + 627, s.y + 84);
    draw_line(s.x + 310, s.y + 84, s.x + 310, s.y + 390);
    // This rule and the next stand just above the two totals, at y 370 on the left and y 240 on
    // the right.
    draw_line(s.x + 150, s.y + 360, s.x + 310, s.y + 360);
    draw_line(s.x + 450, s.y + 230, s.x + 627, s.y + 230);
    // Ends the double width, so that later lines are not drawn thick.
    set_pen(colors::black);
}

void draw_sheet(const Sheet& s) {
    const FundRecord& f = fund();
    const TextTables& t = texts();
    // Read once and used for both the sums and the two option rows, so they cannot disagree.
    const int32_t options = set_result(0).open_option_balance;
    const BalanceSheet b = compute_balance_sheet(options);

    put_text(s, 30, 68, t.balance[txt_assets], s.text);
    put_text(s, 220, 68, t.balance[txt_balance_on] + date_text(now()), s.text);
    put_text(s, 520, 68, t.balance[txt_liabilities], s.text);
    draw_rules(s);

    // Starts at 1, as the sums do, leaving out slot 0, the lead value. Slot 8 lands on y 230, one
    // row above the options at 250.
    for (int slot = 1; slot <= last_slot; ++slot) {
        const int y = security_first_y + row_height * (slot - 1);
        // The name is cut to 167 pixels (190 - 3 - 20), so it ends before the amount column.
        put_text(s, asset_label_x, y, fitting_text(f.security_name[slot], asset_amount_x - 3 - asset_label_x), s.text);
        put_amount(s, asset_amount_x, y, slot_value(slot));
    }
    put_text(s, asset_label_x, 250, t.balance[txt_options_asset], s.text);
    // Net bought options are negative and count as an asset: -500 shows 500 here and "0" among the
    // liabilities; +500 does the reverse, and 0 shows "0" on both sides.
    put_amount_or_zero(s, asset_amount_x, asset_zero_x, 250, options < 0, -int64_t{options});
    put_text(s, asset_label_x, 270, t.account[txt_yield_account], s.text);
    put_amount(s, asset_amount_x, 270, f.yield_balance);
    put_text(s, asset_label_x, 290, t.account[txt_working_account], s.text);
    // An overdraft shows "0" here, because compute_balance_sheet moves it into the debt shown on
    // the right.
    put_amount_or_zero(s, asset_amount_x, asset_zero_x, 290, f.working_balance >= 1, f.working_balance);
    put_text(s, asset_label_x, 310, t.balance[txt_tax_credit], s.text);
    put_amount(s, asset_amount_x, 310, f.tax_credit);
    put_text(s, asset_label_x, 330, t.balance[txt_credit_interest], s.text);
    put_amount(s, asset_amount_x, 330, f.open_credit_interest);
    put_amount(s, asset_amount_x, 370, b.total);

    put_text(s, debt_label_x, 90, t.balance[txt_equity], s.text);
    put_amount(s, debt_amount_x, 90, b.equity);
    put_text(s, debt_label_x, 140, t.balance[txt_borrowed], s.text);
    put_text(s, debt_label_x, 160, t.balance[txt_debt], s.text);
    put_amount(s, debt_amount_x, 160, b.debt);
    put_text(s, debt_label_x, 180, t.balance[txt_options_debt], s.text);
    put_amount_or_zero(s, debt_amount_x, debt_zero_x, 180, options >= 1, options);
    put_text(s, debt_label_x, 200, t.balance[txt_debit_interest], s.text);
    // Stored as zero or negative, so the sign is turned to show the liability as a positive
    // amount.
    put_amount(s, debt_amount_x, 200, -int64_t{f.open_debit_interest});
    // The right side is not added up again: equity was derived from this total, so the same figure
    // closes both columns.
    put_amount(s, debt_amount_x, 240, b.total);
}

}  // namespace

// Shares draw_sheet with the screen but puts draw_print_lines in place of the header, and neither
// draws a button nor waits for input. The background must be filled first, since it would cover
// any text drawn before it.
void draw_daily_balance(int x, int y) {
    const Sheet s{x, y, colors::black, colors::black, colors::white};
    select_font(shell().font_normal);
    fill_rect(x + background.left, y + background.top, x + background.right, y + background.bottom, colors::white);
    draw_print_lines(s);
    draw_sheet(s);
}

void show_daily_balance() {
    screen_begin();
    draw_screen_background();
    draw(panel);
    select_font(shell().font_normal);
    // The default sheet has its corner at (0, 0), so its coordinates are screen coordinates and
    // match the fixed OK rectangle.
    const Sheet s;
    draw_header(s);
    draw_sheet(s);
    draw(Button{daily_balance_ok_rect, texts().date[date_ok_button]});
    screen_ready(saved_area.left, saved_area.top, saved_area.right, saved_area.bottom);
    // A click in the first moments after the sheet appears is not taken as OK.
    wait_ticks(opening_pause * shell().click_delay);
    // Drops clicks made during the pause; left in the queue, one of them could still close the
    // sheet as soon as the loop starts.
    discard_pending_input();

    // Clicks outside the OK button are ignored and the wait starts again, so OK is the only way
    // out of the loop.
    for (;;) {
        screen_wait_click();
        if (clicked(daily_balance_ok_rect)) break;
    }
    // Uses the same rectangle and text as the button drawn above, so the pressed state covers it
    // exactly.
    press(Button{daily_balance_ok_rect, texts().date[date_ok_button]});
    set_pointer(Pointer::hourglass);
    screen_end();
}
