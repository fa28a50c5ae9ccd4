// The implied volatility (OPN) of the fund's options: the base data screen on
// which the user sets the call OPN, the put OPN and the market rate; the
// search that derives both OPN values from market prices; and the theoretical
// prices that replace missing option prices when the user chose them.
#pragma once

#include <array>
#include <cstdint>

#include "evaluation/trial_orders.h"
#include "pricing/pricing.h"

// Bounds and defaults. An OPN is a volatility in whole percent; the market
// rate is in tenths of a percent. A value of 0 (a new fund) takes the default
// when the base data screen opens.
constexpr int32_t min_opn = 1, max_opn = 200, default_opn = 15;
constexpr int32_t min_market_rate = 1, max_market_rate = 400, default_market_rate = 70;

// OPN-screen texts, by entry number of the price table.
constexpr int opn_prompt = 16;          // "Bitte die Grunddaten zur Berechnung theoretischer Optionspreise eingeben."
constexpr int opn_how_to = 17;          // point at the number box
constexpr int opn_click_rule = 18;      // left raises, right lowers
constexpr int opn_meaning = 19;         // "OPN = aktuelle implizite Volatilität der "
constexpr int opn_options_suffix = 20;  // "-Optionen"
constexpr int opn_implied_button = 21;  // "OPN-Werte implizit berechnen"
constexpr int opn_call_label = 22;      // "Call OPN"
constexpr int opn_put_label = 23;       // "Put  OPN"
constexpr int opn_rate_label = 24;      // "Marktzins"

// The strike of a strike position in price units: position x strike step in
// an index fund, the grid entry in a share fund (divided by 10 in tenth-scale
// grids, which hold their strikes in tenths).
double option_strike(int position);

// The sigma of one pricing: the inputs of `block` but sigma are set; sigma
// rises from 0 by 0.01 (each value the running sum of 0.01, as a double) until
// the price is no longer below `market_price` or sigma exceeds 2.0. Returns
// that sigma; an option dearer than every price up to 2.0 gives the 200th sum.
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

// A theoretical price as an option price is held: the whole part below it
// and the tenths digit, or in fraction mode the next tick at or above the
// rest (past the last tick the whole part rises and the tick is 0).
struct SplitPrice {
    int16_t whole = 0;
    int16_t fraction = 0;
};
SplitPrice split_theoretical_price(double price);

// With automatic prices chosen: every held call and put whose price is 0 gets
// its Black/Scholes price at the fund's OPN, marked as theoretical, and the
// below-parity mark when it is worth less than its intrinsic value. Does
// nothing when the user enters prices by hand.
void fill_theoretical_prices();

// The base data screen. Leaves shell().step_outcome: second_branch for
// "OPN-Werte implizit berechnen", back for "Zurück" (offered only with
// prices entered by hand), go_on for "OK und weiter" after
// fill_theoretical_prices.
void base_data_screen();
