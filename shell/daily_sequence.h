// The daily sequence that every visit to a fund passes through: the prices of
// the day, the held options' prices, the OPN screen and the market prices for
// the implied OPN.
#pragma once

// The day's prices: price entry, option prices, the OPN screen and the
// market prices for the implied OPN.
void daily_sequence();
