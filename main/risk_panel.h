// The risk panel over the main screen ("Risiko" in the "Arbeiten" menu): the
// risk figures of set 0 and of the edited trial side by side, drawn like the
// information panels in a grey frame on white, closed by its "OK".
#pragma once

#include <array>
#include <string>

#include "evaluation/risk_figures.h"
#include "ui/screen.h"

// Rows of the panel, top to bottom.
constexpr int risk_panel_rows = 12;

// The value texts of one set's column, each fitted to its column (fewer
// decimals first, then stars), in the order of the rows.
std::array<std::string, risk_panel_rows> risk_panel_values(const RiskFigures& risk);

// The one line of the printed report for a set: its Greeks and its
// probability of profit, with fewer decimals until it is at most `room`
// pixels wide in the font selected.
std::string risk_report_line(int set, int room);

// Shows the panel for set 0 and the edited trial (a trial without entries
// shows its column empty) until its "OK" is clicked, then puts the main
// screen back.
constexpr Button risk_ok{{290, 396, 350, 421}, "OK"};
void show_risk_panel();
