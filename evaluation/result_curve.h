// The result at expiry of a set over a grid of lead prices: the
// horizon weighting of its written options, the grid top, the curve, its best
// value, the result at today's lead price and the profit zone (the lowest and
// highest price at which the result is not negative), and the same zone
// searched again against a negative target.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"

// Working values of the set evaluated last (the set's own copies live in its
// FundFigures).
struct HorizonWork {
    // Exposure of the month each month slot 1..21 stands for (m, or m + 12 for
    // next year's months), tens of currency units.
    std::array<int32_t, month_slot_count> exposure_by_slot{};
    // The horizon as the exact fraction it is: the weeks to each expiry
    // weighed by that month's exposure, over the total exposure (0: none).
    int64_t weighted_weeks = 0;
    int64_t weighed_exposure = 0;
};
HorizonWork& horizon_work();

// The horizon weighting of a set: total exposure (kept in currency
// units), exposure by month slot and the exposure-weighted weeks from the
// evaluation week to the expiry weeks of the written options, into the set's
// figures. The first step of build_result_curve.
void weigh_horizon(int set);

// The highest lead price of the curve (strike units) for the fund's market
// and kind at the lead price for options S (price units).
int16_t result_grid_top(double lead_price);

// For a set, after its orders are applied: first the
// horizon weighting of the fund figures, then grid top, curve (from the
// Run's working payoff, the set's cash, the zone base and the set's holdings),
// best result, result at price and profit zone. Every cell 0..12510 of the
// curve is defined afterwards: cells between computed prices are filled
// linearly, cells above the grid top hold the value at the top. In iso mode
// with the gross iso-curve display the result base (cash + zone base) is left out.
void build_result_curve(int set, const RunInputs& in);

// For a set whose target amount (figures.target_amount) is
// negative and below its best result: the profit zone searched again with the
// target as the threshold instead of 0. Does nothing otherwise.
void target_zone(int set);

// Value of the set's securities at strike position j (lead price q in strike
// units), in tens of currency units: the certificate or share of slot 1, the
// warrants and the reference values, as the result curve adds them.
double securities_tens(int set, int j, int q, bool index_fund);

// The set's curve at a lead price in strike units, the price held to 0..grid top.
int32_t curve_value(const SetResult& s, int price);

// Calls visit(price) for each point of the set's curve that the dump and the
// export list, lowest first (strike units): the strike prices up to the grid
// top, then the top itself when it is no strike.
template <class Visit>
void for_each_listed_curve_point(const SetResult& s, Visit visit) {
    const FundRecord& f = fund();
    const int top = std::clamp<int>(s.grid_top, 0, curve_cells - 1);
    int last = -1;
    for (int p = 0; p <= std::clamp<int>(f.strike_count, 0, max_strikes); ++p) {
        const int price = f.strike_value[size_t(p)];
        if (price > top || price <= last) break;
        visit(price);
        last = price;
    }
    if (last < top) visit(top);
}
