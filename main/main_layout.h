// Where the parts of the main screen lie: the mode buttons, the "R u n" key,
// the order rows and the two panels. The main screen draws and hit-tests
// them from here, and the evaluation redraws a button it switches off.
#pragma once

#include "fund/order_rows.h"
#include "ui/screen.h"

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

// ---------------------------------------------------------------------------
// The pictures the main screen keeps of itself: the empty layout in three
// parts, and the whole screen as last drawn. Edges included.

constexpr Rect layout_left_area{0, 0, 320, 435};
constexpr Rect layout_top_right_area{321, 0, 637, 219};
constexpr Rect layout_bottom_right_area{321, 220, 637, 435};
constexpr Rect main_picture_area{0, 0, 637, 454};

// The black outline of the screen, and the left part grabbed after a set
// change while the graph covers the panel.
constexpr Rect main_outline{0, 0, 637, 434};
constexpr Rect left_below_graph_area{0, 200, 320, 435};

// The price table popup between the panels: what it covers, the white it
// opens with, and the column (edges included) in which a click keeps it open.
constexpr Rect popup_area{321, 0, 637, 219};
constexpr Rect popup_fill{322, 1, 423, 217};
constexpr int popup_column_left = 321, popup_column_right = 424, popup_column_bottom = 219;

// The set numbers, drawn yellow on grey, and the plus and minus boxes beside
// them (white, framed with a 2-pixel pen).
constexpr int left_set_number_x = 162, right_set_number_x = 586, set_number_y = 201;
constexpr Rect comparison_plus_box{136, 201, 155, 219};
constexpr Rect comparison_minus_box{176, 201, 195, 219};
constexpr Rect edited_plus_box{561, 201, 580, 219};
constexpr Rect edited_minus_box{601, 201, 620, 219};

// The narrow step selector of the main screen and the column in which a
// click picks a step.
constexpr int main_selector_x = 250, main_selector_y = 271;
constexpr Rect main_selector_column{256, 271, 305, 475};

// The bar under the panels (200 < y < 220): the set-number steppers, and the
// graph's four controls while the graph is shown.
constexpr int bar_top = 200, bar_bottom = 220;
constexpr Rect graph_zoom_up{216, bar_top, 243, bar_bottom};
constexpr Rect graph_zoom_down{242, bar_top, 268, bar_bottom};
constexpr Rect graph_shift_left{267, bar_top, 293, bar_bottom};
constexpr Rect graph_shift_right{292, bar_top, 319, bar_bottom};
constexpr Rect graph_controls{216, bar_top, 319, bar_bottom};

// The price column between the panels, where a click opens or scrolls the table.
constexpr Rect price_column{320, 0, 424, 219};

// The order area: eight order rows of 17 pixels from y 230, then the
// security slots 1..4 (left) and 5..8 (right), down to the outline.
constexpr int order_area_left = 320, order_area_top = 229, order_area_bottom = 435;
constexpr int order_rows_bottom = 366;       // last row of the order rows
constexpr int order_band = 17;
constexpr int order_count_right = 375;       // x < 375: count
constexpr int order_kind_right = 460;        // 375..459: kind
constexpr int order_strike_right = 522;      // 460..521: strike
constexpr int order_month_right = 560;       // 522..559: month; 560..639 price
constexpr int order_price_whole_last = 596;  // x <= 596: whole part of the price
constexpr int left_slots_right = 400;        // x < 400: slots 1..4
constexpr int right_slots_left = 479, right_slots_last = 558;  // slots 5..8
constexpr int left_trade_kind_first = 367, right_trade_kind_first = 523;  // the kind column of a slot row

// The information panels of "Info 1" and "Info 2", and their "OK".
constexpr Rect info1_panel{20, 20, 350, 432};
constexpr Rect info2_panel{20, 204, 330, 432};
constexpr Button info_panel_ok{{260, 396, 320, 421}, "OK"};
