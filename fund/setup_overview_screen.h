// The setup overview, last screen of a new fund's setup: date, lead price and
// dividend, the three accounts, and fees, margin and preferences as terms that
// open their screens. "OK, speichern !" fixes the start of the fund.
#pragma once

#include <cstdint>

// Runs until one of its two buttons is clicked; leaves the start mode at
// existing_fund after "OK, speichern !" and at restart after "Alles falsch,
// Neustart !". `after_day_prices`, when given, runs each time the day's
// prices were entered again from the overview (the program has the main
// screen draw its layout anew, as it shows those prices).
void setup_overview(void (*after_day_prices)() = nullptr);

// The fund start: today's date as start and interest dates, the sum of the
// accounts as start amount, the starting zone base from the additional yield,
// tax credit and deposit balance cleared.
void start_fund();

// Minus one sixth of a year's additional yield (tenths of a percent) on the
// start amount, cut towards zero; 0 without an additional yield.
constexpr int32_t starting_zone_base(int32_t start_amount, int16_t surplus_yield) {
    if (surplus_yield <= 0) return 0;
    return int32_t(int64_t(start_amount) * -1 * surplus_yield / 6000);
}
