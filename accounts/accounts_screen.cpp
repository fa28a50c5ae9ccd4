// Accounts screen, its transfers and restore button, and the booking dialogs
// that it opens: the choice of the kind of booking and the amount dialogs.
#include "accounts/accounts_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "accounts/interest.h"
#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/offscreen.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/screen_background.h"
#include "ui/steppers.h"
#include "ui/value_boxes.h"

using namespace platform;

AccountVisit& account_visit() {
    static AccountVisit visit;
    return visit;
}

namespace {

// Account texts, by entry number.
constexpr int txt_credit_account = 0;       // "Kreditkonto"
constexpr int txt_balance = 1;              // "Kontostand"
constexpr int txt_working_account = 2;      // "Arbeitskonto"
constexpr int txt_yield_account = 3;        // "Renditekonto"
constexpr int txt_credit_rate = 4;          // "Haben-Zins"
constexpr int txt_debit_rate = 5;           // "Soll-Zins"
constexpr int txt_deposits = 6;             // "Einzahlungen"
constexpr int txt_credits = 7;              // "Gutschriften"
constexpr int txt_payments = 8;             // "Auszahlungen"
constexpr int txt_debits = 9;               // "Lastschriften"
constexpr int txt_check_1 = 10;             // check or set the balances and rates ...
constexpr int txt_check_2 = 11;             // ... by clicking the yellow boxes
constexpr int txt_restore = 12;             // "Irrtum, alte Werte restaurieren !"
constexpr int txt_back = 13;                // "Irrtum, zurück"
constexpr int txt_warning_1 = 14;           // no amounts of option or security trades ...
constexpr int txt_warning_2 = 15;           // ... they are booked automatically
constexpr int txt_in_question = 16;         // which kind of deposit or credit
constexpr int txt_in_deposit_1 = 17;        // investor's deposit, two lines
constexpr int txt_in_deposit_2 = 18;
constexpr int txt_in_interest = 19;         // credit interest paid in
constexpr int txt_in_income_1 = 20;         // dividends and extraordinary income, two lines
constexpr int txt_in_income_2 = 21;
constexpr int txt_out_question = 22;        // which kind of payment or debit
constexpr int txt_out_withdrawal_1 = 23;    // withdrawal to the investor, two lines
constexpr int txt_out_withdrawal_2 = 24;
constexpr int txt_out_interest = 25;        // debit interest charged
constexpr int txt_out_expense_1 = 26;       // costs and fees, two lines
constexpr int txt_out_expense_2 = 27;
constexpr int txt_deposit_heading = 28;     // "Bitte die Einzahlungssumme einstellen:"
constexpr int txt_inflow = 29;              // "Arbeitskonto-Zugang "
constexpr int txt_withdrawal_heading = 30;  // "Bitte die Auszahlungssumme einstellen:"
constexpr int txt_outflow = 31;             // "Arbeitskonto-Abgang "
constexpr int txt_expense_heading = 32;     // "Bitte die Aufwands-Abbuchung einstellen:"
constexpr int txt_income_question = 34;     // which kind of income
constexpr int txt_income_dividends = 35;    // "Reguläre Dividenden:"
constexpr int txt_income_other_1 = 36;      // all other extraordinary income, two lines
constexpr int txt_income_other_2 = 37;
constexpr int txt_income_heading = 38;      // set the extraordinary income
constexpr int txt_dividend_heading = 39;    // "Bitte Dividendeneingang einstellen:"
constexpr int txt_cash_inflow = 40;         // "Cash-Zufluß zum Arbeitskonto"
constexpr int txt_tax_credit = 41;          // "Dazugehörendes Steuerguthaben"
constexpr int txt_debit_heading_1 = 42;     // set the debit interest charged ...
constexpr int txt_debit_last = 43;          // ... last charged on, then the date
constexpr int txt_debit_accrued = 44;       // debit interest accrued since, then the sum
constexpr int txt_credit_heading_1 = 45;    // set the credit interest paid in ...
constexpr int txt_credit_heading_2 = 46;
constexpr int txt_credit_last = 47;         // last paid in on, then the date
constexpr int txt_credit_accrued = 48;      // credit interest accrued since, then the sum
constexpr int txt_open_heading = 49;        // accrued and not yet booked ...
constexpr int txt_open_credit_line = 50;    // ... credit interest, the payment already taken off
constexpr int txt_open_credit = 51;         // "Noch offene Haben-Zinsen:"
constexpr int txt_open_debit_line = 52;     // ... debit interest, the payment already taken off
constexpr int txt_open_debit = 53;          // "Noch offene Soll-Zinsen:"
constexpr int txt_open_correct_1 = 54;      // please correct the rest ...
constexpr int txt_open_correct_2 = 55;      // ... when it is far from the real one

constexpr int settings_yes = 20;            // "  Ja  "

constexpr int no_text = -1;

// Every screen of this file opens with this step size on its wide selector.
constexpr int32_t opening_step = 1000;

const std::string& account_text(int entry) { return texts().account[size_t(entry)]; }
const std::string& ok_label() { return texts().date[date_ok_button]; }

// ---------------------------------------------------------------------------
// Drawing helpers shared by the accounts screen and its dialogs

// A yellow box with a thin black frame: the fields a click changes.
void draw_click_box(int left, int top, int right, int bottom) {
    set_pen(colors::black, 1);
    set_brush_solid(colors::yellow);
    draw_rect(left, top, right, bottom);
    set_brush_hollow();
    set_pen(colors::black);
}

// The plus and minus boxes beside a booking value: a white field with a
// thick black sign 7 pixels either side of its middle.
void draw_sign_box(int left, int top, int right, int bottom, bool plus) {
    draw_text_field(left, top, right, bottom, 2);
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    set_pen(colors::black, 3);
    draw_line(cx - 7, cy, cx + 7, cy);
    if (plus) draw_line(cx, cy - 7, cx, cy + 7);
    set_pen(colors::black);
}

std::string amount_with_currency(int32_t value, int width) {
    return format_amount(value, width) + " " + fund().account_currency_text;
}

// ---------------------------------------------------------------------------
// The visit: entry in whole currency units, live balances, restore, OK

void open_visit() {
    FundRecord& f = fund();
    AccountVisit& v = account_visit();
    v = AccountVisit{};
    if (f.amount_factor > 1) {
        for (size_t i = 0; i < converted_account_fields.size(); ++i) {
            int32_t& field = f.*converted_account_fields[i];
            v.dropped[i] = field % f.amount_factor;
            field /= f.amount_factor;
        }
    }
    v.backup = AccountBackup{f.working_balance,       f.yield_balance,      f.credit_balance,
                             f.credit_rate,           f.working_credit_rate, f.working_debit_rate,
                             f.yield_rate,            f.tax_credit,          f.income_total,
                             f.open_debit_interest,   f.open_credit_interest, f.last_credit_interest_date,
                             f.last_debit_interest_date};
    v.remaining_debit_interest = f.open_debit_interest;
    v.remaining_credit_interest = f.open_credit_interest;
}

// The balances, tax credit and income total from the entry values and the
// bookings and transfers of the visit.
void recompute_balances() {
    FundRecord& f = fund();
    const AccountVisit& v = account_visit();
    const AccountBackup& b = v.backup;
    f.working_balance = clamped_int32(int64_t{b.working_balance} + v.deposit_amount + v.credit_interest_booked +
                                      v.transfer_draw_credit + v.transfer_from_yield + v.extra_income +
                                      v.dividend_cash - v.withdrawal_amount - v.debit_interest_booked -
                                      v.transfer_repay_credit - v.transfer_to_yield - v.expense_amount);
    f.yield_balance = clamped_int32(int64_t{b.yield_balance} + v.transfer_to_yield - v.transfer_from_yield);
    f.credit_balance = clamped_int32(int64_t{b.credit_balance} + v.transfer_repay_credit - v.transfer_draw_credit);
    f.tax_credit = clamped_int32(int64_t{b.tax_credit} + v.dividend_tax_credit + v.interest_tax_credit);
    f.income_total = clamped_int32(int64_t{b.income_total} + v.extra_income + v.credit_interest_booked +
                                   v.dividend_cash - v.expense_amount - v.debit_interest_booked);
}

// Everything back as it was when the screen opened; the bookings and
// transfers of the visit are dropped. The open interest that OK will store
// goes back to the entry values too (not to 0, which would wipe it).
void restore_visit() {
    FundRecord& f = fund();
    AccountVisit& v = account_visit();
    const AccountBackup b = v.backup;
    const auto dropped = v.dropped;
    f.working_balance = b.working_balance;
    f.yield_balance = b.yield_balance;
    f.credit_balance = b.credit_balance;
    f.credit_rate = b.credit_rate;
    f.working_credit_rate = b.working_credit_rate;
    f.working_debit_rate = b.working_debit_rate;
    f.yield_rate = b.yield_rate;
    f.tax_credit = b.tax_credit;
    f.income_total = b.income_total;
    f.open_debit_interest = b.open_debit_interest;
    f.open_credit_interest = b.open_credit_interest;
    f.last_credit_interest_date = b.last_credit_interest_date;
    f.last_debit_interest_date = b.last_debit_interest_date;
    v = AccountVisit{};
    v.backup = b;
    v.dropped = dropped;
    v.remaining_debit_interest = b.open_debit_interest;
    v.remaining_credit_interest = b.open_credit_interest;
}

void commit_visit() {
    FundRecord& f = fund();
    const AccountVisit& v = account_visit();
    f.net_deposits = clamped_int32(int64_t{f.net_deposits} + v.deposit_amount - v.withdrawal_amount);
    // Other income and expenses move the profit zone; dividends do so only
    // when they are not already counted as expected dividends.
    int64_t zone = int64_t{f.zone_base} - v.expense_amount + v.extra_income;
    if (!f.include_dividends) zone += int64_t{v.dividend_cash} + v.dividend_tax_credit;
    f.zone_base = clamped_int32(zone);
    f.open_debit_interest = v.remaining_debit_interest;
    f.open_credit_interest = v.remaining_credit_interest;
    if (f.amount_factor > 1) {
        for (size_t i = 0; i < converted_account_fields.size(); ++i) {
            const auto member = converted_account_fields[i];
            const bool cleared = (member == &FundRecord::open_debit_interest && v.debit_rest_cleared) ||
                                 (member == &FundRecord::open_credit_interest && v.credit_rest_cleared);
            int32_t& field = f.*member;
            field = clamped_int32(int64_t{field} * f.amount_factor + (cleared ? 0 : v.dropped[i]));
        }
    }
}

// ---------------------------------------------------------------------------
// Accounts screen layout

// The three accounts, top to bottom, each a white box with its name and balance.
struct AccountBox {
    int name;                        // account text entry
    int top, bottom;
    int name_y, balance_y;
    int32_t FundRecord::*balance;
};
constexpr AccountBox account_boxes[] = {
    {txt_credit_account, 85, 130, 90, 110, &FundRecord::credit_balance},
    {txt_working_account, 196, 278, 204, 234, &FundRecord::working_balance},
    {txt_yield_account, 335, 381, 340, 360, &FundRecord::yield_balance},
};
constexpr int account_left = 115, account_right = 360;
constexpr int account_name_x = 120, balance_x = 235;
constexpr int balance_width = 11;

// The four rates, each a yellow box left of its account with its name above.
struct RateRow {
    int name;                        // account text entry
    int top, bottom;                 // click band
    int name_y, value_y;
    int16_t FundRecord::*rate;
};
constexpr RateRow rate_rows[] = {
    {txt_debit_rate, 93, 126, 93, 109, &FundRecord::credit_rate},
    {txt_credit_rate, 197, 230, 197, 213, &FundRecord::working_credit_rate},
    {txt_debit_rate, 242, 275, 242, 258, &FundRecord::working_debit_rate},
    {txt_credit_rate, 343, 376, 343, 359, &FundRecord::yield_rate},
};
constexpr int rate_left = 10, rate_right = 115, rate_x = 30;
constexpr int rate_box_left = 14, rate_box_right = 110;
// Clicks left of this x (on the whole percent) step by 1.0 %, right of it by 0.1 %.
constexpr int rate_whole_part_right = 63;
constexpr int16_t rate_coarse_step = 10, rate_fine_step = 1;

// What limits a transfer from above.
enum class TransferLimit : uint8_t { debt_at_entry, yield_at_entry, booking_bound };

// The four transfer boxes between the accounts, each with an arrow that
// points the way the money goes. Setting one of a pair clears the other.
struct TransferBox {
    int left, top, right, bottom;
    int text_x, text_y;
    int arrow_x;
    bool arrow_up;                  // up: into the account above
    int32_t AccountVisit::*value;
    int32_t AccountVisit::*partner;
    TransferLimit limit;
};
constexpr TransferBox transfer_boxes[] = {
    {115, 153, 192, 183, 116, 161, 207, true, &AccountVisit::transfer_repay_credit,
     &AccountVisit::transfer_draw_credit, TransferLimit::debt_at_entry},
    {263, 153, 340, 183, 264, 161, 248, false, &AccountVisit::transfer_draw_credit,
     &AccountVisit::transfer_repay_credit, TransferLimit::booking_bound},
    {115, 289, 192, 319, 116, 297, 207, true, &AccountVisit::transfer_from_yield,
     &AccountVisit::transfer_to_yield, TransferLimit::yield_at_entry},
    {263, 289, 340, 319, 264, 297, 248, false, &AccountVisit::transfer_to_yield,
     &AccountVisit::transfer_from_yield, TransferLimit::booking_bound},
};
constexpr int transfer_width = 9;

// The two booking fields on the right; a click opens the booking dialogs.
enum class Direction : uint8_t { in, out };
struct BookingBox {
    int top, bottom;
    int label_1, label_2;
    int label_1_y, label_2_y, sum_y;
    Direction direction;
};
constexpr BookingBox booking_boxes[] = {
    {171, 231, txt_deposits, txt_credits, 174, 190, 210, Direction::in},
    {241, 301, txt_payments, txt_debits, 244, 260, 277, Direction::out},
};
constexpr int booking_left = 365, booking_right = 492;
constexpr int booking_label_x = 370, booking_sum_x = 399;
constexpr int booking_sum_width = 8;

constexpr int selector_x = 530, selector_y = 140;

// "Irrtum, alte Werte restaurieren !" and "OK und weiter" of the accounts screen.
Button restore_button() { return {accounts_restore_rect, account_text(txt_restore)}; }
Button ok_button() { return {accounts_ok_rect, ok_label()}; }

int32_t booked_in() {
    const AccountVisit& v = account_visit();
    return clamped_int32(int64_t{v.deposit_amount} + v.extra_income + v.dividend_cash + v.credit_interest_booked);
}
int32_t booked_out() {
    const AccountVisit& v = account_visit();
    return clamped_int32(int64_t{v.withdrawal_amount} + v.expense_amount + v.debit_interest_booked);
}

int32_t transfer_high(TransferLimit limit) {
    const AccountBackup& b = account_visit().backup;
    switch (limit) {
        case TransferLimit::debt_at_entry: return clamped_int32(std::max<int64_t>(0, -int64_t{b.credit_balance}));
        case TransferLimit::yield_at_entry: return std::max(0, b.yield_balance);
        case TransferLimit::booking_bound: break;
    }
    return max_booking;
}

// An arrow from the account box above to the one below (or back), beside its
// transfer box.
void draw_transfer_arrow(const TransferBox& t, int upper_bottom, int lower_top) {
    constexpr int arrow_length = 11;  // the arrow symbol's reach back from its tip
    set_pen(colors::black);
    if (t.arrow_up) {
        const int tip = upper_bottom + 3;
        fill_rect(t.arrow_x - 2, tip + arrow_length, t.arrow_x + 2, lower_top - 3, colors::black);
        draw_arrow_up(t.arrow_x, tip);
    } else {
        const int tip = lower_top - 3;
        fill_rect(t.arrow_x - 2, upper_bottom + 3, t.arrow_x + 2, tip - arrow_length, colors::black);
        draw_arrow_down(t.arrow_x, tip);
    }
}

// The numbers of the screen, each on a cleared field.
void draw_account_values() {
    const FundRecord& f = fund();
    const AccountVisit& v = account_visit();
    select_font(shell().font_normal);
    for (const AccountBox& a : account_boxes) {
        fill_rect(balance_x, a.balance_y, account_right - 3, a.balance_y + text_height() - 1, colors::white);
        draw_text_colored(balance_x, a.balance_y, amount_with_currency(f.*a.balance, balance_width), colors::black,
                          colors::white);
    }
    for (const RateRow& r : rate_rows) {
        fill_rect(rate_box_left + 1, r.value_y - 2, rate_box_right - 1, r.value_y + text_height(), colors::yellow);
        draw_text_colored(rate_x, r.value_y, format_number((f.*r.rate) / 10.0, 6, 1) + " %", colors::black,
                          colors::yellow);
    }
    for (const TransferBox& t : transfer_boxes) {
        fill_rect(t.left + 1, t.top + 1, t.right - 1, t.bottom - 1, colors::yellow);
        draw_text_colored(t.text_x, t.text_y, format_amount(v.*t.value, transfer_width), colors::black,
                          colors::yellow);
    }
    for (const BookingBox& b : booking_boxes) {
        const int32_t sum = b.direction == Direction::in ? booked_in() : booked_out();
        fill_rect(booking_sum_x, b.sum_y, booking_right - 1, b.sum_y + text_height() - 1, colors::yellow);
        draw_text_colored(booking_sum_x, b.sum_y, amount_with_currency(sum, booking_sum_width), colors::black,
                          colors::yellow);
    }
}

void draw_accounts_screen() {
    draw_screen_background();
    draw(Button{{5, 5, 500, 450}, ""});
    select_font(shell().font_normal);

    draw_text_field(15, 11, 490, 50, 2);
    draw_text_colored(20, 15, account_text(txt_check_1), colors::text, colors::white);
    draw_text_colored(20, 31, account_text(txt_check_2), colors::text, colors::white);

    for (const AccountBox& a : account_boxes) {
        draw_text_field(account_left, a.top, account_right, a.bottom, 2);
        draw_text_colored(account_name_x, a.name_y, account_text(a.name), colors::text, colors::white);
        draw_text_colored(account_name_x, a.balance_y, account_text(txt_balance), colors::text, colors::white);
    }
    for (size_t i = 0; i < std::size(transfer_boxes); ++i) {
        const TransferBox& t = transfer_boxes[i];
        const AccountBox& upper = account_boxes[i / 2];
        const AccountBox& lower = account_boxes[i / 2 + 1];
        draw_transfer_arrow(t, upper.bottom, lower.top);
        draw_click_box(t.left, t.top, t.right, t.bottom);
    }
    for (const RateRow& r : rate_rows) {
        draw_panel_text(rate_x, r.name_y, account_text(r.name));
        draw_click_box(rate_box_left, r.value_y - 3, rate_box_right, r.value_y + text_height() + 1);
    }
    for (const BookingBox& b : booking_boxes) {
        draw_click_box(booking_left, b.top, booking_right, b.bottom);
        draw_text_colored(booking_label_x, b.label_1_y, account_text(b.label_1), colors::text, colors::yellow);
        draw_text_colored(booking_label_x, b.label_2_y, account_text(b.label_2), colors::text, colors::yellow);
    }

    open_step_selector(StepKind::wide, selector_x, selector_y, step_selector().step_size);
    draw(restore_button());
    draw(ok_button());
    draw_account_values();
}

// ---------------------------------------------------------------------------
// Booking dialogs. A booking runs as a chain of full screens; each returns
// the next one, and the chain ends back on the accounts screen.

enum class Dialog : uint8_t {
    accounts,          // back to the accounts screen
    choose_in,         // kind of a deposit or credit
    choose_out,        // kind of a payment or debit
    choose_income,     // dividends or other extraordinary income
    deposit,
    withdrawal,
    expense,
    other_income,
    dividend,
    credit_interest,
    debit_interest,
    open_credit,       // correction of the credit interest not yet booked
    open_debit,        // correction of the debit interest not yet booked
};

// Choice screens: a question, up to three answers with a "Ja" button each,
// and "Irrtum, zurück".
struct Choice {
    int line_1, line_2;   // account text entries; line_2 may be no_text
    Dialog next;
};
struct ChoiceScreen {
    bool warning;         // the two lines on what not to enter come first
    int question;
    std::array<Choice, 3> choices;
    size_t choice_count;
    Dialog back;
};
constexpr ChoiceScreen choose_in_screen{
    true, txt_in_question,
    {{{txt_in_deposit_1, txt_in_deposit_2, Dialog::deposit},
      {txt_in_interest, no_text, Dialog::credit_interest},
      {txt_in_income_1, txt_in_income_2, Dialog::choose_income}}},
    3, Dialog::accounts};
constexpr ChoiceScreen choose_out_screen{
    true, txt_out_question,
    {{{txt_out_withdrawal_1, txt_out_withdrawal_2, Dialog::withdrawal},
      {txt_out_interest, no_text, Dialog::debit_interest},
      {txt_out_expense_1, txt_out_expense_2, Dialog::expense}}},
    3, Dialog::accounts};
constexpr ChoiceScreen choose_income_screen{
    false, txt_income_question,
    {{{txt_income_dividends, no_text, Dialog::dividend},
      {txt_income_other_1, txt_income_other_2, Dialog::other_income},
      {}}},
    2, Dialog::choose_in};

// The "Ja" button of answer i.
Button yes_button(size_t i) { return {accounts_yes_rects[i], texts().settings[settings_yes]}; }
constexpr int choice_text_left = 25, choice_text_right = 430, choice_text_x = 35;

Button back_button() { return {accounts_back_rect, account_text(txt_back)}; }
Button dialog_ok_button() { return {accounts_dialog_ok_rect, ok_label()}; }

// The white box of heading lines at the top of a dialog.
constexpr int heading_left = 15, heading_right = 620, heading_top = 11;
constexpr int heading_x = 25, heading_first_y = 16, heading_pitch = 16;
constexpr int heading_bottom(int lines) { return heading_first_y + heading_pitch * lines + 4; }

void draw_dialog_frame() {
    draw_screen_background();
    draw(Button{{5, 5, 631, 450}, ""});
    select_font(shell().font_normal);
}

void draw_choice_screen(const ChoiceScreen& s) {
    draw_dialog_frame();
    int lines = 0;
    const int lines_needed = s.warning ? 4 : 1;  // the warning is set off by an empty line
    draw_text_field(heading_left, heading_top, heading_right, heading_bottom(lines_needed), 2);
    if (s.warning) {
        draw_text_colored(heading_x, heading_first_y, account_text(txt_warning_1), colors::text, colors::white);
        draw_text_colored(heading_x, heading_first_y + heading_pitch, account_text(txt_warning_2), colors::text,
                          colors::white);
        lines = 3;
    }
    draw_text_colored(heading_x, heading_first_y + heading_pitch * lines, account_text(s.question), colors::text,
                      colors::white);

    for (size_t i = 0; i < s.choice_count; ++i) {
        const Choice& c = s.choices[i];
        const int top = accounts_yes_rects[i].top, bottom = accounts_yes_rects[i].bottom;
        draw_text_field(choice_text_left, top - 6, choice_text_right, bottom + 6, 2);
        const int middle = (top + bottom) / 2;
        if (c.line_2 == no_text) {
            draw_text_colored(choice_text_x, middle - 7, account_text(c.line_1), colors::text, colors::white);
        } else {
            draw_text_colored(choice_text_x, middle - 15, account_text(c.line_1), colors::text, colors::white);
            draw_text_colored(choice_text_x, middle + 1, account_text(c.line_2), colors::text, colors::white);
        }
        draw(yes_button(i));
    }
    draw(back_button());
}

Dialog run_choice_screen(const ChoiceScreen& s) {
    screen_begin();
    draw_choice_screen(s);
    screen_ready(0, 0, 637, 454);
    for (;;) {
        screen_wait_click();
        if (clicked(back_button())) {
            press(back_button());
            screen_end();
            return s.back;
        }
        for (size_t i = 0; i < s.choice_count; ++i) {
            if (clicked(yes_button(i))) {
                press(yes_button(i));
                screen_end();
                return s.choices[i].next;
            }
        }
    }
}

// Amount dialogs: heading lines (some followed by a date or a sum), one or
// two fields with plus and minus boxes, a wide step selector, OK and, where
// the dialog books, "Irrtum, zurück".

// What follows a heading line.
enum class LineTail : uint8_t { none, debit_date, credit_date, accrued_debit, accrued_credit };
struct HeadingLine {
    int text;
    LineTail tail;
};

struct BookingField {
    int label;                         // account text entry
    int32_t AccountVisit::*value;
    int32_t low, high;
    int plus_direction;                // +1: the plus box adds the step; -1: it subtracts
};

// Set up when the dialog opens, and done by its OK.
enum class DialogStart : uint8_t { none, open_debit, open_credit };
enum class DialogCommit : uint8_t { none, stamp_debit_date, stamp_credit_date };

struct BookingDialog {
    std::array<HeadingLine, 4> heading;
    size_t heading_lines;
    int selector_x, selector_y;
    std::array<BookingField, 2> fields;
    size_t field_count;
    bool can_go_back;                  // "Irrtum, zurück" undoes the dialog's changes
    DialogStart start;
    DialogCommit commit;
    Dialog after_ok;
};

constexpr HeadingLine heading(int text, LineTail tail = LineTail::none) { return {text, tail}; }
constexpr BookingField amount_field(int label, int32_t AccountVisit::*value) {
    return {label, value, 0, max_booking, 1};
}

constexpr BookingDialog amount_dialog(int heading_text, int label, int32_t AccountVisit::*value) {
    return {{{heading(heading_text)}}, 1, 510, 240, {{amount_field(label, value)}}, 1, true,
            DialogStart::none, DialogCommit::none, Dialog::accounts};
}

constexpr BookingDialog deposit_dialog = amount_dialog(txt_deposit_heading, txt_inflow, &AccountVisit::deposit_amount);
constexpr BookingDialog withdrawal_dialog =
    amount_dialog(txt_withdrawal_heading, txt_outflow, &AccountVisit::withdrawal_amount);
constexpr BookingDialog expense_dialog = amount_dialog(txt_expense_heading, txt_outflow, &AccountVisit::expense_amount);
constexpr BookingDialog other_income_dialog =
    amount_dialog(txt_income_heading, txt_inflow, &AccountVisit::extra_income);

constexpr BookingDialog dividend_dialog{
    {{heading(txt_dividend_heading)}}, 1, 520, 140,
    {{amount_field(txt_cash_inflow, &AccountVisit::dividend_cash),
      amount_field(txt_tax_credit, &AccountVisit::dividend_tax_credit)}},
    2, true, DialogStart::none, DialogCommit::none, Dialog::accounts};

constexpr BookingDialog debit_interest_dialog{
    {{heading(txt_debit_heading_1), heading(txt_debit_last, LineTail::debit_date),
      heading(txt_debit_accrued, LineTail::accrued_debit)}},
    3, 510, 240,
    {{amount_field(txt_outflow, &AccountVisit::debit_interest_booked)}},
    1, true, DialogStart::none, DialogCommit::stamp_debit_date, Dialog::open_debit};

constexpr BookingDialog credit_interest_dialog{
    {{heading(txt_credit_heading_1), heading(txt_credit_heading_2), heading(txt_credit_last, LineTail::credit_date),
      heading(txt_credit_accrued, LineTail::accrued_credit)}},
    4, 520, 140,
    {{amount_field(txt_cash_inflow, &AccountVisit::credit_interest_booked),
      amount_field(txt_tax_credit, &AccountVisit::interest_tax_credit)}},
    2, true, DialogStart::none, DialogCommit::stamp_credit_date, Dialog::open_credit};

// The open debit interest is 0 or negative: its plus box makes the debt larger.
constexpr BookingDialog open_debit_dialog{
    {{heading(txt_open_heading), heading(txt_open_debit_line), heading(txt_open_correct_1),
      heading(txt_open_correct_2)}},
    4, 510, 260,
    {{{txt_open_debit, &AccountVisit::remaining_debit_interest, -max_booking, 0, -1}}},
    1, false, DialogStart::open_debit, DialogCommit::none, Dialog::accounts};

constexpr BookingDialog open_credit_dialog{
    {{heading(txt_open_heading), heading(txt_open_credit_line), heading(txt_open_correct_1),
      heading(txt_open_correct_2)}},
    4, 510, 260,
    {{amount_field(txt_open_credit, &AccountVisit::remaining_credit_interest)}},
    1, false, DialogStart::open_credit, DialogCommit::none, Dialog::accounts};

// Field rows of the amount dialogs, top edge of the value box.
constexpr std::array<int, 2> field_top{160, 230};
constexpr int field_height = 26;
constexpr int field_label_x = 25;
constexpr int value_left = 245, value_right = 340, value_x = 249;
constexpr int value_width = 10;
constexpr int currency_x = 345;
constexpr int plus_left = 385, plus_right = 415, minus_left = 425, minus_right = 455;
constexpr int sign_overhang = 2;  // the sign boxes stand 2 pixels above and below the value box

std::string heading_tail(LineTail tail) {
    const FundRecord& f = fund();
    switch (tail) {
        case LineTail::debit_date: return f.last_debit_interest_date;
        case LineTail::credit_date: return f.last_credit_interest_date;
        case LineTail::accrued_debit:
            return f.account_currency_text + " " + format_amount(clamped_int32(-int64_t{f.open_debit_interest}), 1);
        case LineTail::accrued_credit:
            return f.account_currency_text + " " + format_amount(f.open_credit_interest, 1);
        case LineTail::none: break;
    }
    return "";
}

void draw_field_value(const BookingField& field, int top) {
    fill_rect(value_left + 1, top + 1, value_right - 1, top + field_height - 1, colors::yellow);
    draw_text_colored(value_x, top + 6, format_amount(account_visit().*field.value, value_width), colors::black,
                      colors::yellow);
}

void draw_booking_dialog(const BookingDialog& d) {
    draw_dialog_frame();
    draw_text_field(heading_left, heading_top, heading_right, heading_bottom(int(d.heading_lines)), 2);
    for (size_t i = 0; i < d.heading_lines; ++i)
        draw_text_colored(heading_x, heading_first_y + heading_pitch * int(i),
                          account_text(d.heading[i].text) + heading_tail(d.heading[i].tail), colors::text,
                          colors::white);
    for (size_t i = 0; i < d.field_count; ++i) {
        const int top = field_top[i];
        draw_panel_text(field_label_x, top + 6, account_text(d.fields[i].label));
        draw_click_box(value_left, top, value_right, top + field_height);
        draw_panel_text(currency_x, top + 6, fund().account_currency_text);
        draw_sign_box(plus_left, top - sign_overhang, plus_right, top + field_height + sign_overhang, true);
        draw_sign_box(minus_left, top - sign_overhang, minus_right, top + field_height + sign_overhang, false);
        draw_field_value(d.fields[i], top);
    }
    open_step_selector(StepKind::wide, d.selector_x, d.selector_y, opening_step);
    if (d.can_go_back) draw(back_button());
    draw(dialog_ok_button());
}

void start_dialog(DialogStart start) {
    const FundRecord& f = fund();
    AccountVisit& v = account_visit();
    switch (start) {
        case DialogStart::open_debit: {
            // What the bank charged is off the accrued debt; charging more leaves
            // nothing open. In whole pounds, a rest above 0 means the booking
            // also covers the pence the screen does not show.
            const int64_t rest = int64_t{f.open_debit_interest} + v.debit_interest_booked;
            v.remaining_debit_interest = clamped_int32(std::min<int64_t>(0, rest));
            v.debit_rest_cleared = rest > 0;
            break;
        }
        case DialogStart::open_credit: {
            const int64_t rest = int64_t{f.open_credit_interest} - v.credit_interest_booked - v.interest_tax_credit;
            v.remaining_credit_interest = clamped_int32(std::max<int64_t>(0, rest));
            v.credit_rest_cleared = rest < 0;
            break;
        }
        case DialogStart::none: break;
    }
}

void commit_dialog(DialogCommit commit) {
    FundRecord& f = fund();
    const AccountVisit& v = account_visit();
    switch (commit) {
        case DialogCommit::stamp_debit_date:
            if (v.debit_interest_booked >= 1) f.last_debit_interest_date = date_text(now());
            break;
        case DialogCommit::stamp_credit_date:
            if (int64_t{v.credit_interest_booked} + v.interest_tax_credit >= 1)
                f.last_credit_interest_date = date_text(now());
            break;
        case DialogCommit::none: break;
    }
}

Dialog run_booking_dialog(const BookingDialog& d) {
    AccountVisit& v = account_visit();
    start_dialog(d.start);
    std::array<int32_t, 2> before{};
    for (size_t i = 0; i < d.field_count; ++i) before[i] = v.*d.fields[i].value;

    screen_begin();
    draw_booking_dialog(d);
    screen_ready(0, 0, 637, 454);
    for (;;) {
        screen_wait_click();
        const ShellState& sh = shell();
        if (clicked(dialog_ok_button())) {
            press(dialog_ok_button());
            commit_dialog(d.commit);
            screen_end();
            return d.after_ok;
        }
        if (d.can_go_back && clicked(back_button())) {
            press(back_button());
            for (size_t i = 0; i < d.field_count; ++i) v.*d.fields[i].value = before[i];
            recompute_balances();
            screen_end();
            return Dialog::accounts;
        }
        if (step_selector_clicked(StepKind::wide)) {
            pick_step(StepKind::wide);
            screen_save(0, 0, 637, 454);
            continue;
        }
        for (size_t i = 0; i < d.field_count; ++i) {
            const BookingField& field = d.fields[i];
            const int top = field_top[i] - sign_overhang, bottom = field_top[i] + field_height + sign_overhang;
            int direction = 0;
            if (clicked(plus_left, top, plus_right, bottom)) direction = field.plus_direction;
            if (clicked(minus_left, top, minus_right, bottom)) direction = -field.plus_direction;
            if (direction == 0) continue;
            int32_t& value = v.*field.value;
            value = step_field_toward(value, direction, field.low, field.high);
            recompute_balances();
            draw_field_value(field, field_top[i]);
            screen_save(0, 0, 637, 454);
            wait_ticks(sh.click_delay);
        }
    }
}

const BookingDialog& booking_dialog(Dialog dialog) {
    switch (dialog) {
        case Dialog::withdrawal: return withdrawal_dialog;
        case Dialog::expense: return expense_dialog;
        case Dialog::other_income: return other_income_dialog;
        case Dialog::dividend: return dividend_dialog;
        case Dialog::credit_interest: return credit_interest_dialog;
        case Dialog::debit_interest: return debit_interest_dialog;
        case Dialog::open_credit: return open_credit_dialog;
        case Dialog::open_debit: return open_debit_dialog;
        default: return deposit_dialog;
    }
}

// The chain of dialogs from the kind selection of one direction back to the
// accounts screen.
void run_bookings(Direction direction) {
    Dialog next = direction == Direction::in ? Dialog::choose_in : Dialog::choose_out;
    while (next != Dialog::accounts) {
        switch (next) {
            case Dialog::choose_in: next = run_choice_screen(choose_in_screen); break;
            case Dialog::choose_out: next = run_choice_screen(choose_out_screen); break;
            case Dialog::choose_income: next = run_choice_screen(choose_income_screen); break;
            default: next = run_booking_dialog(booking_dialog(next)); break;
        }
    }
}

// ---------------------------------------------------------------------------
// Accounts screen handlers, one per click region

void after_change() {
    recompute_balances();
    draw_account_values();
    screen_save(0, 0, 637, 454);
    wait_ticks(shell().click_delay);
}

void on_restore() {
    press(restore_button());
    restore_visit();
    after_change();
    draw(restore_button());
    screen_save(0, 0, 637, 454);
}

void on_booking(Direction direction) {
    // The dialogs bring their own selectors; the screen keeps its step size.
    const int32_t step = step_selector().step_size;
    screen_end();
    run_bookings(direction);
    step_selector().step_size = step;
    screen_begin();
    draw_accounts_screen();
    screen_ready(0, 0, 637, 454);
}

void on_transfer(const TransferBox& t) {
    AccountVisit& v = account_visit();
    v.*t.value = step_field(v.*t.value, 0, transfer_high(t.limit));
    v.*t.partner = 0;
    after_change();
}

void on_rate(const RateRow& r) {
    const ShellState& sh = shell();
    const int16_t step = sh.mouse_x < rate_whole_part_right ? rate_coarse_step : rate_fine_step;
    int16_t& rate = fund().*r.rate;
    rate = stepped(rate, int64_t{sh.step_direction} * step, 0, max_interest_rate);
    after_change();
}

// One click on the accounts screen; true when it was OK and the screen ends.
bool on_accounts_click() {
    if (clicked(ok_button())) {
        press(ok_button());
        commit_visit();
        return true;
    }
    if (clicked(restore_button())) {
        on_restore();
        return false;
    }
    if (step_selector_clicked(StepKind::wide)) {
        pick_step(StepKind::wide);
        screen_save(0, 0, 637, 454);
        return false;
    }
    for (const BookingBox& b : booking_boxes) {
        if (clicked(booking_left, b.top, booking_right, b.bottom)) {
            on_booking(b.direction);
            return false;
        }
    }
    for (const TransferBox& t : transfer_boxes) {
        if (clicked(t.left, t.top, t.right, t.bottom)) {
            on_transfer(t);
            return false;
        }
    }
    for (const RateRow& r : rate_rows) {
        if (clicked(rate_left, r.top, rate_right, r.bottom)) {
            on_rate(r);
            return false;
        }
    }
    return false;
}

}  // namespace

void show_accounts() {
    open_visit();
    step_selector().step_size = opening_step;
    screen_begin();
    draw_accounts_screen();
    screen_ready(0, 0, 637, 454);
    do {
        screen_wait_click();
    } while (!on_accounts_click());
    shell().step_outcome = StepOutcome::go_on;
    set_pointer(Pointer::hourglass);
    screen_end();
}
