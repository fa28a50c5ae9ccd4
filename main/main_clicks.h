// The main screen's click regions: which region a click hits, in which order
// they are tested, the pause after each, and the actions of the screen's own
// buttons (the modes, the set-number steppers, iso mode, the graph, the info
// panels and the price table popup).
#pragma once

#include <cstdint>

#include "fund/fund_record.h"

// Where a click on the main screen lands, as the regions are tested.
enum class MainRegion : uint8_t {
    none,
    order_count, order_kind, order_strike, order_month, order_price_whole, order_price_fraction,
    security_trade, security_trade_kind,   // slots 1..8 below the order rows
    order_area_other,                      // below the order rows, beside the slots
    auto_button, unlimited_button, iso_button, help_button, graph_button, info1_button, info2_button,
    fast_button,
    run_key,
    price_column,                          // opens or scrolls the price table
    step_selector,
    graph_zoom_up, graph_zoom_down, graph_shift_left, graph_shift_right,
    comparison_up, comparison_down, edited_up, edited_down,
    bar,                                   // the bar under the panels, off the steppers
};

// The region a click at (x, y) hits. With graph_on the graph controls are
// tested. A click in the price column that also lies in the bar under the
// panels reaches the bar as well (see price_column_reaches_bar).
MainRegion main_region_at(int x, int y, bool graph_on);
// The order row 0..7 of a click in the order rows, and the security slot 1..8
// of a click below them.
int order_row_at(int y);
int security_slot_at(int x, int y);
// A click in the price column at this y goes on to the bar's test as well.
bool price_column_reaches_bar(int y);

// Reads the buttons; with none down does nothing. Otherwise notes the click
// direction (-1 for the right button alone), closes the price table when the
// click lies outside its column, carries out the region's action, takes the
// region's pause and keeps the main picture current.
void handle_main_click();

// The pause after the last click handled, in click delays (0, 1 or 2).
int last_click_pause();

// The set-number steppers of the two panels, by d = +1 or -1.
void step_comparison_set(int d);
void step_edited_trial(int d);
// "Iso.": on, the fund's holdings, zone base and accounts are put aside and
// replaced by an empty fund's; off, all fourteen come back exactly.
void toggle_iso();
// Puts into a copy of the fund record the values that iso mode has put
// aside while it is on, so that the copy holds the fund as it really is.
void put_iso_real_values(FundRecord& record);
// "Graph": the profit graph over the left panel, or the panel again.
void toggle_graph();
// "Info 1" (which = 1) or "Info 2" (2): the panel over the screen until "OK".
void show_info_panel(int which);
// Closes the price table popup when it is open, putting back what it covered.
void close_price_table();
