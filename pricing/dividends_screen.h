// The dividends screen: the expected annual dividend of the lead value (slot
// 1), Ref1 (slot 5) and Ref2 (slot 7), which the warrant valuation turns into
// dividend yields and the price screen shows.
#pragma once

#include <cstdint>

#include "ui/screen.h"

// The screen's "OK und weiter".
constexpr Rect dividends_ok_rect{310, 375, 510, 400};

// One click on a dividend (tenths of a price unit): the whole part by the
// step size in whole units (step x 10 tenths), or the tenths by one, in the
// click's direction; held within 0..30000 (0.0 to 3000.0).
int16_t stepped_dividend(int16_t dividend, bool whole_part);

// Shows and edits the three dividends; ends on "OK und weiter".
void dividend_screen();
