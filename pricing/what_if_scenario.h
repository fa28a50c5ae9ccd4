// The scenario behind the what-if panel: the inputs of the warrant valuation
// that the panel changes, the two snapshots of them (the real values when the
// scenario began, and the values last applied), and what "OK, Rechnen" and
// "Orginalwerte restaurieren" do to them, apart from any drawing.
#pragma once

#include <array>
#include <cstdint>

#include "fund/fund_record.h"

// Ranges of the panel's fields. A value that lies beyond them already (an OPN
// found by the warrant search, a market rate set on the price screen) is never
// moved against the click: a click only clamps in its own direction.
constexpr int32_t what_if_max_opn = 100;
constexpr double what_if_min_ratio = 0.01;     // percent of the lead value's price
constexpr double what_if_max_ratio = 9999.0;
constexpr int16_t what_if_max_weeks = 520;     // expiry shortening and time target
constexpr int32_t what_if_min_rate = 10;       // market rate, tenths of a percent
constexpr int32_t what_if_max_rate = 400;

// The live values that the warrant valuation and the evaluation read.
struct WhatIfInputs {
    SlotTable<int32_t> warrant_opn{};     // slots 2, 3, 4, 6, 8: warrant OPN, whole percent
    SlotTable<double> price_factor{};     // slots 5, 7: lead price / reference price
    int16_t expiry_shortening = 0;        // weeks taken off every warrant's life
    int32_t market_rate = 0;              // tenths of a percent
    uint8_t iso_curve_display = 0;        // 1 gross, 0 net
    int16_t time_target = 0;              // weeks
};

// The save area of the scenario; working state of the open fund, never saved.
struct WhatIfState {
    WhatIfInputs base;            // the real values, taken when the panel opens with what-if mode off
    WhatIfInputs last_applied;    // taken when the panel opens and when "OK, Rechnen" finishes
    // The real valuation of slots 2..8 at the moment the base was taken, put
    // back when the scenario ends.
    SlotTable<double> base_target_value{};
    std::array<std::array<int32_t, strike_slots>, slot_count> base_grid_value{};
};
WhatIfState& what_if_state();
void reset_what_if_state();

// The live inputs, read from and written to the fund record and the warrant state.
WhatIfInputs live_what_if_inputs();
void set_live_what_if_inputs(const WhatIfInputs& inputs);

// The reference value's price in percent of the lead value's: 100 / factor
// (0 for a factor of 0).
double price_ratio_of(double price_factor);

// Equal as the panel shows them: price ratios rounded to two decimals, every
// other input exactly.
bool same_what_if_inputs(const WhatIfInputs& a, const WhatIfInputs& b);

// Snapshots: the base from the stored preferences (shortening [7], time
// target [5], iso-curve display [4]) and the live rate, OPNs and factors, with
// the real target and grid values copied aside; the last applied from the
// live values.
void take_what_if_base();
void take_what_if_last_applied();

// Opening the panel: the base when what-if mode is off, then the last applied.
void open_what_if_scenario();
// "Orginalwerte restaurieren": every live input from the base.
void restore_what_if_base();
// "OK, Rechnen": with every input at its base, what-if mode off and the real
// target and grid values back; otherwise what-if mode on, the changed inputs'
// slots marked for revaluation, and the warrants valued again. The last
// applied snapshot is taken in both cases.
void apply_what_if();

// While one of these lives and a scenario is applied, the live inputs hold
// the real values (the base); when it ends, the scenario's last applied
// values are live again. For what must never show or keep a scenario: the
// actual-values panel and the saved fund file (the market rate is stored).
// Puts into a copy of the fund record the real inputs while a scenario is
// applied, so that the copy holds the fund as it really is.
void put_real_what_if_values(FundRecord& record);

struct RealWhatIfInputs {
    RealWhatIfInputs();
    ~RealWhatIfInputs();
    RealWhatIfInputs(const RealWhatIfInputs&) = delete;
    RealWhatIfInputs& operator=(const RealWhatIfInputs&) = delete;
    bool scenario_applied = false;  // a scenario was live when this began
};
