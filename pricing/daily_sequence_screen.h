// The daily sequence that every visit to a fund passes through: the prices of
// the day, the held options' prices, the OPN screen and the market prices for
// the implied OPN.
#pragma once

// The day's prices: price entry, option prices, the OPN screen and the
// market prices for the implied OPN. "Zurück" on the OPN screen, on every
// visit, and on the option source choice starts again at the price screen;
// the sequence ends only through the OPN screen's "OK und weiter", which
// fills the theoretical prices. It saves nothing and draws no main screen:
// the setup overview runs it as well as the paths into a fund.
void daily_sequence();
