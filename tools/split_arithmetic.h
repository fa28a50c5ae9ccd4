// The arithmetic of a stock split apart from its screen: the ratio, every
// held option class restated (count, strike, price, marks), the new holdings,
// prices, dividend and payoff, every reason that refuses the split, and the
// change of the fund record once the user has confirmed it.
#pragma once

#include <array>
#include <cstdint>

#include "fund/fund_record.h"

// Old shares to new shares; both start at 1 and 2 each time the split screen
// opens. split_old lies in 1..999, split_new in 1..100.
struct SplitRatio {
    int16_t split_old = 1;
    int16_t split_new = 2;
};
constexpr int16_t max_split_old = 999;
constexpr int16_t max_split_new = 100;

// Why one class, or the split as a whole, cannot be restated.
enum class SplitRefusal : uint8_t {
    none,
    strike_off_grid,    // the new strike is not on the strike grid ("? Basiskurs ?")
    count_too_large,    // the new count exceeds 9999 in magnitude ("? Anzahl ?")
    count_zero,         // the new count truncates to 0: the class would vanish
    strike_taken,       // an earlier class of the same kind and month lands on the same new strike
    price_too_high,     // the new price exceeds what an order row accepts (9999)
    lead_price_too_high,// the new lead price lies above the highest strike (the price screen's limit)
    quantity_too_large, // a holding times the ratio leaves the 32-bit range
    dividend_too_high,  // the new expected dividend exceeds its stored range
    payoff_overflow,    // the restated payoff fails the Run's overflow checks
};

// The new count n x split_new / split_old and the new strike code
// K x split_old / split_new, formed in 64 bits with the product first and
// truncated towards zero (25 x 23 / 5 gives 115, never 114).
constexpr int64_t split_count(int64_t count, const SplitRatio& r) { return count * r.split_new / r.split_old; }
constexpr int64_t split_strike_code(int64_t code, const SplitRatio& r) { return code * r.split_old / r.split_new; }

// An option price as the per-series tables hold it.
struct SeriesPrice {
    int32_t whole = 0;     // whole part
    int16_t fraction = 0;  // tenths digit 0..9, or in fraction mode a tick 0..n
};

// The price p x split_old / split_new of a price given by its parts, under the
// market's fraction mode and tick values. Tenths round half up; ticks round
// the remainder up to the next tick. Either rounding that reaches a whole unit
// carries into the whole part (9.96 becomes 10 and 0).
SeriesPrice split_price(SeriesPrice old_price, const SplitRatio& r, uint8_t fraction_mode,
                        const std::array<double, 17>& fraction_value);

// One held class, before and after.
struct SplitClass {
    OptionClass old_class;           // as its class text reads
    int old_position = 0;            // strike position of the old strike
    SeriesPrice old_price;
    int64_t new_count = 0;           // n' (meaningful when refusal is none, count_too_large or count_zero)
    int new_position = 0;            // j', 0 when the new strike is off the grid
    SeriesPrice new_price;
    SplitRefusal refusal = SplitRefusal::none;
};

// Everything the preview shows and the split writes.
struct SplitPlan {
    SplitRatio ratio;
    int call_rows = 0, put_rows = 0;                      // classes 1..rows of set 0
    std::array<SplitClass, class_slots> calls{}, puts{};  // rows 1..call_rows / put_rows
    // The new per-series tables; month markers (0, m) set where a month holds a class.
    SeriesTable<int16_t> calls_held{}, puts_held{};
    SeriesTable<int16_t> call_whole{}, call_fraction{}, put_whole{}, put_fraction{};
    SeriesTable<uint8_t> call_theoretical{}, put_theoretical{}, call_parity{}, put_parity{};
    std::array<int32_t, strike_slots> payoff{};           // the new fund payoff by strike position
    int64_t old_shares = 0, new_shares = 0;               // slot 1 of set 0
    SlotTable<int64_t> new_quantity{};                    // warrant slots 2..4
    double new_lead_price = 0.0;                          // slot 0 and the lead price for options
    double new_share_price = 0.0;                         // slot 1
    SlotTable<double> new_warrant_price{}, new_warrant_strike{};  // slots 2..4
    int32_t new_dividend = 0;                             // expected_dividend[1]
    SplitRefusal fund_refusal = SplitRefusal::none;       // the first refusal that concerns no single class
    bool failed = false;                                  // any refusal at all: nothing may change
};

// Works out the split of the open fund (set 0's class lists, per-series
// tables, holdings and prices) without changing anything.
SplitPlan plan_split(const SplitRatio& ratio);

// Carries out a plan that did not fail: payoff, holdings, per-series tables
// with their marks, prices, warrant strikes, dividend, and set 0's class lists
// written afresh from the new classes.
void perform_split(const SplitPlan& plan);
