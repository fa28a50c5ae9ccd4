// The OPN screen: the base data screen on which the user sets the call OPN,
// the put OPN and the market rate, or has both OPN values derived from
// market prices. The search and its bounds are in pricing/implied_volatility.h.
#pragma once

#include "pricing/implied_volatility.h"
#include "ui/screen.h"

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

// "OPN-Werte implizit berechnen", "OK und weiter" and "Zurück".
constexpr Rect opn_implied_rect{300, 190, 570, 215};
constexpr Rect opn_ok_rect{440, 390, 590, 415};
constexpr Rect opn_back_rect{50, 390, 200, 415};

// The base data screen. Leaves shell().step_outcome: second_branch for
// "OPN-Werte implizit berechnen", back for "Zurück" (offered only with
// prices entered by hand), go_on for "OK und weiter" after
// fill_theoretical_prices.
void base_data_screen();
