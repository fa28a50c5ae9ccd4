// The least code that does the Run's work on an index fund under the
// universal margin formula: the fund's classes merged with a trial's rows,
// the margin terms, the payoff at expiry on the whole grid to its top with
// the securities, the best result, the result at today's lead price and the
// profit zone. Plain C++ over the fund's data, beside which the benchmark
// holds evaluate_all; it calls nothing of the program.
#pragma once

#include <array>
#include <cstdint>

struct KernelSet {
    bool evaluated = false;
    int32_t margin = 0;
    int32_t best_result = 0;
    double result_at_price = 0.0;
    int16_t zone_low = 0, zone_high = 0;
};
using KernelSets = std::array<KernelSet, 4>;

// Set 0 and every trial with a counted row, from the fund record and the
// trials' rows (no security trades, the lead price on the tenths, no target
// control, fees of one percentage for every bracket).
void run_kernel(KernelSets& out);
