// The what-if scenario: the live inputs, their two snapshots, and the apply
// and restore steps of the what-if panel.
#include "pricing/what_if_scenario.h"

#include <cmath>

#include "pricing/warrants.h"

namespace {

// Keeps one scenario record beside the live inputs, which are spread over the fund record and the
// warrant state. Opening takes the real values as the base, and applying compares the live inputs
// with the base and with the last applied set to decide which slots value_warrants must value
// again. The base has to be taken while what-if mode is off, because later the live inputs may
// hold scenario values.
WhatIfState scenario;

// A price ratio as the panel shows it: in hundredths of a percent.
int64_t ratio_hundredths(double price_factor) {
    // Rounding to whole hundredths hides floating-point noise from comparisons: a factor of 3.0
    // gives 33.333... percent and so 3333.
    return static_cast<int64_t>(std::llround(price_ratio_of(price_factor) * 100.0));
}

}  // namespace

WhatIfState& what_if_state() { return scenario; }

void reset_what_if_state() { scenario = WhatIfState{}; }

WhatIfInputs live_what_if_inputs() {
    const FundRecord& f = fund();
    const WarrantState& w = warrant_state();
    WhatIfInputs in;
    for (int slot : warrant_slot_numbers) in.warrant_opn[slot] = w.warrant_opn[slot];
    for (int ref : {ref1_slot, ref2_slot}) in.price_factor[ref] = w.price_factor[ref];
    in.expiry_shortening = f.expiry_shortening;
    in.market_rate = f.market_rate;
    in.iso_curve_display = f.iso_curve_display;
    in.time_target = f.time_target;
    return in;
}

void set_live_what_if_inputs(const WhatIfInputs& in) {
    FundRecord& f = fund();
    WarrantState& w = warrant_state();
    // Writes inputs only: no revalue flag is set and nothing is valued here. The factor of a
    // reference's warrant is copied from the reference when that warrant is valued.
    for (int slot : warrant_slot_numbers) w.warrant_opn[slot] = in.warrant_opn[slot];
    for (int ref : {ref1_slot, ref2_slot}) w.price_factor[ref] = in.price_factor[ref];
    f.expiry_shortening = in.expiry_shortening;
    f.market_rate = in.market_rate;
    f.iso_curve_display = in.iso_curve_display;
    f.time_target = in.time_target;
}

double price_ratio_of(double price_factor) { return price_factor > 0.0 ? 100.0 / price_factor : 0.0; }

bool same_what_if_inputs(const WhatIfInputs& a, const WhatIfInputs& b) {
    for (int slot : warrant_slot_numbers)
        if (a.warrant_opn[slot] != b.warrant_opn[slot]) return false;
    for (int ref : {ref1_slot, ref2_slot})
        if (ratio_hundredths(a.price_factor[ref]) != ratio_hundredths(b.price_factor[ref])) return false;
    return a.expiry_shortening == b.expiry_shortening && a.market_rate == b.market_rate &&
           a.iso_curve_display == b.iso_curve_display && a.time_target == b.time_target;
}

void take_what_if_base() {
    const FundRecord& f = fund();
    const WarrantState& w = warrant_state();
    WhatIfInputs base = live_what_if_inputs();
    // These three come from the stored preferences instead of the live fields; the OPNs, market
    // rate and price factors stay as read live.
    base.expiry_shortening = f.preferences[pref::shortening];
    base.time_target = f.preferences[pref::time_target];
    base.iso_curve_display = static_cast<uint8_t>(f.preferences[pref::iso_curves] != 0);
    scenario.base = base;
    for (int slot = 2; slot <= last_slot; ++slot) {
        scenario.base_target_value[slot] = w.target_value[slot];
        scenario.base_grid_value[slot] = w.grid_value[slot];
    }
}

void take_what_if_last_applied() { scenario.last_applied = live_what_if_inputs(); }

void open_what_if_scenario() {
    // With a scenario applied the live inputs are no longer the real ones, so the existing base
    // must survive a reopening.
    if (!warrant_state().what_if_mode) take_what_if_base();
    take_what_if_last_applied();
}

// Target and grid values and the mode flag stay as they are until apply_what_if runs.
void restore_what_if_base() { set_live_what_if_inputs(scenario.base); }

void apply_what_if() {
    WarrantState& w = warrant_state();
    const WhatIfInputs live = live_what_if_inputs();
    if (same_what_if_inputs(live, scenario.base)) {
        // Back to the real valuation: the exact base values (a ratio stepped
        // up and down again may differ in its last bits) and the real warrant values.
        w.what_if_mode = 0;
        set_live_what_if_inputs(scenario.base);
        for (int slot = 2; slot <= last_slot; ++slot) {
            w.target_value[slot] = scenario.base_target_value[slot];
            w.grid_value[slot] = scenario.base_grid_value[slot];
        }
        take_what_if_last_applied();
        return;
    }
    // Must be set before value_warrants, which otherwise would search the OPNs anew and recompute
    // the reference price factors, overwriting the scenario's entries.
    w.what_if_mode = 1;
    const WhatIfInputs& last = scenario.last_applied;
    // Shortening and rate enter the pricing of every warrant, whereas a changed OPN below marks
    // its own slot only. Iso-curve display and time target mark no slot.
    if (live.expiry_shortening != last.expiry_shortening || live.market_rate != last.market_rate)
        for (int slot : warrant_slot_numbers) w.revalue[slot] = 1;
    for (int slot : warrant_slot_numbers)
        if (live.warrant_opn[slot] != last.warrant_opn[slot]) w.revalue[slot] = 1;
    // A reference value's own grid follows its ratio as much as its warrant does.
    for (int ref : {ref1_slot, ref2_slot})
        if (ratio_hundredths(live.price_factor[ref]) != ratio_hundredths(last.price_factor[ref]))
            w.revalue[ref] = w.revalue[ref + 1] = 1;
    // Comes after the comparisons because `last` refers to this very snapshot; taken earlier, no
    // input would count as changed.
    take_what_if_last_applied();
    value_warrants();
}

void put_real_what_if_values(FundRecord& record) {
    // Outside what-if mode the record is left untouched, since its fields are already the real
    // ones.
    if (!warrant_state().what_if_mode) return;
    const WhatIfInputs& real = scenario.base;
    record.expiry_shortening = real.expiry_shortening;
    record.market_rate = real.market_rate;
    record.iso_curve_display = real.iso_curve_display;
    record.time_target = real.time_target;
}

RealWhatIfInputs::RealWhatIfInputs() : scenario_applied(warrant_state().what_if_mode != 0) {
    if (scenario_applied) set_live_what_if_inputs(scenario.base);
}

RealWhatIfInputs::~RealWhatIfInputs() {
    // Tests the flag kept at construction, so values are put back only if the constructor replaced
    // them.
    if (scenario_applied) set_live_what_if_inputs(scenario.last_applied);
}
