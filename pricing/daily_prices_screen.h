// The prices of the day: the screen on which the user confirms the prices of
// the lead value, certificate or share, warrants and reference values; the
// choice between entering option prices by hand and inserting theoretical
// ones; and the screen on which the held options' market prices are entered.
#pragma once

#include <cstdint>
#include <string>

#include "fund/fund_record.h"
#include "pricing/option_prices.h"
#include "ui/screen.h"

// Price-screen texts, by entry number of the price table.
constexpr int price_prompt = 0;             // "Bitte die aktuellen Kurse einstellen ... - Datum: "
constexpr int price_how_to = 1;             // point at the whole or decimal part
constexpr int price_click_rule = 2;         // left raises, right lowers
constexpr int price_name_hint = 3;          // click a red-framed name to rename a reference value
constexpr int price_index_certificates = 4; // "1/10 Index-Scheine"
constexpr int source_first_line = 5;        // four lines explaining the choice of option prices
constexpr int source_last_line = 8;
constexpr int source_manual_button = 9;     // "Manuelle Eingabe von Marktkursen"
constexpr int source_automatic_button = 10; // "Automatisch theoretische Kurse einsetzen"
constexpr int manual_list_heading = 11;     // "TYP  MONAT  BASIS  PREISFELD"
constexpr int manual_first_line = 12;       // four lines on how to set the prices
constexpr int manual_last_line = 15;

// A white box with a black one-pixel frame: the text and value boxes of the
// price screens and of the OPN screen.
void draw_white_box(int left, int top, int right, int bottom);

// The current date as the price screens show it, DD.MM.YYYY.
std::string today_text();

// ---------------------------------------------------------------------------
// Prices of the slots

// Where the index level may go: the top of the strike grid (in price units,
// whole tenths dropped in tenth-scale grids) caps the lead value, 10 is its floor.
constexpr double min_index_level = 10.0;
// No slot price is ever 0 or below; one that would be becomes this.
constexpr double min_slot_price = 0.1;
double lead_price_cap();

// After slot `changed` was stepped: the lead value within 10 and the cap,
// the certificate of an index within index / 11 and index / 9 (and at least
// 1), a share within the cap; the changed slot not below 0.1.
void hold_day_prices(int changed);

// One click on a slot's price: the whole part by the step size (a new index
// level also resets the certificate to a tenth of it), or the decimal part
// by 0.1, in the click's direction, within the slot's own bounds; then
// hold_day_prices. A price outside its bounds (a reference value's 0 before
// its first price) never moves against the click, and a click that leaves the
// price as it is changes no other price either.
void step_slot_price(int slot, bool whole_part);

// Rebuilds each slot's price text (6 digits and 1 decimal, 7 from 10000 on)
// and the lead value's display name.
void keep_price_texts();

// "OK und weiter" of the price screen: the lead price for options from the
// index (or the share, whose price also becomes slot 0's), and the reference
// values active when they have a price.
void confirm_day_prices();

// ---------------------------------------------------------------------------
// Option prices

// True when the fund holds at least one call or put class.
bool fund_holds_options();

// ---------------------------------------------------------------------------
// Buttons of the three screens

// "OK und weiter" of the day's prices.
constexpr Rect prices_ok_rect{520, 375, 630, 400};
// The two ways to option prices, and "Zurück".
constexpr Rect source_manual_rect{290, 300, 590, 325};
constexpr Rect source_automatic_rect{290, 350, 590, 375};
constexpr Rect source_back_rect{50, 350, 150, 375};
// "OK und weiter" and "Zurück" under the list of manual prices.
constexpr Rect manual_prices_ok_rect{440, 420, 590, 445};
constexpr Rect manual_prices_back_rect{50, 420, 190, 445};

// ---------------------------------------------------------------------------
// Screens. Each leaves shell().step_outcome: go_on, second_branch or back.

// The prices of the day; always go_on.
void price_screen();
// Manual market prices (second_branch, automatic flag 0), automatic
// theoretical prices (go_on, flag 1, prices cleared) or "Zurück" (back).
void choose_price_source();
// The held options' prices by hand: go_on, or back for "Zurück".
void manual_option_prices();
