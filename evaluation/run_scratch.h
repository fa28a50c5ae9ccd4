// The Run's working area, shared by every set it evaluates: the payoff by
// lead price of the fund and of the set in work, the set's positions while its
// orders go in, the margin interval and the running values of the overflow
// checks. Scratch, not a result: the class pass and the curve read it.
#pragma once

#include <array>
#include <cstdint>

#include "evaluation/margin.h"
#include "evaluation/set_result.h"

// The working area of the Run, shared by all sets: the fund's payoff and the
// payoff of the set being evaluated, both by lead price 0..12510 (only the
// prices of the strike grid are written and read), the set's positions while
// its orders go in, the margin interval and the overflow checks' values.
// Reset from the fund after every trial evaluation, so that only the fund's
// payoff, kept in the fund record, survives a Run.
using PayoffByPrice = std::array<int32_t, curve_cells>;
struct RunScratch {
    PayoffByPrice fund_payoff_by_price{};  // set 0's payoff placed at strike(j), tens of currency units
    PayoffByPrice set_payoff_by_price{};   // the current set's payoff, tens of currency units
    // The current set's positions and exposure while its orders are applied;
    // the set's result gets them once all orders are in.
    SeriesTable<int16_t> call_count{};
    SeriesTable<int16_t> put_count{};
    std::array<int32_t, month_columns> exposure_by_month{};  // months 1..12, tens of currency units
    MarginInterval interval;               // margin interval around the lead level (index formula)
    // Running values of the overflow checks while a trial's orders are applied
    // (formed in 64 bits so that they can be compared with the 32-bit range).
    int64_t value_at_zero = 0;             // payoff at lead price 0
    int64_t value_at_top = 0;              // payoff at the top strike
    int64_t call_total = 0;                // net written calls
};
RunScratch& run_scratch();
