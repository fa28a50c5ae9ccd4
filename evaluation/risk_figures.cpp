// Risk figures of a set: Greeks, value and curves today and at the horizon,
// break-evens, largest loss, probability of profit and expected result.

#include "evaluation/risk_figures.h"

#include <algorithm>
#include <cmath>

#include "evaluation/result_curve.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "pricing/normal_table.h"
#include "pricing/option_prices.h"
#include "pricing/pricing.h"

namespace {

constexpr double days_per_year = 365.0;
constexpr double weeks_per_option_year = double(weeks_per_year);
constexpr double inv_sqrt_2pi = 0.39894228040143267794;

// The standard normal density.
double normal_density(double d) { return inv_sqrt_2pi * std::exp(-0.5 * d * d); }

// A grid price in strike units as a price in price units.
double price_units(int strike_units) {
    return market().tenth_scale ? strike_units / 10.0 : double(strike_units);
}

// The intrinsic value of a call or put at lead price s.
double intrinsic(bool put, double s, double k) { return put ? std::max(k - s, 0.0) : std::max(s - k, 0.0); }

// One option class of a set: kind, strike in price units, month and the
// signed count with the money of one price unit of one contract applied:
// a written option (positive count) counts negatively.
struct RiskClass {
    bool put = false;
    double strike = 0.0;
    double time = 0.0;      // years to expiry today
    double weight = 0.0;    // -count x currency units per price unit of one contract
};

struct RiskClassList {
    int count = 0;
    std::array<RiskClass, 2 * (month_columns - 1) * strike_slots> item{};
};

// The classes of a set from its positions on the strike x month grid.
void gather_classes(const SetResult& s, RiskClassList& out) {
    const FundRecord& f = fund();
    const double money_per_unit = market().contract_size_factor * 10.0;
    const int strikes = std::clamp<int>(f.strike_count, 0, max_strikes);
    out.count = 0;
    for (const bool put : {false, true}) {
        const SeriesTable<int16_t>& held = put ? s.put_count : s.call_count;
        for (int m = 1; m < month_columns; ++m) {
            for (int j = 1; j <= strikes; ++j) {
                const int16_t c = held[size_t(j)][size_t(m)];
                if (c == 0) continue;
                RiskClass& k = out.item[size_t(out.count++)];
                k.put = put;
                k.strike = option_strike(j);
                k.time = time_to_expiry(m);
                k.weight = -double(c) * money_per_unit;
            }
        }
    }
}

// The lead prices of the expiry curve's grid up to its top, in strike units:
// every strike step of an index fund, every strike of a share fund up to the
// first one at or above the top.
int gather_grid(const SetResult& s, std::array<RiskPoint, max_risk_points>& points) {
    const FundRecord& f = fund();
    const int top = std::clamp<int>(s.grid_top, 0, curve_cells - 1);
    int n = 0;
    if (f.lead_is_share == 0) {
        const int g = std::max<int>(market().strike_step, 1);
        for (int p = 0; p <= top && n < max_risk_points; p += g) points[size_t(n++)].price = p;
        return n;
    }
    const int count = std::clamp<int>(f.strike_count, 0, max_strikes);
    for (int j = 0; j <= count && n < max_risk_points; ++j) {
        const int q = std::clamp<int>(f.strike_value[size_t(j)], 0, curve_cells - 1);
        if (n > 0 && q <= points[size_t(n - 1)].price) continue;
        points[size_t(n++)].price = q;
        if (q >= top) break;
    }
    return n;
}

// The time value of the classes at lead price s with `less` years taken
// from every lifetime (currency units): what the curve today adds to the
// curve at expiry.
double time_value(const RiskClassList& classes, PricingBlock block, double s, double less) {
    double sum = 0.0;
    block.s = s;
    for (int i = 0; i < classes.count; ++i) {
        const RiskClass& k = classes.item[size_t(i)];
        const double t = k.time - less;
        if (!(t > 0.0)) continue;  // expired by then: worth its intrinsic value, as at expiry
        block.put_flag = k.put ? 1 : 0;
        block.k = k.strike;
        block.t = t;
        block.sigma = (k.put ? fund().put_opn : fund().call_opn) / 100.0;
        const double price = std::max(price_option(block), 0.0);
        sum += k.weight * (price - intrinsic(k.put, s, k.strike));
    }
    return sum;
}

// The Greeks of the classes at today's lead price, into `out`.
void add_option_greeks(const RiskClassList& classes, const PricingBlock& today, RiskFigures& out) {
    PricingBlock block = today;
    for (int i = 0; i < classes.count; ++i) {
        const RiskClass& k = classes.item[size_t(i)];
        block.put_flag = k.put ? 1 : 0;
        block.k = k.strike;
        block.t = k.time;
        block.sigma = (k.put ? fund().put_opn : fund().call_opn) / 100.0;
        const OptionGreeks g = option_greeks(block);
        out.delta += k.weight * g.delta;
        out.gamma += k.weight * g.gamma;
        out.theta += k.weight * g.theta;
        out.vega += k.weight * g.vega;
        out.value_today += k.weight * g.price;
    }
}

// Value, delta and gamma of the securities (certificate or share, warrants,
// reference values) from their values on the grid at the point nearest
// today's lead price: the warrants and reference values are held on that
// grid only, so their sensitivities are read off its neighbouring points.
void add_securities(int set, const std::array<RiskPoint, max_risk_points>& points, int n, double lead,
                    RiskFigures& out) {
    if (n < 3) return;
    const bool index_fund = fund().lead_is_share == 0;
    const int g = std::max<int>(market().strike_step, 1);
    auto position_of = [&](int i) {
        if (index_fund) return points[size_t(i)].price / g;
        // share grids: the strike position whose value is this price
        const FundRecord& f = fund();
        for (int j = 0; j <= f.strike_count && j < strike_slots; ++j)
            if (f.strike_value[size_t(j)] == points[size_t(i)].price) return j;
        return 0;
    };
    auto value = [&](int i) {
        return securities_tens(set, position_of(i), points[size_t(i)].price, index_fund) * 10.0;
    };
    int i = 1;
    while (i < n - 2 && price_units(points[size_t(i)].price) < lead) ++i;
    const double x0 = price_units(points[size_t(i - 1)].price), x1 = price_units(points[size_t(i)].price);
    const double x2 = price_units(points[size_t(i + 1)].price);
    const double v0 = value(i - 1), v1 = value(i), v2 = value(i + 1);
    if (!(x2 > x0)) return;
    const double slope_low = (v1 - v0) / std::max(x1 - x0, 1e-9), slope_high = (v2 - v1) / std::max(x2 - x1, 1e-9);
    out.delta += (v2 - v0) / (x2 - x0);
    out.gamma += (slope_high - slope_low) / ((x2 - x0) / 2.0);
    // the value at today's price, on the line between its two grid neighbours
    const double fraction = x1 > x0 ? std::clamp((lead - x0) / (x1 - x0), 0.0, 1.0) : 0.0;
    out.value_today += lead <= x1 ? v0 + fraction * (v1 - v0) : v1 + (lead - x1) * slope_high;
}

// Largest loss, break-evens, probability of profit and expected result from
// the filled curves.
void add_curve_figures(const SetResult& s, const PricingBlock& today, RiskFigures& out) {
    const int n = out.point_count;
    if (n == 0) return;
    double lowest = 0.0;
    for (int i = 0; i < n; ++i) lowest = std::min(lowest, out.curve[size_t(i)].at_expiry);
    out.largest_loss = lowest;
    out.loss_unbounded = n >= 2 && out.curve[size_t(n - 1)].at_expiry < out.curve[size_t(n - 2)].at_expiry ? 1 : 0;

    out.break_even_count = 0;
    for (int i = 0; i + 1 < n && out.break_even_count < max_break_evens; ++i) {
        const RiskPoint& a = out.curve[size_t(i)];
        const RiskPoint& b = out.curve[size_t(i + 1)];
        if ((a.today < 0.0) == (b.today < 0.0)) continue;
        const double pa = price_units(a.price), pb = price_units(b.price);
        const double at = a.today == b.today ? pa : pa + (pb - pa) * (0.0 - a.today) / (b.today - a.today);
        out.break_even[size_t(out.break_even_count++)] = at;
    }

    // The lead value at the latest expiry, lognormal around today's price.
    const FundRecord& f = fund();
    const int latest = std::clamp<int>(s.latest_expiry_slot, 0, last_month_slot);
    const double t = latest > 0 ? time_to_expiry((latest - 1) % 12 + 1) : 0.0;
    const double sigma = (f.call_opn + f.put_opn) / 200.0;
    const double lead = today.s;
    const double top = price_units(out.curve[size_t(n - 1)].price);
    out.has_zone = s.best_result >= 1 ? 1 : 0;
    out.zone_low = s.zone_low;
    out.zone_high = s.zone_high;
    if (out.has_zone) {
        const double low = s.zone_low <= 0 ? 0.0 : price_units(s.zone_low);
        const double high = s.zone_high >= out.curve[size_t(n - 1)].price ? HUGE_VAL : price_units(s.zone_high);
        out.probability_of_profit = probability_between(lead, today.r, sigma, t, low, high);
    } else {
        out.probability_of_profit = 0.0;
    }
    double expected = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const RiskPoint& a = out.curve[size_t(i)];
        const RiskPoint& b = out.curve[size_t(i + 1)];
        const double p = probability_between(lead, today.r, sigma, t, price_units(a.price), price_units(b.price));
        expected += p * (a.at_expiry + b.at_expiry) / 2.0;
    }
    expected += probability_between(lead, today.r, sigma, t, top, HUGE_VAL) * out.curve[size_t(n - 1)].at_expiry;
    out.expected_result = expected;
}

}  // namespace

OptionGreeks option_greeks(const PricingBlock& b) {
    OptionGreeks g;
    const bool put = b.put_flag == 1;
    if (!(b.t > 0.0) || !(b.sigma > 0.0) || !(b.s > 0.0) || !(b.k > 0.0)) {
        // No time or no spread left: the discounted intrinsic value, which moves
        // one for one with the lead value while it is in the money.
        PricingBlock copy = b;
        g.price = std::max(price_option(copy), 0.0);
        const double dk = b.k * std::exp(-b.r * std::max(b.t, 0.0));
        if (put && b.s < dk) g.delta = -1.0;
        if (!put && b.s > dk) g.delta = 1.0;
        return g;
    }
    const PricingBase base = pricing_base(b);
    const PricingSteps p = price_at_sigma(b, base, b.sigma);
    g.price = std::max(p.price, 0.0);
    // price_at_sigma negates d1 and d2 for a put, so its N(d1) and N(d2) are
    // N(-d1) and N(-d2) there: a put's delta is -N(-d1), and the density is
    // the same on both sides.
    const double density = normal_density(p.d1);
    const double root_t = base.root_t;
    const double dk = base.discounted_strike;
    // The American put floor: worth k - s + 1 wherever the European price
    // would leave the put at or below its intrinsic value; there it moves
    // with the lead value one for one and keeps no time value.
    PricingBlock european = b;
    european.american_flag = 0;
    if (put && b.american_flag == 1 && !(b.s + price_at_sigma(european, base, b.sigma).price > b.k)) {
        g.delta = -1.0;
        return g;
    }
    g.delta = put ? -p.n1 : p.n1;
    g.gamma = density / (b.s * b.sigma * root_t);
    g.vega = b.s * density * root_t / 100.0;
    const double decay = -b.s * density * b.sigma / (2.0 * root_t);
    const double carry = put ? b.r * dk * p.n2 : -b.r * dk * p.n2;
    g.theta = (decay + carry) / days_per_year;
    return g;
}

double probability_between(double s, double r, double sigma, double t, double low, double high) {
    if (!(high > low)) return 0.0;
    if (!(s > 0.0)) return low <= 0.0 ? 1.0 : 0.0;
    if (!(t > 0.0) || !(sigma > 0.0)) {
        // No spread: the lead value ends at its forward price; the range
        // holds its low end and not its high one, so that neighbouring
        // ranges never both count it.
        const double forward = s * std::exp(r * std::max(t, 0.0));
        return forward >= low && forward < high ? 1.0 : 0.0;
    }
    const double spread = sigma * std::sqrt(t);
    const double centre = std::log(s) + (r - 0.5 * sigma * sigma) * t;
    auto below = [&](double x) {
        if (!(x > 0.0)) return 0.0;
        if (std::isinf(x)) return 1.0;
        return normal_cdf((std::log(x) - centre) / spread);
    };
    return std::clamp(below(high) - below(low), 0.0, 1.0);
}

void compute_risk_figures(int set, RiskFigures& out) {
    out = RiskFigures{};
    if (set < 0 || set >= set_count) return;
    const SetResult& s = set_result(set);
    if (!s.evaluated) return;

    static RiskClassList classes;  // large: kept off the stack
    gather_classes(s, classes);
    out.has_options = classes.count > 0 ? 1 : 0;

    PricingBlock today = fund_pricing_block();
    const double lead = today.s;
    out.horizon_weeks = std::max(s.figures.horizon, 0.0);
    const double horizon_years = out.horizon_weeks / weeks_per_option_year;

    out.point_count = gather_grid(s, out.curve);
    for (int i = 0; i < out.point_count; ++i) {
        RiskPoint& p = out.curve[size_t(i)];
        p.at_expiry = double(curve_value(s, p.price)) * 10.0;
        const double at = price_units(p.price);
        p.today = p.at_expiry + time_value(classes, today, at, 0.0);
        p.horizon = p.at_expiry + time_value(classes, today, at, horizon_years);
    }
    add_option_greeks(classes, today, out);
    add_securities(set, out.curve, out.point_count, lead, out);
    add_curve_figures(s, today, out);
}
