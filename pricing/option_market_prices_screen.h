// The option market price screen: market prices of up to four calls and four
// puts, entered on the order rows of set 0, from which the implied OPN search
// derives a new call OPN and put OPN.
#pragma once

#include "ui/screen.h"

// The screen's "OK und weiter".
constexpr Rect market_prices_ok_rect{10, 375, 135, 400};

// Shows the screen with four call rows and four put rows proposed around the
// lead price; on "OK und weiter" runs implied_opn over the rows, empties them
// and leaves shell().step_outcome at go_on, so that the daily sequence shows
// the base data screen again. The order-type texts read "Call" and "Put"
// while the screen is open and are put back when it ends.
void option_price_screen();
