// The figures that sum up a set's financial state: the horizon over which its
// written options run, the cover against the margin, the fund's value today
// and at the horizon, the cover ratio, the securities share and the target
// amount the options must earn (a negative one moves the profit zone).
#pragma once

#include <array>
#include <cstdint>

#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"

// Working values of the set evaluated last (the set's own copies live in its
// FundFigures).
struct HorizonWork {
    // Exposure of the month each month slot 1..21 stands for (m, or m + 12 for
    // next year's months), tens of currency units.
    std::array<int32_t, month_slot_count> exposure_by_slot{};
};
HorizonWork& horizon_work();

// The horizon weighting of the current set: total exposure (kept in currency
// units), exposure by month slot and the exposure-weighted weeks from the
// evaluation week to the expiry weeks of the written options, into the set's
// figures. The first step of build_result_curve.
void weigh_horizon();

// For run_state().current_set, after its result curve and the interest and
// target computation: cover, completed horizon, present and end value, margin
// shown, cover ratio (0..99999), securities share, target amount (target_zone
// for a negative one), and the set's copies of what the target panel shows.
void compute_fund_figures();
