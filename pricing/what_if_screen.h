// The what-if panel ("Was-wäre-wenn"): the user tries other warrant OPNs,
// reference price ratios, a shorter warrant life, another market rate, the
// iso-curve display and a time target without touching the real data; and the
// two information panels the main screen shows: the real values and the
// yield target figures of the shown trial.
#pragma once

#include <array>
#include <string>

#include "ui/screen.h"

// The panel over the main screen: fields, "Orginalwerte restaurieren" and
// "OK, Rechnen" (which applies the scenario through what-if mode and values
// the warrants again). Ends with the panel closed and the screen put back;
// the caller runs the edited trial again. The right column's fields step
// coarsely left of x 520 and finely right of it.
constexpr Rect what_if_shortening_field{440, 103, 600, 123};
constexpr Rect what_if_rate_field{440, 153, 600, 173};
constexpr Rect what_if_gross_box{440, 203, 519, 223};
constexpr Rect what_if_net_box{521, 203, 599, 223};
constexpr Rect what_if_target_field{440, 245, 600, 265};
constexpr Rect what_if_apply_rect{440, 335, 608, 360};     // "OK, Rechnen"
constexpr Rect what_if_restore_rect{350, 385, 608, 410};   // "Orginalwerte restaurieren"
void what_if_panel();

// The real, measured values (never the scenario): date, dividend yield, the
// traded OPNs, the warrant shortening, each active warrant and reference
// value. Drawn from (25, 26) down into the frame that the caller has drawn
// ("Info 1" on the main screen, the left part of the what-if panel).
void actual_values_panel();

// The yield target figures of the trial shown in the right panel, thirteen
// lines at x 25 from y 208 down, into the frame the caller has drawn ("Info 2").
void target_panel();

// The target panel's thirteen values for a set, as the panel writes them
// after its labels: money in whole currency units ten digits wide, the
// horizon, the target yield and the market rate with one decimal.
constexpr int target_panel_lines = 13;
std::array<std::string, target_panel_lines> target_panel_values(int set);
