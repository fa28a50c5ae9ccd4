// Option prices as the fund holds them: whole part and fraction (tenths or
// the market's ticks), their stepping by clicks, the parity tests, the strike
// of a strike position, theoretical prices for held options, and what the
// prices of the day keep besides the fund record.
#pragma once

#include <cstdint>
#include <string>

#include "fund/fund_record.h"
#include "pricing/pricing.h"

// What the daily prices keep besides the fund record's own fields. Never
// stored in the fund file.
struct DayPrices {
    SlotTable<std::string> price_text;  // each slot's price as the main screen and later screens show it
    std::string lead_display_name;      // lead value's name without the blanks that pad a share name
    uint8_t automatic_prices = 0;       // 1 when the user chose theoretical prices for the held options
};
DayPrices& day_prices();

// Empties the day prices (a new or loaded fund).
void reset_day_prices();

// ---------------------------------------------------------------------------
// Whole part and fraction

// The largest fraction code: 9 for tenths, else the fraction mode's last tick.
int largest_fraction();
// Whole part plus fraction: tenths, or the tick's value in fraction mode.
double option_price_value(int whole, int fraction);
// What `units` options (or a contract of that many units) are worth at a
// price of whole part and fraction, cut toward zero and held within 32 bits.
// A price in tenths is multiplied in whole tenths, as in binary floating
// point 4.1 x 100 falls just short of 410; the ticks are exact binary fractions.
int32_t option_value(int whole, int fraction, int units);

// Whole parts are held in 0..9999 (a 5-digit field).
constexpr int16_t max_option_whole = 9999;

// One click on the whole part of an option price: by the step size, held in
// 0..9999; a price pushed below 0 also loses its fraction.
void step_option_whole(int16_t& whole, int16_t& fraction);
// One click on the fraction: by one code; going below 0 borrows from the whole
// part (a price of 0 stays 0), going past the largest code carries into it.
void step_option_fraction(int16_t& whole, int16_t& fraction);

// The two parity tests (strike in price units). A price the user entered is
// flagged on the manual price list when it is at or below the intrinsic
// value: strike + price <= lead price for a call, strike - price >= lead
// price for a put, since an entered price at parity is as suspect as one
// below it. A theoretical price is marked below parity only when it is
// strictly less than the intrinsic value: the model's price of a deep option
// meets parity exactly, and that is no fault of the price.
bool at_or_below_parity(bool put, double strike, double price, double lead_price);
bool below_parity(bool put, double strike, double price, double lead_price);

// "Automatisch theoretische Kurse einsetzen": every call and put price of
// months 1..12 and strike positions 1..strike count becomes 0 and loses its
// below-parity mark, so that the OPN screen prices every held option.
void clear_option_prices();

// ---------------------------------------------------------------------------
// Strikes and theoretical prices

// The strike of a strike position in price units: position x strike step in
// an index fund, the grid entry in a share fund (divided by 10 in tenth-scale
// grids, which hold their strikes in tenths).
double option_strike(int position);

// The pricing inputs every option of the fund shares: the lead price for
// options, the market rate and the exercise style.
PricingBlock fund_pricing_block();

// The expiry calendar's time to expiry of month 1..12 in years; 0 for any
// other month.
double time_to_expiry(int month);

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
