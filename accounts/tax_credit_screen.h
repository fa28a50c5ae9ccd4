// Tax credit conversion ("Steuerguthaben"): the part of the accumulated tax
// credit that the tax office has paid out moves into the working account and
// counts as income.
#pragma once

#include <cstdint>

#include "ui/screen.h"

// The amount to convert after one click on the plus (direction +1) or minus
// box (-1): the step counts in shown currency units, so it is multiplied by
// the amount factor; the result stays between 0 and max(0, tax credit).
int32_t stepped_conversion(int32_t amount, int direction, int32_t step_size, int16_t amount_factor,
                           int32_t tax_credit);

// The screen; returns after "OK und weiter" (the only way out), having moved
// the chosen amount from the tax credit to the working account and the
// income total. An amount of 0 changes nothing.
constexpr Rect tax_credit_plus_box{280, 140, 310, 170};
constexpr Rect tax_credit_minus_box{340, 140, 370, 170};
constexpr Rect tax_credit_ok_rect{70, 375, 290, 400};   // "OK und weiter"
void tax_credit_screen();
