// The figures that sum up a set's financial state: the horizon over which its
// written options run, the cover against the margin, the fund's value today
// and at the horizon, the cover ratio, the securities share and the target
// amount the options must earn (a negative one moves the profit zone).
#pragma once

#include <cstdint>

#include "evaluation/set_result.h"

// For a set, after its result curve and the interest and
// target computation: cover, completed horizon, present and end value, margin
// shown, cover ratio (0..99999), securities share, target amount (target_zone
// for a negative one), and the set's copies of what the target panel shows.
void compute_fund_figures(int set);
