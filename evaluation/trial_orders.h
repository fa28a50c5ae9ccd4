// The order rows of the trials and the click operations on one row: its kind,
// strike, month and price, each stepped by a click, with the order price taken
// from the fund's price grid or worked out by the pricing model. The main
// screen's order entry and the option market price screen share them.
#pragma once

#include "fund/order_rows.h"

// How the order rows show the main screen's "Auto" and "Unl." buttons
// pressed or raised: the buttons are the main screen's own, so it hands the
// drawing in; without it the state changes and nothing is drawn.
struct OrderButtons {
    void (*show_auto)(bool on) = nullptr;
    void (*show_unlimited)(bool on) = nullptr;
};
void set_order_buttons(const OrderButtons& buttons);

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

// ---------------------------------------------------------------------------
// The edited trial's count column, completeness, proposal and security
// trades, and the "Auto" and "Unl." modes. Each works on the edited trial
// (run_state().edited_trial) and steps in the click's direction.

// Count of row `row`: stepped by the step size within 0..9999; a buy row
// (without unlimited buying) at most the written options it closes; a row
// that then repeats another counted row's kind, strike and month is wiped.
// Then the completeness check, once. Returns whether the Run is due: in
// automatic run mode with the trial complete, the caller runs it at once.
bool step_order_count(int row);

// The completeness check of the edited trial: marks what counted rows and
// security trades lack, beeps once per counted row without a price, notes
// whether the trial has entries, and when a row or trade lacks its kind,
// strike or month switches "Auto" off and shows the alert. Pauses one click
// delay. False when the trial is incomplete.
bool check_trial_complete();

// "Hilfe": fills the eight rows of an edited trial without entries with the
// kind defaults (counts stay 0) as a proposal; a trial with entries gets
// the alert instead. Leaves "Auto" as it is.
void propose_trial();

// A click on security slot `slot` (1..8) of the edited trial: in the kind
// column it steps the kind none -> "Kauf" -> "Verk" -> none and clears the
// quantity; elsewhere it steps the quantity within its five-digit field,
// a sale at most the fund's holdings, a buy at most up to holdings of
// 999999. The trial's holdings of the slot follow at once. Returns whether
// the Run is due: a quantity click in automatic run mode.
bool step_security_trade(int slot, bool kind_column);
// Draws the security trade rows of a set's trial (slots in use).
void draw_security_trades(int set);

// "Auto": on -> off; off -> on only when the completeness check passes.
// Draws the button in its new state.
void toggle_auto_run();
// "Unl.": toggles unlimited buying and draws the button in its new state.
void toggle_unlimited_buying();
