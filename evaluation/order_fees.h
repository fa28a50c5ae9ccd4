// What the fees cost an order of the Run: the fee brackets and the fee of an
// option order row with its negative-income warning (and the gate by which
// the main screen lets it through), and the cash of a share or warrant trade.
#pragma once

#include <cstdint>

#include "evaluation/order_rows.h"

// ---------------------------------------------------------------------------
// The fee of an option order row

// The fee bracket 0..5 of a transaction value: the first bracket whose limit
// L1..L5 the value does not exceed, else the last one.
int fee_bracket(int64_t amount);

// The net cash effect in money units of order row `row` of set `set`, whose
// value per contract (order price x contract multiplier) is `value`:
// positive for a sale (income after fees), negative for a purchase (outlay
// with fees); a row without a kind counts as a sale. A flat fee is taken per
// contract; otherwise the percentage of the bracket of count x value; then
// the base fees per contract and per class. The base fee per whole order is
// the Run's to subtract. May show the negative-income warning. The amount
// is whole in 64 bits, so that the Run can refuse a trial whose cash leaves
// the 32-bit range (9999 contracts of a large value).
int64_t option_fee(int set, const OrderRow& row, int32_t value);

// What the main screen tells the fee computation: the warning shows only
// while the main screen is up and not redrawing all trials at once.
struct FeeWarningGate {
    bool main_screen_active = false;    // set while the main screen runs
    bool redrawing_all_trials = false;  // set while the main screen evaluates every trial in one go
};
FeeWarningGate& fee_warning_gate();
// Closes the gate (a new or loaded fund).
void reset_fee_warning_gate();

// Whether a row's amount calls for the warning: a sale in a trial (sets
// 1..3) that nets nothing or less, while the gate lets the warning through.
bool negative_income_warning_due(int set, OrderKind kind, int32_t amount);

// The warning box over the screen: the row's count, kind, month, strike and
// price texts and the negative amount; waits for its "OK" button and puts
// the screen under it back.
void show_negative_income_warning(const OrderRow& row, int32_t amount);

// ---------------------------------------------------------------------------
// Share and warrant trades

// Cash of buying (negative) or selling q units at price P with the share
// fee: q x P x (1000 +/- fee) / 1000, truncated toward zero, whole in 64
// bits for the Run's range check.
int64_t security_trade_cash(int32_t quantity, double price, bool buy);
