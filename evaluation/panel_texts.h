// The texts of the result panels: the price ladder around the profit zone
// with the results at its prices, and the block of fund figures and
// holdings, built once per evaluated set; the main screen draws them
// (main/result_panels).
#pragma once

#include "evaluation/set_result.h"

// The panel texts of a set, from its curve, zone and figures; the last step
// of the set's evaluation.
void build_panel_texts(int set);
