// The result curve of a set, its best value, the result at today's lead price
// and the profit zone, and the zone against a negative target.

#include "evaluation/result_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "fund/whole_numbers.h"
#include "evaluation/run_scratch.h"
#include "fund/market_tables.h"
#include "pricing/warrants.h"

namespace {

// The current month 1..12 of the date entry (January before a date is set).
int current_month() { return std::clamp<int>(current_date().month, 1, 12); }

// The highest curve cell a grid top can reach.
constexpr int last_cell = curve_cells - 1;

// Which cells of the curve being built were computed by the fill; the rest
// are filled in from their computed neighbours before anything reads them.
// Only the cells up to the highest one marked are cleared for the next curve.
std::array<uint8_t, curve_cells> computed_cell{};
int highest_computed = last_cell;

void clear_computed_cells() {
    std::fill(computed_cell.begin(), computed_cell.begin() + highest_computed + 1, uint8_t{0});
    highest_computed = 0;
}

// How the zone of a curve is searched: at every whole lead price, or on a
// coarse lattice of cells whose bounds are then refined to the whole price.
struct ZoneSearch {
    int cell = 1;        // lattice of the search: 1, 5 (index funds) or 10 (large share grids)
    int flat_step = 1;   // lattice on which a curve without profit is searched for its best value
};

int clamp_price(const SetResult& s, int price) {
    return std::clamp(price, 0, std::clamp<int>(s.grid_top, 0, last_cell));
}

// What the value of a set's securities at a strike position is formed
// from, gathered once for all positions of a curve.
struct SetSecurities {
    const WarrantState& w = warrant_state();
    const bool tenths = market().tenth_scale != 0;
    std::array<double, slot_count> held{};
    explicit SetSecurities(int set) {
        const SlotTable<int32_t>& holdings = holdings_of(set);
        for (size_t k = 0; k < slot_count; ++k) held[k] = double(holdings[k]);
    }
    // Tens of currency units at strike position j (lead price q in strike units).
    double tens(int j, int q, bool index_fund) const {
        auto grid = [&](int slot) { return double(w.grid_value[size_t(slot)][size_t(j)]); };
        double warrants = 0.0;
        for (int slot : warrant_slot_numbers) warrants += held[size_t(slot)] * grid(slot);
        const double references = held[ref1_slot] * grid(ref1_slot) + held[ref2_slot] * grid(ref2_slot);
        if (index_fund) return held[1] * q / 100.0 + (warrants + references) / 10.0;
        // Share funds: only the quotient is cut to a whole number.
        if (tenths) return std::trunc((held[1] * q + references + 10.0 * warrants) / 100.0);
        return std::trunc((held[1] * q + references + warrants) / 10.0);
    }
};

int32_t& cell(SetResult& s, int price) { return s.curve[size_t(clamp_price(s, price))]; }

void fill_cell(SetResult& s, int price, int32_t value) {
    if (price < 0 || price > last_cell) return;
    s.curve[size_t(price)] = value;
    computed_cell[size_t(price)] = 1;
    highest_computed = std::max(highest_computed, price);
}
void set_cell(SetResult& s, int price, double value) { fill_cell(s, price, whole_int32(value)); }

// The lead price for options rounded to tenths, in tenths: the whole price
// and its tenths digit are both taken from it (2.3 is 23, never 22.999...).
int64_t lead_price_tenths(double lead_price) {
    const double tenths = std::nearbyint(lead_price * 10.0);
    if (!(tenths >= 0.0)) return 0;
    return static_cast<int64_t>(std::min(tenths, 10.0 * last_cell));
}

// A cell on the straight line from a computed cell: its value plus the whole
// part of the offset along the line. The offset never exceeds the distance
// to the other end of the line, so the sum stays within 32 bits; both are
// still held to their ranges.
inline int32_t on_line(int32_t from, double offset) {
    constexpr double span = 4294967296.0;  // the farthest two 32-bit values lie apart
    return clamped_int32(int64_t{from} + static_cast<int64_t>(std::clamp(offset, -span, span)));
}

// Cells between two computed cells get the straight line between them, and
// a top between two computed cells is filled from the one above it. Cells
// above the top are left as they are: every lookup is held to the top.
void fill_between_computed(SetResult& s) {
    const int top = std::clamp<int>(s.grid_top, 0, last_cell);
    int last = -1;
    for (int p = 0; p <= last_cell; ++p) {
        if (!computed_cell[size_t(p)]) continue;
        if (last < 0) {
            std::fill(s.curve.begin(), s.curve.begin() + p, s.curve[size_t(p)]);
        } else if (p - last > 1) {
            const int32_t from = s.curve[size_t(last)];
            const double slope = (double(s.curve[size_t(p)]) - from) / (p - last);
            for (int i = 1; i < p - last; ++i) s.curve[size_t(last + i)] = on_line(from, i * slope);
        }
        last = p;
        if (p >= top) break;
    }
    if (last < 0) {
        last = 0;
        s.curve[0] = 0;
    }
    if (last < top) std::fill(s.curve.begin() + last + 1, s.curve.begin() + top + 1, s.curve[size_t(last)]);
}

// On a grid of 5 points to a top on it the index curve computes every cell
// up to the top: no cell is left to fill in, and none needs its mark.
bool fills_every_cell(const SetResult& s) {
    return market().strike_step == 5 && s.grid_top % 5 == 0 && s.grid_top >= 0 && s.grid_top <= last_cell;
}

// Index funds: the curve at the grid points 0, g, 2g ... top, the fill to
// whole points (strike step 5) or to multiples of 5; returns the best value.
int64_t index_curve(SetResult& s, int set, double base_tens) {
    const auto& payoff = run_scratch().set_payoff_by_price;
    const int g = std::max<int>(market().strike_step, 1);
    const int top = s.grid_top;
    const SetSecurities securities(set);
    const bool every_cell = fills_every_cell(s);
    for (int p = 0; p <= top; p += g) {
        const double value = std::trunc(payoff[size_t(p)] + base_tens + securities.tens(p / g, p, true));
        if (every_cell)
            s.curve[size_t(p)] = whole_int32(value);
        else
            set_cell(s, p, value);
    }
    const int fill_step = g == 5 ? 1 : 5;
    int64_t best = s.curve[0];
    for (int p = 0; p + g <= top; p += g) {
        const int32_t from = s.curve[size_t(p)];
        best = std::max<int64_t>(best, from);
        const double d = (double(s.curve[size_t(p + g)]) - from) / g;
        for (int i = fill_step; i < g; i += fill_step) {
            // i x d lies between 0 and the step to the next grid point, so the
            // cell lies between two 32-bit values and needs no holding.
            if (every_cell)
                s.curve[size_t(p + i)] = int32_t(int64_t{from} + static_cast<int64_t>(i * d));
            else
                fill_cell(s, p + i, on_line(from, i * d));
        }
    }
    return std::max<int64_t>(best, s.curve[size_t(top)]);
}

// Share funds: the curve at every strike up to the first one at or above the
// top, the fill between neighbouring strikes (to whole strike units in small
// and tenth-scale grids, to multiples of 10 above a top of 1000); returns the
// best value.
int64_t share_curve(SetResult& s, int set, double base_tens) {
    const FundRecord& f = fund();
    const auto& payoff = run_scratch().set_payoff_by_price;
    const int top = s.grid_top;
    const int count = std::clamp<int>(f.strike_count, 0, max_strikes);
    int last_j = count;
    const SetSecurities securities(set);
    for (int j = 0; j <= count; ++j) {
        const int q = std::clamp<int>(f.strike_value[size_t(j)], 0, last_cell);
        set_cell(s, q, double(payoff[size_t(q)]) + base_tens + securities.tens(j, q, false));
        if (q >= top) {
            last_j = j;
            break;
        }
    }
    const bool fine = top <= 1000 || market().tenth_scale != 0;
    int64_t best = s.curve[0];
    for (int j = 0; j < last_j; ++j) {
        const int q1 = std::clamp<int>(f.strike_value[size_t(j)], 0, last_cell);
        const int q2 = std::clamp<int>(f.strike_value[size_t(j + 1)], 0, last_cell);
        const int gap = q2 - q1;
        best = std::max<int64_t>(best, s.curve[size_t(q1)]);
        if (gap <= 1) continue;
        const double slope = (double(s.curve[size_t(q2)]) - s.curve[size_t(q1)]) / gap;
        const int first = fine ? 1 : 10, step = fine ? 1 : 10;
        for (int i = first; i < (fine ? gap : gap - 9); i += step)
            fill_cell(s, q1 + i, on_line(s.curve[size_t(q1)], i * slope));
    }
    // A top between two strikes is filled in by the fill of that gap.
    if (!computed_cell[size_t(top)]) fill_between_computed(s);
    return std::max<int64_t>(best, s.curve[size_t(top)]);
}

// The first price from `from` towards `to` (inclusive) in steps of `step`
// whose curve value is at least `level` (or equals it), or -1.
int find_at_least(const SetResult& s, int from, int to, int step, int64_t level) {
    // Inside the curve's range the cells are read as they stand.
    const int top = std::clamp<int>(s.grid_top, 0, last_cell);
    if (from >= 0 && from <= top && to >= 0 && to <= top) {
        const int32_t* c = s.curve.data();
        if (step > 0) {
            for (int p = from; p <= to; p += step)
                if (c[p] >= level) return p;
        } else {
            for (int p = from; p >= to; p += step)
                if (c[p] >= level) return p;
        }
        return -1;
    }
    if (step > 0) {
        for (int p = from; p <= to; p += step)
            if (curve_value(s, p) >= level) return p;
    } else {
        for (int p = from; p >= to; p += step)
            if (curve_value(s, p) >= level) return p;
    }
    return -1;
}
int find_equal(const SetResult& s, int from, int to, int step, int64_t level) {
    if (step > 0) {
        for (int p = from; p <= to; p += step)
            if (curve_value(s, p) == level) return p;
    } else {
        for (int p = from; p >= to; p += step)
            if (curve_value(s, p) == level) return p;
    }
    return -1;
}

// The profit zone: the lowest and highest price (above 0) at which the curve
// is at least `level`. A coarse search finds the lattice cell and then the
// whole price inside the cells on either side (the curve is filled to whole
// prices everywhere by then). Nothing found above 0 leaves the zone 0..0.
void search_zone(SetResult& s, const ZoneSearch& z, int64_t level) {
    const int top = s.grid_top;
    const int c = z.cell;
    int low = find_at_least(s, c, top, c, level);
    if (low < 0) {
        s.zone_low = s.zone_high = 0;
        return;
    }
    if (c > 1 && low > c) low = find_at_least(s, low - c, low + c, 1, level);
    int high = find_at_least(s, top, c, -c, level);
    if (c > 1 && high < top) high = find_at_least(s, high + c, high - c, -1, level);
    s.zone_low = int16_t(std::max(low, 0));
    s.zone_high = int16_t(std::max(high, 0));
}

// A curve without profit anywhere: the zone is the range at its best value.
void search_flat_zone(SetResult& s, const ZoneSearch& z, int64_t best) {
    const int top = s.grid_top;
    const int low = find_equal(s, 0, top, z.flat_step, best);
    const int top_on_lattice = top - top % z.flat_step;
    const int high = find_equal(s, top_on_lattice, 0, -z.flat_step, best);
    s.zone_low = int16_t(low < 0 ? 0 : low);
    s.zone_high = int16_t(high < 0 ? top : high);
}

// Interpolated result at a price between two lattice cells b and b + cell:
// the whole units past b (or the tenths digit on a lattice of 1).
double interpolated(const SetResult& s, int b, int cell_size, double fraction) {
    const double v = curve_value(s, b);
    return v + (double(curve_value(s, b + cell_size)) - v) * fraction;
}

// The result at the lead price S (tens of currency units) on the set's lattice.
double result_at(const SetResult& s, double lead_price, int cell_size, bool tenth_scale) {
    const int64_t tenths = lead_price_tenths(lead_price);
    if (tenth_scale) return curve_value(s, int(std::min<int64_t>(tenths, last_cell)));
    if (cell_size == 1) {
        const int n = int(std::min<int64_t>(tenths / 10, last_cell));
        const int t = int(tenths % 10);
        return interpolated(s, n, 1, t / 10.0);
    }
    // The whole units past the cell, from the price rounded to tenths too (a
    // price stepped up to 1605 is held just below it).
    const int whole = int(std::min<int64_t>(tenths / 10, last_cell));
    const int b = whole / cell_size * cell_size;
    const int t = whole - b;
    return interpolated(s, b, cell_size, double(t) / cell_size);
}

}  // namespace

// Value of the set's securities at strike position j (lead price q in strike
// units), in tens of currency units. The certificate or share (slot 1) and
// the reference values (slots 5, 7, whose grid holds their price at each lead
// price) are prices in strike units; the warrants' grid values are money per
// warrant in every fund.
double securities_tens(int set, int j, int q, bool index_fund) { return SetSecurities(set).tens(j, q, index_fund); }

HorizonWork& horizon_work() {
    static HorizonWork work;
    return work;
}

void weigh_horizon(int set) {
    SetResult& s = set_result(std::clamp(set, 0, set_count - 1));
    HorizonWork& w = horizon_work();
    const int month = current_month();

    int64_t total = 0;
    for (int m = 1; m <= 12; ++m) total += s.exposure_by_month[size_t(m)];
    // The exposure is held in tens of currency units; the figure shows currency units.
    s.figures.total_exposure = clamped_int32(total * 10);

    // The traded months run from the current month on: this year's months up
    // to December, then next year's up to nine months after the current one.
    w.exposure_by_slot.fill(0);
    for (int m = month; m <= 12; ++m) w.exposure_by_slot[size_t(m)] = s.exposure_by_month[size_t(m)];
    if (month > 3)
        for (int m = 1; m <= month - 3; ++m) w.exposure_by_slot[size_t(m + 12)] = s.exposure_by_month[size_t(m)];

    // Summed in whole numbers and divided once, so that amounts over the
    // horizon can be formed from the exact fraction.
    const int week = expiry_calendar().evaluation_week;
    w.weighted_weeks = 0;
    w.weighed_exposure = total;
    if (total != 0)
        for (int k = month + 9; k >= month; --k)
            w.weighted_weeks += int64_t{expiry_week[size_t(k)] - week} * w.exposure_by_slot[size_t(k)];
    s.figures.horizon = total != 0 ? double(w.weighted_weeks) / double(total) : 0.0;
}

int16_t result_grid_top(double S) {
    // Taken at its tenths: a price stepped up to 100 is held just below it.
    S = std::nearbyint(S * 10.0) / 10.0;
    const FundRecord& f = fund();
    Market m = f.market_code;
    // A record without a market never reaches the Run; it reads a European row.
    if (!market_known(m)) m = f.lead_is_share ? Market::switzerland : Market::germany;
    for (const GridTopStep& step : result_grid_tops[size_t(m) - 1][f.lead_is_share ? 1 : 0])
        if (S < step.below || step.below == no_bound) return step.top;
    return 0;
}

int32_t curve_value(const SetResult& s, int price) { return s.curve[size_t(clamp_price(s, price))]; }

void build_result_curve(int set_number, const RunInputs& in) {
    const int set = std::clamp(set_number, 0, set_count - 1);
    weigh_horizon(set);

    const FundRecord& f = fund();
    SetResult& s = set_result(set);
    const double S = f.lead_option_price;
    const bool index_fund = f.lead_is_share == 0;
    const bool tenth_scale = market().tenth_scale != 0;
    const Market m = f.market_code;
    const bool unit_market = m == Market::usa || m == Market::netherlands;

    s.grid_top = result_grid_top(S);
    clear_computed_cells();

    // The result base in tens, rounded half to even; the gross iso curves show
    // the trial's own options alone.
    const bool gross_iso = in.iso && f.iso_curve_display == 1;
    const double base = gross_iso ? 0.0 : std::nearbyint((double(s.trial_cash) + f.zone_base) / 10.0);

    const int64_t best = index_fund ? index_curve(s, set, base) : share_curve(s, set, base);
    if (!(index_fund && fills_every_cell(s))) fill_between_computed(s);

    // The lattice the result and the zone are read on.
    ZoneSearch z;
    int cell_size = 1;
    if (index_fund && !unit_market) z = {5, 25}, cell_size = 5;
    if (!index_fund && s.grid_top > 1000 && !tenth_scale) z = {10, 10}, cell_size = 10;

    s.result_at_price = result_at(s, S, cell_size, !index_fund && tenth_scale) * 10.0;
    if (best >= 1)
        search_zone(s, z, 0);
    else
        search_flat_zone(s, z, best);
    s.best_result = clamped_int32(best * 10);
}

void target_zone(int set) {
    SetResult& s = set_result(std::clamp(set, 0, set_count - 1));
    const int32_t target = s.figures.target_amount;
    if (target >= 0 || s.best_result <= target) return;
    const int32_t level = target / 10;
    const FundRecord& f = fund();
    const Market m = f.market_code;
    const bool fine = f.lead_is_share ? (market().tenth_scale != 0 || s.grid_top <= 1000)
                                      : (m == Market::usa || m == Market::netherlands);
    if (fine) {
        search_zone(s, ZoneSearch{1, 1}, level);
        return;
    }
    // In steps of 10; the 10-cells on either side of a bound are filled anew
    // with whole slopes before the bound is found to the whole price.
    const int top = s.grid_top;
    auto refill = [&](int q) {
        if (q < 0 || q + 10 > top) return;
        const int32_t d = (cell(s, q + 10) - cell(s, q)) / 10;
        for (int i = 1; i <= 9; ++i) cell(s, q + i) = clamped_int32(int64_t{cell(s, q)} + int64_t{i} * d);
    };
    int low = find_at_least(s, 10, top, 10, level);
    if (low < 0) {
        s.zone_low = s.zone_high = 0;
        return;
    }
    if (low > 10) {
        refill(low - 10);
        refill(low);
        low = find_at_least(s, low - 10, low + 10, 1, level);
    }
    int high = find_at_least(s, top, 10, -10, level);
    if (high < top) {
        refill(high - 10);
        refill(high);
        high = find_at_least(s, high + 10, high - 10, -1, level);
    }
    s.zone_low = int16_t(std::max(low, 0));
    s.zone_high = int16_t(std::max(high, 0));
}
