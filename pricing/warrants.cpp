// Warrant valuation: the arithmetic of one warrant, and its application to
// the warrant and reference-value slots of the fund record.
#include "pricing/warrants.h"

#include <cmath>

#include "fund/expiry_calendar.h"
#include "fund/market_tables.h"
#include "pricing/pricing.h"

namespace {

constexpr double days_per_month = 30.43;
constexpr double days_per_year = 365.0;
// Shortest lifetime priced, so that a warrant in its last hours keeps a spread.
constexpr double min_warrant_time = 0.003;
constexpr double opn_step = 0.01;
// What-if volatility when no OPN above 0 is stored.
constexpr double min_what_if_sigma = 0.001;

bool is_put(WarrantKind kind) {
    return kind == WarrantKind::american_put || kind == WarrantKind::european_put;
}

// Converts a value to int32 with the fraction cut off; values beyond the
// range are held at its limits and NaN gives 0, so no conversion overflows.
int32_t to_int32(double x) {
    if (!(x == x)) return 0;
    if (x >= 2147483647.0) return INT32_MAX;
    if (x <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(x);
}

// Amounts of one warrant in the units its pricing runs in: tenths of a price
// unit in tenth-scale funds, plain price units otherwise.
struct WarrantScaled {
    double scale = 1.0;       // 10 in tenth-scale funds
    double s = 0.0;           // underlying price
    double m = 0.0;           // market price per unit of the underlying
    double k = 0.0;           // strike, raised to at least 1
    double k0 = 0.0;          // strike as entered, for the premium
    double price = 0.0;       // market price of one warrant
    double dividend = 0.0;    // expected annual dividend, tenths
};

WarrantScaled scale_amounts(const WarrantInputs& in) {
    WarrantScaled w;
    w.scale = in.tenth_scale ? 10.0 : 1.0;
    w.m = in.market_price / in.ratio * w.scale;
    w.k = (in.strike < 1.0 ? 1.0 : in.strike) * w.scale;
    w.k0 = in.strike * w.scale;
    w.s = in.underlying_price * w.scale;
    w.price = in.market_price * w.scale;
    w.dividend = in.dividend * w.scale;
    return w;
}

// Interest rate net of the underlying's dividend yield.
double warrant_rate(const WarrantInputs& in, const WarrantScaled& w) {
    const double r = in.market_rate / 1000.0;
    if (!(w.dividend > 0.0) || !(w.s > 0.0)) return r;
    return r - (w.dividend / 10.0) / w.s;
}

// Annual yield: the premium over the direct holding spread over the lifetime,
// plus the interest a call saves on the part of the price not paid, per unit
// of the underlying's price.
double annual_yield(const WarrantInputs& in, const WarrantScaled& w, double t) {
    if (!(w.s > 0.0)) return 0.0;
    double premium = -w.m;
    double saving = 0.0;
    if (is_put(in.kind)) {
        if (w.s <= w.k0) premium = (w.k0 - w.s) - w.m;
    } else {
        if (w.s >= w.k0) premium = w.s - w.m - w.k0;
        saving = (w.s - w.m) * in.market_rate / 1000.0;
    }
    premium /= w.scale;
    saving /= w.scale;
    return (premium / t + saving) / w.s * w.scale;
}

// Intrinsic values, for an expired warrant or a target date past the expiry.
void value_at_expiry(const WarrantInputs& in, const WarrantScaled& w,
                     std::span<const int16_t> strikes, WarrantValuation& out) {
    const bool put = is_put(in.kind);
    out.expired = true;
    out.opn = 0;
    for (size_t j = 0; j < strikes.size() && j < out.grid.size(); ++j) {
        const double s = strikes[j] / in.price_factor;
        const double inner = put ? w.k - s : s - w.k;
        out.grid[j] = inner > 0.0 ? to_int32(inner * in.ratio / w.scale) : 0;
    }
    const double inner = put ? w.k - w.s : w.s - w.k;
    out.target_value = inner > 0.0 ? inner * in.ratio / w.scale : 0.0;
}

// Value of one warrant at the target date: today's price, and the price at
// every strike-list position, each the model price brought to the market by
// the calibration factor.
void value_at_target(const WarrantInputs& in, const WarrantScaled& w,
                     std::span<const int16_t> strikes, PricingBlock& block, WarrantValuation& out) {
    // A model price of 0 at the found volatility leaves nothing to calibrate by.
    if (!(out.calibration > 0.0)) {
        out.target_value = 0.0;
        out.grid.fill(0);
        return;
    }
    const double per_warrant = in.ratio / out.calibration;
    const double target = price_option(block) * per_warrant;
    out.target_value = target < 0.0 ? 0.0 : target > w.price ? w.price : target;
    out.target_value /= w.scale;
    if (strikes.size() < 2) return;
    for (size_t j = 1; j < strikes.size() && j < out.grid.size(); ++j) {
        block.s = strikes[j] / in.price_factor;
        const double value = round_half_even(price_option(block) * per_warrant / w.scale);
        out.grid[j] = value < 0.0 ? 0 : to_int32(value);
    }
    out.grid[0] = out.grid[1];
}

WarrantState state;

// Lowest price a warrant or other slot is valued at, so that the market
// price per unit is never 0.
constexpr double min_slot_price = 0.1;

double dividend_yield(int slot) {
    const FundRecord& f = fund();
    const double price = f.slot_price[slot];
    return price > 0.0 ? (f.expected_dividend[slot] / 10.0) / price : 0.0;
}

std::span<const int16_t> strike_list() {
    const FundRecord& f = fund();
    const int count = f.strike_count < 0 ? 0 : f.strike_count > max_strikes ? max_strikes : f.strike_count;
    return std::span<const int16_t>(f.strike_value.data(), static_cast<size_t>(count) + 1);
}

WarrantKind kind_of(WarrantKind code) {
    switch (code) {
    case WarrantKind::american_put: return WarrantKind::american_put;
    case WarrantKind::european_put: return WarrantKind::european_put;
    case WarrantKind::call: return WarrantKind::call;
    default: return WarrantKind::none;
    }
}

// The reference value in `ref` (5 or 7): its price factor outside what-if
// mode, its price at every strike-list position of the lead value and its
// dividend yield. False when it has no price, so its warrant is not valued.
bool value_reference(int ref) {
    FundRecord& f = fund();
    WarrantState& v = state;
    if (!v.revalue[ref]) return true;
    if (f.slot_price[ref] == 0.0) return false;
    if (!v.what_if_mode) v.price_factor[ref] = f.slot_price[0] / f.slot_price[ref];
    const std::span<const int16_t> strikes = strike_list();
    const double factor = v.price_factor[ref];
    for (size_t j = 1; j < strikes.size(); ++j)
        v.grid_value[ref][j] = factor > 0.0 ? to_int32(strikes[j] / factor) : 0;
    v.annual_yield[ref] = dividend_yield(ref);
    return true;
}

// The warrant on the reference value in `ref`, in the slot after it.
void value_reference_warrant(int ref) {
    const FundRecord& f = fund();
    const int slot = ref + 1;
    if (!state.revalue[slot] || !f.slot_active[slot]) return;
    state.price_factor[slot] = state.price_factor[ref];
    value_warrant(slot, f.slot_price[ref], f.expected_dividend[ref]);
}

}  // namespace

WarrantState& warrant_state() { return state; }

void reset_warrant_state() { state = WarrantState{}; }

double warrant_day_number(int day, int month) { return (month - 1) * days_per_month + day; }

double warrant_days_to_expiry(int expiry_day, int expiry_month, int expiry_year,
                              double today_day_number, int current_year) {
    const double expiry = warrant_day_number(expiry_day, expiry_month);
    if (expiry_year < current_year) return 0.0;
    if (expiry_year == current_year) return expiry > today_day_number ? expiry - today_day_number : 0.0;
    return (days_per_year - today_day_number) + expiry +
           (expiry_year - current_year - 1) * days_per_year;
}

WarrantOpn warrant_opn_search(PricingBlock& block, double market_price_per_unit) {
    // Only sigma changes between steps: the square root, the discounted
    // strike and the logarithm are formed once. The last step is not priced.
    const PricingBase base = pricing_base(block);
    int steps = 0;
    double price = block.price;
    for (;;) {
        ++steps;
        block.sigma = steps * opn_step;
        if (steps >= warrant_opn_max_steps) break;
        price = price_at_sigma(block, base, block.sigma).price;
        if (!(price < market_price_per_unit)) break;
    }
    block.price = price;
    WarrantOpn found;
    found.sigma = block.sigma - opn_step / 2.0;
    found.opn = to_int32(found.sigma * 100.0);
    return found;
}

WarrantValuation warrant_valuation(const WarrantInputs& in, std::span<const int16_t> strikes) {
    WarrantValuation out;
    out.time_to_expiry = in.stored_time;
    out.annual_yield = in.stored_yield;
    out.opn = in.stored_opn;

    // Without a positive ratio or price factor there is no price per unit.
    if (!(in.ratio > 0.0) || !(in.price_factor > 0.0)) {
        out.expired = true;
        out.opn = 0;
        return out;
    }
    const WarrantScaled w = scale_amounts(in);
    PricingBlock block{.s = w.s, .k = w.k, .r = warrant_rate(in, w),
                       .put_flag = static_cast<uint8_t>(is_put(in.kind) ? 1 : 0),
                       .american_flag = static_cast<uint8_t>(in.kind == WarrantKind::american_put ? 1 : 0)};
    double t = in.stored_time;
    if (in.what_if) {
        out.calibration = 1.0;
        block.sigma = in.stored_opn > 0 ? in.stored_opn / 100.0 : min_what_if_sigma;
    } else {
        const double days = warrant_days_to_expiry(in.expiry_day, in.expiry_month, in.expiry_year,
                                                   in.today_day_number, in.current_year);
        t = days / days_per_year;
        if (t > 0.0 && t < min_warrant_time) t = min_warrant_time;
        if (!(round_half_even(days) > 0.0)) {
            value_at_expiry(in, w, strikes, out);
            return out;
        }
        out.time_to_expiry = t;
        out.annual_yield = annual_yield(in, w, t);
        block.t = t;
        const WarrantOpn found = warrant_opn_search(block, w.m);
        out.opn = found.opn;
        block.sigma = found.sigma;
        out.calibration = price_option(block) / w.m;
    }
    block.t = t - in.expiry_shortening_weeks / double(weeks_per_year);
    if (!(block.t > 0.0)) {
        value_at_expiry(in, w, strikes, out);
        // A scenario's OPN is the user's entry: a shortening past the expiry
        // values the warrant at its intrinsic value but keeps that entry.
        if (in.what_if) out.opn = in.stored_opn;
        return out;
    }
    value_at_target(in, w, strikes, block, out);
    return out;
}

void value_warrant(int slot, double underlying_price, int32_t dividend) {
    const FundRecord& f = fund();
    WarrantState& v = state;
    WarrantInputs in;
    in.underlying_price = underlying_price;
    in.dividend = dividend;
    in.strike = f.warrant_strike[slot];
    in.ratio = f.warrant_ratio[slot];
    in.market_price = f.slot_price[slot];
    in.kind = kind_of(f.warrant_kind[slot]);
    in.expiry_day = f.warrant_expiry_day[slot];
    in.expiry_month = f.warrant_expiry_month[slot];
    in.expiry_year = f.warrant_expiry_year[slot];
    in.price_factor = v.price_factor[slot];
    in.market_rate = f.market_rate;
    in.today_day_number = expiry_calendar().day_number;
    in.current_year = current_date().year;
    in.what_if = v.what_if_mode != 0;
    in.stored_time = v.time_to_expiry[slot];
    in.stored_opn = v.warrant_opn[slot];
    in.stored_yield = v.annual_yield[slot];
    in.expiry_shortening_weeks = f.expiry_shortening;
    in.tenth_scale = market().tenth_scale != 0;

    const std::span<const int16_t> strikes = strike_list();
    const WarrantValuation out = warrant_valuation(in, strikes);
    v.time_to_expiry[slot] = out.time_to_expiry;
    v.annual_yield[slot] = out.annual_yield;
    v.warrant_opn[slot] = out.opn;
    v.target_value[slot] = out.target_value;
    for (size_t j = 0; j < strikes.size(); ++j) v.grid_value[slot][j] = out.grid[j];
}

void value_warrants() {
    FundRecord& f = fund();
    for (int slot = 1; slot <= security_slot_count; ++slot)
        if (f.slot_active[slot] > 0 && f.slot_price[slot] < min_slot_price) f.slot_price[slot] = min_slot_price;

    state.annual_yield[1] = dividend_yield(1);
    for (int slot = 2; slot <= 4; ++slot) {
        if (!state.revalue[slot] || !f.slot_active[slot]) continue;
        state.price_factor[slot] = 1.0;
        value_warrant(slot, f.slot_price[0], f.expected_dividend[1]);
    }
    for (int ref : {ref1_slot, ref2_slot})
        if (value_reference(ref)) value_reference_warrant(ref);
    for (int slot = 2; slot <= last_slot; ++slot) state.revalue[slot] = 0;
}
