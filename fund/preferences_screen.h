// The preferences screen: the fund's standard settings (locked mode, yield
// target, dividends, time target, additional yield, iso-curves, warrant
// lifetime shortening and its coupling, print size), stored with the fund.
#pragma once

#include <cstdint>

#include "ui/screen.h"

// The screen's "OK und weiter".
constexpr Rect preferences_ok_rect{390, 410, 540, 435};

// Shows the screen and returns after "OK und weiter"; then the working copies
// equal the stored values, and the additional yield is 0 if the yield-target
// control is off. Changes take effect in the stored values at once.
void preferences_screen();

// One click at the noted mouse position with the noted step direction on the
// answer boxes: changes the stored values and couples [7] to [5] when [8] is
// on. Returns nothing; the screen redraws all boxes afterwards.
void apply_preferences_click(int x, int y, int direction);

// Bounds of the numeric rows.
constexpr int16_t max_weeks = 520;
constexpr int16_t min_print_size = 100, max_print_size = 1000;
// A print size the report cannot use (0 or less, or one outside 100 to 1000
// in a loaded file) prints, and is stored, as this.
constexpr int16_t fallback_print_size = 400;
constexpr int16_t max_surplus_yield = 999;
