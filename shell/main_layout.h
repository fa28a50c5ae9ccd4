// Where the parts of the main screen lie: the mode buttons, the "R u n" key,
// the order rows and the two panels. The main screen draws and hit-tests
// them from here, and the evaluation redraws a button it switches off.
#pragma once

#include "evaluation/order_rows.h"
#include "shell/screen.h"

// The mode buttons, stacked between x 199 and 244.
constexpr Button auto_button{{199, 225, 244, 250}, "Auto"};
constexpr Button graph_button{{199, 250, 244, 275}, "Graph"};
constexpr Button unlimited_button{{199, 275, 244, 300}, "Unl."};
constexpr Button iso_button{{199, 300, 244, 325}, "Iso."};
constexpr Button info1_button{{199, 325, 244, 350}, "Info 1"};
constexpr Button info2_button{{199, 350, 244, 375}, "Info 2"};
constexpr Button help_button{{199, 375, 244, 400}, "Hilfe"};
constexpr Button fast_button{{199, 400, 244, 425}, "Fast"};

// The key that starts a Run.
constexpr Rect run_box{250, 225, 313, 266};
constexpr Rect run_button_rect = run_box;
constexpr Button run_key{run_box, "R u n"};

// The order rows: row r at y order_row_y(r) = order_row_top + r x
// order_row_height (evaluation/order_rows.h), a click band of that height.

// Top left corners of the two panels.
constexpr int left_panel_x = 0, left_panel_y = 0;
constexpr int right_panel_x = 321, right_panel_y = 0;
