// What the fees cost an order of the Run: the fee brackets, the fee of an
// option order row and whether a sale nets nothing, and the cash of a share
// or warrant trade.
#pragma once

#include <cstdint>

#include "fund/order_rows.h"

// ---------------------------------------------------------------------------
// The fee of an option order row

// The fee bracket 0..5 of a transaction value: the first bracket whose limit
// L1..L5 the value does not exceed, else the last one.
int fee_bracket(int64_t amount);

// The net cash effect in money units of order row `row`, whose
// value per contract (order price x contract multiplier) is `value`:
// positive for a sale (income after fees), negative for a purchase (outlay
// with fees); a row without a kind counts as a sale. A flat fee is taken per
// contract; otherwise the percentage of the bracket of count x value; then
// the base fees per contract and per class. The base fee per whole order is
// the Run's to subtract. The amount is whole in 64 bits, so that the Run can
// refuse a trial whose cash leaves the 32-bit range (9999 contracts of a
// large value).
int64_t option_fee(const OrderRow& row, int32_t value);

// Whether a row's net amount is refused with the negative-income warning: a
// sale that nets nothing or less (the Run asks it for the trials' rows).
bool negative_income(OrderKind kind, int32_t amount);

// ---------------------------------------------------------------------------
// Share and warrant trades

// Cash of buying (negative) or selling q units at price P with the share
// fee: q x P x (1000 +/- fee) / 1000, truncated toward zero, whole in 64
// bits for the Run's range check.
int64_t security_trade_cash(int32_t quantity, double price, bool buy);
