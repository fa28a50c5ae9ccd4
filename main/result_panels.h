// The result panels of the main screen drawn from the stored texts of their
// sets: the comparison set on the left, the edited trial on the right.
#pragma once

#include <cstdint>

#include "evaluation/panel_texts.h"
#include "evaluation/position_tables.h"

// The panel a table is drawn in: the comparison set on the left, the edited
// trial on the right.
enum class Panel : uint8_t { left, right };
void draw_position_tables(Panel panel);

// The ladder, zone, best result, black box, figures and holdings of the
// panel's set (the comparison set on the left, the edited trial on the right)
// from its stored texts.
void draw_panel_figures(Panel panel);

// A whole panel: the left one first fills its lower corner white, then the
// Calls and Puts tables and the figures.
void draw_panel(Panel panel);
