// The daily balance ("Tagesbilanz"): the fund as a balance sheet of today,
// assets on the left, equity and liabilities on the right, both sides with
// the same total; on screen with its OK button, and in a print variant that
// the printed fund report puts on its page.
#pragma once

#include <cstdint>

#include "accounts/daily_balance.h"

#include "ui/screen.h"

// The screen: draws the balance, waits for "OK und weiter" and returns.
// Nothing in the fund changes.
constexpr Rect daily_balance_ok_rect{5, 415, 155, 440};
void show_daily_balance();

// The print variant, drawn with its top left corner at (x, y) of the current
// target (the report draws it off-screen at (0, 0)): white background, black
// texts, the day's transaction amount, the OPNs and the market rate, a line
// of raw stored values, no button. The report takes the rectangle
// daily_balance_print_area (moved by x, y) as its picture.
void draw_daily_balance(int x, int y);
constexpr Rect daily_balance_print_area{10, 25, 627, 425};
