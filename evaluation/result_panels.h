// The result panels of the main screen: the price ladder around the profit
// zone with the results at its prices, and the block of fund figures and
// holdings, as texts built once per evaluated set and drawn from them.
#pragma once

#include "evaluation/position_tables.h"
#include "evaluation/set_result.h"

// The panel texts of a set, from its curve, zone and figures; the last step
// of the set's evaluation.
void build_panel_texts(int set);

// The ladder, zone, best result, black box, figures and holdings of the
// panel's set (the comparison set on the left, the edited trial on the right)
// from its stored texts.
void draw_panel_figures(Panel panel);

// A whole panel: the left one first fills its lower corner white, then the
// Calls and Puts tables and the figures.
void draw_panel(Panel panel);
