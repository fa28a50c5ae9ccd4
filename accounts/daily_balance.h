// The daily balance ("Tagesbilanz"): the fund as a balance sheet of today,
// assets on the left, equity and liabilities on the right, both sides with
// the same total; on screen with its OK button, and in a print variant that
// the printed fund report puts on its page.
#pragma once

#include <cstdint>

#include "ui/screen.h"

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

// The screen: draws the balance, waits for "OK und weiter" and returns.
// Nothing in the fund changes.
void show_daily_balance();

// The print variant, drawn with its top left corner at (x, y) of the current
// target (the report draws it off-screen at (0, 0)): white background, black
// texts, the day's transaction amount, the OPNs and the market rate, a line
// of raw stored values, no button. The report takes the rectangle
// daily_balance_print_area (moved by x, y) as its picture.
void draw_daily_balance(int x, int y);
constexpr Rect daily_balance_print_area{10, 25, 627, 425};
