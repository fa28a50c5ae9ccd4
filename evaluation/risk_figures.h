// Risk figures of a set: how its positions react today, not only at expiry.
// From the set's option classes, its certificates or shares and its warrants
// and reference values, priced as the program prices them: the Greeks of the
// whole position (contract size and counts applied), the value today, the
// result curve today and at the horizon beside the expiry curve, the
// break-evens today, the largest loss at expiry, the probability of ending
// in the profit zone and the expected result at expiry.
//
// The Greeks come from the model's own d1 and d2: N(d) from the program's
// normal table and the normal density, so that they do not wobble with the
// table's steps as differences of one lead point would. Where the American
// put floor binds (the put is worth its intrinsic value plus one price unit)
// the put moves one for one with the lead value and has no time value: delta
// -1, gamma, theta and vega 0.
//
// Nothing here runs inside the Run: the figures are formed when the risk
// panel, the graph's curves today, the dump, the export or the print asks,
// from the set's stored result.
#pragma once

#include <array>
#include <cstdint>

#include "evaluation/set_result.h"

// One point of the curves: a lead price of the grid and the results there.
struct RiskPoint {
    int32_t price = 0;        // lead price in strike units (tenths in tenth-scale grids)
    double today = 0.0;       // result if the lead value stood here today, currency units
    double horizon = 0.0;     // the same at the horizon, currency units
    double at_expiry = 0.0;   // the set's expiry curve here, currency units
};

// The curves run over the grid points of the expiry curve up to its top: at
// most every fifth cell of the curve.
constexpr int max_risk_points = curve_cells / 5 + 1;
// Break-evens of the curve today that are kept, lowest first.
constexpr int max_break_evens = 4;

// The Greeks and value of one option, for one contract of one price unit.
struct OptionGreeks {
    double price = 0.0;   // the model price, never below 0
    double delta = 0.0;   // per price unit of the lead value
    double gamma = 0.0;   // per price unit, squared
    double theta = 0.0;   // per calendar day less to expiry (a loss is negative)
    double vega = 0.0;    // per OPN point (0.01 of sigma) more
};

struct RiskFigures {
    uint8_t has_options = 0;      // the set holds at least one option class
    double delta = 0.0;           // currency units per lead point higher
    double gamma = 0.0;           // change of delta per lead point higher
    double theta = 0.0;           // currency units per calendar day less to every expiry
    double vega = 0.0;            // currency units per OPN point more
    double value_today = 0.0;     // value of the set's options, securities and warrants today, currency units
    double horizon_weeks = 0.0;   // the fund figures' horizon the horizon curve is taken at
    int point_count = 0;          // points 0..point_count-1 of `curve` are filled
    std::array<RiskPoint, max_risk_points> curve{};
    int break_even_count = 0;     // crossings of 0 by the curve today, lowest first
    std::array<double, max_break_evens> break_even{};  // lead prices in price units
    uint8_t has_zone = 0;         // the expiry curve has a profit zone (its best result is positive)
    int32_t zone_low = 0, zone_high = 0;  // the profit zone at expiry, lead prices in strike units
    double largest_loss = 0.0;    // lowest result of the expiry curve on the grid, currency units (0 or less)
    uint8_t loss_unbounded = 0;   // 1 when the expiry curve still falls at the grid's top
    double probability_of_profit = 0.0;  // 0..1: lead value at the latest expiry inside the profit zone
    double expected_result = 0.0;        // expiry curve weighted by the lognormal lead value, currency units
};

// The Greeks of one option of the block's inputs (the block's price is not
// read or changed): European Black/Scholes with the table's N(d), the
// American put floor where it binds, the intrinsic value at no time left.
struct PricingBlock;
OptionGreeks option_greeks(const PricingBlock& block);

// The probability that a lognormal lead value at time t (years) lies between
// `low` and `high` (price units), from today's price s, drift r and
// volatility sigma, with the program's normal table.
double probability_between(double s, double r, double sigma, double t, double low, double high);

// All figures of set 0..3 from its stored result (the set must have been
// evaluated; a set never evaluated gives zeros).
void compute_risk_figures(int set, RiskFigures& out);
