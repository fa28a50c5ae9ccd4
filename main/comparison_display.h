// The two displays beside the panels that serve the comparison of two sets:
// the box in the lower left corner listing the comparison trial's orders
// (with its cover ratio and option totals while the graph is shown), and the
// price table popup between the panels with the edited trial's result at
// fifteen lead prices, scrolled by clicks.
#pragma once

// Draws the comparison box (10, 219)-(195, 401) for the comparison set.
void draw_comparison_display();

// Scrolls the price table by the click direction (shell().step_direction)
// and draws its fifteen rows into the popup (322, 1)-(423, 217). The caller
// opens the popup (saves what it covers and fills it white) and closes it.
void draw_price_table();

// The lowest price of the price table in strike units: 0 until the table is
// first shown, then kept for the run of the program.
int price_table_start();
// Forgets the start, so that the next opening starts at today's price again.
void reset_price_table();

// The start after one click: a start of 0 begins at the strike above the
// lead price (5 higher when that is not a multiple of 10), then moves by 10
// in the direction, held to 10..grid_top - 140.
int stepped_price_table_start(int start, int direction, int grid_top);
