// The sums of the daily balance: the fund as a balance sheet of today, with
// its total, its debt and its equity, from the fund record and set 0's open
// option balance. The screen and the print variant draw them
// (accounts/daily_balance_screen).
#pragma once

#include <cstdint>

// The three sums of the sheet, in stored money units.
struct BalanceSheet {
    int32_t total = 0;    // every asset: securities, net bought options, yield account, a positive
                          // working account, tax credit, accrued credit interest
    int32_t debt = 0;     // credit account and overdraft, 0 or positive
    int32_t equity = 0;   // total - debt - accrued debit interest - net written options
};
// From the fund record and set 0's open option balance (positive: net
// written, a liability; negative: net bought, an asset).
BalanceSheet compute_balance_sheet(int32_t open_option_balance);
