// The Run's working area, shared by every set it evaluates: the payoff by
// lead price of the fund and of the set in work, the margin interval and the
// running values of the overflow checks. Scratch, not a result: the class
// pass and the curve read it while a set is evaluated.
#pragma once

#include <array>
#include <cstdint>

#include "evaluation/margin.h"
#include "evaluation/set_result.h"

// The working area of the Run, shared by all sets: the fund's payoff and the
// payoff of the set being evaluated, both by lead price 0..12510 (only the
// prices of the strike grid are written and read), the margin interval and
// the overflow checks' values. Started from the fund for every set, so that
// nothing of one set's pass reaches the next.
using PayoffByPrice = std::array<int32_t, curve_cells>;
struct RunScratch {
    PayoffByPrice fund_payoff_by_price{};  // set 0's payoff placed at strike(j), tens of currency units
    PayoffByPrice set_payoff_by_price{};   // the payoff of the set in work, tens of currency units
    MarginInterval interval;               // margin interval around the lead level (index formula)
    // Running values of the overflow checks while a trial's orders are applied
    // (formed in 64 bits so that they can be compared with the 32-bit range).
    int64_t value_at_zero = 0;             // payoff at lead price 0
    int64_t value_at_top = 0;              // payoff at the top strike
    int64_t call_total = 0;                // net written calls
    bool overflow = false;                 // an overflow refusal stopped the pass
};
RunScratch& run_scratch();
