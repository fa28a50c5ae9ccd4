// The order rows of the trials and the click operations on one row: its kind,
// strike, month and price, each stepped by a click, with the order price taken
// from the fund's price grid or worked out by the pricing model. The main
// screen's order entry and the option market price screen share them.
#pragma once

#include "evaluation/order_rows.h"

// Sets the default strike position and the position above from the lead
// price for options and the strike grid (run when the lead price, the date or
// the cycle has changed). The default month slot is the expiry calendar's.
void compute_default_strikes();

// Empties a row: count, kind, month, strike and price 0, every text blank.
void clear_order_row(OrderRow& row);

// The row operations. Each works on row `row` (0..7) of set `set`, steps in
// the click's direction (shell().step_direction: +1 left button, -1 right
// button) and, for whole prices, by the step size of the step selector; each
// redraws the row. A field that the click needs but that is missing is marked
// in red instead, and the click changes nothing.

// Kind: steps 0..4 round; a buy kind the fund cannot close passes on upward
// (buy put to buy call, buy call to none) whichever way the click went. Then
// fills the row with the defaults of the new kind and its automatic price.
void step_order_kind(int set, int row);
// Strike position: sell rows step within 0..strike count; buy rows step to
// the next strike at which the fund has written options of that kind, and
// past either end become empty.
void step_order_strike(int set, int row);
// Month slot: sell rows step from the current month up to the traded window
// and empty below it; buy rows move round the months with written options.
void step_order_month(int set, int row);
// Price: the whole part by the step size, or (fraction_part) the fraction by
// one tenth or one tick with borrow and carry; the price is written into the
// fund's price grid as an entered price. A row priced 0 loses its count.
void step_order_price(int set, int row, bool fraction_part);

// The order price from the fund's price grid: an entered price is taken as it
// is; a computed or missing one is worked out afresh with price_option and
// written back into the grid as a theoretical price. The caller draws the row.
void fill_order_price(int set, int row);

// Draws every field of a row (the count only outside market price mode), or
// of all eight rows of a set.
void draw_order_row(int set, int row);
void draw_order_rows(int set);
