// The cycle screen: the screen that chooses the fund's quarterly expiry cycle.
// The calendar it marks is in fund/expiry_calendar.h.
#pragma once

#include "fund/expiry_calendar.h"
#include "ui/screen.h"

// The screen's "OK und weiter".
constexpr Rect expiry_cycle_ok_rect{350, 375, 570, 400};

// The cycle screen: three choice boxes and "OK und weiter", which marks the
// cycle months and goes on. A fund without a cycle is shown cycle 1 chosen.
void choose_expiry_cycle();
