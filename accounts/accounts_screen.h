// The accounts screen: balances and interest rates of the credit, working and
// yield accounts, the transfers between them, and the booking dialogs for
// deposits, withdrawals, other income, expenses, dividends and bank interest.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "fund/fund_record.h"
#include "ui/screen.h"

// Bounds of every amount the user enters on the screen and in its dialogs.
constexpr int32_t max_booking = 99999999;
// Interest rates run 0.0 to 100.0 % in tenths of a percent.
constexpr int16_t max_interest_rate = 1000;

// The account fields that the screen shows in whole currency units when the
// market holds money in smaller units (pence): divided by the amount factor
// on entry and multiplied back on OK.
constexpr std::array<int32_t FundRecord::*, 9> converted_account_fields{
    &FundRecord::working_balance, &FundRecord::yield_balance, &FundRecord::credit_balance,
    &FundRecord::tax_credit,      &FundRecord::income_total,  &FundRecord::open_debit_interest,
    &FundRecord::open_credit_interest, &FundRecord::net_deposits, &FundRecord::zone_base};

// The fund's accounts as the screen found them; the restore button brings
// them back, and the balances are recomputed from them after every change.
struct AccountBackup {
    int32_t working_balance = 0;
    int32_t yield_balance = 0;
    int32_t credit_balance = 0;
    int16_t credit_rate = 0;
    int16_t working_credit_rate = 0;
    int16_t working_debit_rate = 0;
    int16_t yield_rate = 0;
    int32_t tax_credit = 0;
    int32_t income_total = 0;
    int32_t open_debit_interest = 0;
    int32_t open_credit_interest = 0;
    std::string last_credit_interest_date;
    std::string last_debit_interest_date;
};

// The working values of one visit to the screen, from its opening to its OK.
// Amounts are positive (the kind of booking gives the direction) and in the
// units the screen shows.
struct AccountVisit {
    AccountBackup backup;
    int32_t transfer_draw_credit = 0;       // credit account -> working account
    int32_t transfer_repay_credit = 0;      // working account -> credit account, at most the debt at entry
    int32_t transfer_to_yield = 0;          // working account -> yield account
    int32_t transfer_from_yield = 0;        // yield account -> working account, at most its balance at entry
    int32_t deposit_amount = 0;             // paid in by the investor
    int32_t withdrawal_amount = 0;          // paid out to the investor
    int32_t extra_income = 0;               // extraordinary returns, refunds of fees; no interest
    int32_t expense_amount = 0;             // costs and fees; no credit interest
    int32_t dividend_cash = 0;              // dividends received in cash
    int32_t dividend_tax_credit = 0;        // the tax credit that comes with them
    int32_t credit_interest_booked = 0;     // credit interest the bank paid in
    int32_t interest_tax_credit = 0;        // the tax credit that comes with it
    int32_t debit_interest_booked = 0;      // debit interest the bank charged
    int32_t remaining_debit_interest = 0;   // open debit interest after the visit, -99,999,999..0
    int32_t remaining_credit_interest = 0;  // open credit interest after the visit, 0..99,999,999
    // What the division by the amount factor dropped from each converted
    // field, so that OK gives back an unchanged field exactly.
    std::array<int32_t, converted_account_fields.size()> dropped{};
    // Set when the interest booked covers the whole open sum, dropped part
    // included: OK then leaves nothing open instead of giving those pence back.
    bool debit_rest_cleared = false;
    bool credit_rest_cleared = false;
};
AccountVisit& account_visit();

// "Irrtum, alte Werte restaurieren !" and "OK und weiter" of the accounts screen.
constexpr Rect accounts_restore_rect{115, 410, 340, 435};
constexpr Rect accounts_ok_rect{510, 375, 630, 400};
// The "Ja" buttons of the dialogs' up to three answers; each answer's band
// runs over the height of its button.
constexpr std::array<Rect, 3> accounts_yes_rects{{{450, 105, 550, 130}, {450, 172, 550, 197}, {450, 240, 550, 265}}};
// Buttons at the foot of every dialog.
constexpr Rect accounts_back_rect{25, 400, 205, 425};
constexpr Rect accounts_dialog_ok_rect{245, 400, 415, 425};

// The whole screen with its dialogs. Called by the setup of a new fund, the
// setup overview and the main menu; returns after "OK und weiter" (the only
// way out) with the step outcome "go on". The balances change live while the
// screen is open; OK makes the net deposits, the zone base and the open
// interest final and, in pence markets, turns every converted field back into
// pence with the dropped pence added again.
void show_accounts();
