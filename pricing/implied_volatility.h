// The implied volatility (OPN) of the fund's options: its bounds and the
// search that derives both OPN values from market prices. The screen that
// sets them is in pricing/opn_screen.h.
#pragma once

#include <array>
#include <cstdint>

#include "fund/order_rows.h"
#include "pricing/pricing.h"

// Bounds and defaults. An OPN is a volatility in whole percent; the market
// rate is in tenths of a percent. A value of 0 (a new fund) takes the default
// when the base data screen opens.
constexpr int32_t min_opn = 1, max_opn = 200, default_opn = 15;
constexpr int32_t min_market_rate = 1, max_market_rate = 400, default_market_rate = 70;

// The sigma of one pricing: the inputs of `block` but sigma are set; sigma
// rises from 0 by 0.01 (each value the running sum of 0.01, as a double) until
// the price is no longer below `market_price` or sigma exceeds 2.0. Returns
// that sigma and leaves it and its price in the block; an option dearer than
// every price up to 2.0 gives the 200th sum.
double implied_sigma(PricingBlock& block, double market_price);

// The OPN from the sigma values of `count` options: 0.01 added once to their
// sum, the mean in percent truncated toward zero.
int32_t opn_from_sigmas(double sigma_sum, int count);

// The eight rows of the option market price screen (set 0 of the trial
// orders): rows 0..3 are calls, rows 4..7 puts. Every row with a month, a
// strike and a price above 0 adds its implied sigma to its side; a side with
// such rows gets a new OPN, the other keeps its own. All rows are emptied
// (month and price 0).
void implied_opn(std::array<OrderRow, order_rows>& rows);

