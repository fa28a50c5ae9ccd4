// Margin of a set: per class during the class pass, combined at its end.
#include "evaluation/margin.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "fund/whole_numbers.h"
#include "fund/expiry_calendar.h"
#include "fund/market_tables.h"
#include "pricing/pricing.h"

namespace {

// A floating-point term cut toward zero into 64 bits; the terms of the
// margin stay far inside that range, and anything beyond it is held at its ends.
int64_t trunc64(double value) {
    constexpr double limit = 9.0e18;
    if (!(value == value)) return 0;
    return static_cast<int64_t>(std::clamp(value, -limit, limit));
}

// Rounded to the nearest whole number, halves to the even neighbour.
int64_t round64(double value) { return trunc64(std::nearbyint(value)); }

// What every class term reads. A lead price on the tenths (as the price entry
// steps it) is compared and subtracted in whole tenths: in binary floating
// point a price stepped to 400 may lie just below it, and a class at the
// money must stay in the money.
struct ClassTerms {
    double s = 0.0;      // lead price for options
    double k = 0.0;      // strike in price units
    int64_t n = 0;       // count, positive written
    double z = 0.0;      // contract size
    int month = 0;       // 1..12
    bool tenths = false; // s10 and k10 hold the lead price and the strike in tenths
    int64_t s10 = 0, k10 = 0;
};

ClassTerms terms_of(const ClassEntry& c) {
    const FundRecord& f = fund();
    ClassTerms t;
    t.s = f.lead_option_price;
    const int strike = std::clamp<int>(c.strike, 0, max_strikes);
    const int value = f.strike_value[size_t(strike)];
    t.k = market().tenth_scale ? value / 10.0 : value;
    t.n = c.count;
    t.z = f.contract_size;
    t.month = c.month_slot > 12 ? c.month_slot - 12 : c.month_slot;
    t.tenths = price_in_tenths(t.s, t.s10);
    t.k10 = market().tenth_scale ? value : int64_t{value} * 10;
    return t;
}

// Calls: the strike at or below the lead price; puts: at or above it.
bool is_in_the_money(const ClassTerms& t, bool put) {
    if (t.tenths) return put ? t.k10 >= t.s10 : t.k10 <= t.s10;
    return put ? t.k >= t.s : t.k <= t.s;
}

// n contracts' intrinsic value, (S - K) for calls and (K - S) for puts, times z.
int64_t intrinsic_value(const ClassTerms& t, bool put) {
    if (t.tenths) return (put ? t.k10 - t.s10 : t.s10 - t.k10) * t.n * static_cast<int64_t>(t.z) / 10;
    return trunc64((put ? t.k - t.s : t.s - t.k) * double(t.n) * t.z);
}

// factor x S x contracts, cut toward zero: from whole tenths when the factor
// (a percent times the contract size / 100) is on the hundredths and the lead
// price on the tenths, so that 20 x 399.8 x 2 is 15992.
int64_t factor_times_lead(const ClassTerms& t, double factor, int64_t contracts) {
    const double hundredths = std::nearbyint(factor * 100.0);
    if (t.tenths && std::fabs(factor * 100.0 - hundredths) < 1.0e-6 && std::fabs(hundredths) < 1.0e7)
        return static_cast<int64_t>(hundredths) * t.s10 * contracts / 1000;
    return trunc64(factor * t.s * double(contracts));
}

bool index_formula() {
    return fund().margin_formula == MarginFormula::index && fund().lead_is_share == 0;
}

// The option's model price with the lead value at `s` (a negative price counts as 0).
double model_price(const ClassTerms& t, double s, bool put) {
    const FundRecord& f = fund();
    const int month = std::clamp(t.month, 1, 12);
    PricingBlock b;
    b.s = s;
    b.k = t.k;
    b.sigma = (put ? f.put_opn : f.call_opn) / 100.0;
    b.t = expiry_calendar().month_time[size_t(month)];
    b.r = f.market_rate / 1000.0;
    b.put_flag = put ? 1 : 0;
    b.american_flag = f.exercise_style == ExerciseStyle::american ? 1 : 0;
    return std::max(0.0, price_option(b));
}

// Index formula: the class valued at both ends of the interval.
void add_interval_values(MarginSums& m, const ClassTerms& t, bool put) {
    const double up = model_price(t, m.interval.high_price, put);
    const double down = model_price(t, m.interval.low_price, put);
    m.margin_up += trunc64(double(t.n) * up * t.z);
    m.margin_down += trunc64(double(t.n) * down * t.z);
}

// Universal formula: margin of n written contracts, the normal percent when
// in the money, the minimum percent otherwise.
int64_t universal_margin(const ClassTerms& t, bool in_the_money, int32_t premium) {
    const FundRecord& f = fund();
    const double factor = in_the_money ? f.margin_normal_factor : f.margin_min_factor;
    return factor_times_lead(t, factor, t.n) + int64_t{premium} * t.n;
}

}  // namespace

MarginInterval margin_interval() {
    const FundRecord& f = fund();
    const double level = f.slot_price[0];
    // A level on the tenths in whole tenths (stepped to 400 it may lie just below).
    if (int64_t tenths = 0; price_in_tenths(level, tenths)) {
        const int64_t points = f.margin_normal_pct * tenths / 1000;
        return {clamped_int32((tenths - 10 * points) / 10), clamped_int32((tenths + 10 * points) / 10)};
    }
    const double points = std::trunc(f.margin_normal_pct / 100.0 * level);
    return {whole_int32(level - points), whole_int32(level + points)};
}

void margin_call_class(MarginSums& m, int k, const ClassEntry& c, int32_t premium) {
    const ClassTerms t = terms_of(c);
    const bool itm = is_in_the_money(t, false);
    if (itm) m.intrinsic_liability += intrinsic_value(t, false);
    if (fund().lead_is_share == 0) {
        if (index_formula())
            add_interval_values(m, t, false);
        else if (t.n > 0)
            m.call_margin += universal_margin(t, itm, premium);
        return;
    }
    if (k < 1 || k >= class_slots) return;
    const FundRecord& f = fund();
    const double factor = itm ? f.margin_normal_factor : f.margin_min_factor;
    m.class_margin_per_contract[size_t(k)] = factor_times_lead(t, factor, 1) + premium;
    m.class_written_contracts[size_t(k)] = t.n > 0 ? int32_t(t.n) : 0;
}

void margin_put_class(MarginSums& m, const ClassEntry& c, int32_t premium) {
    const ClassTerms t = terms_of(c);
    const bool itm = is_in_the_money(t, true);
    if (itm) m.intrinsic_liability += intrinsic_value(t, true);
    if (fund().lead_is_share == 0) {
        if (index_formula())
            add_interval_values(m, t, true);
        else if (t.n > 0)
            m.put_margin += universal_margin(t, itm, premium);
        return;
    }
    if (t.n > 0) m.put_margin += universal_margin(t, itm, premium);
}

namespace {

// Share funds: the call side from the class table, with direct cover by the
// lead-value shares held. Returns the call margin; `cover` is left with the
// shares not used.
int64_t covered_call_margin(const MarginSums& m, int call_classes, int64_t& cover) {
    const FundRecord& f = fund();
    const int n = std::clamp(call_classes, 0, max_classes);
    // Classes 1..n by rising margin per contract; the written contracts move with them.
    std::array<int, class_slots> order{};
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin() + 1, order.begin() + 1 + n, [&](int a, int b) {
        return m.class_margin_per_contract[size_t(a)] < m.class_margin_per_contract[size_t(b)];
    });
    auto per_contract = [&](int k) { return m.class_margin_per_contract[size_t(order[size_t(k)])]; };
    auto written = [&](int k) { return int64_t{m.class_written_contracts[size_t(order[size_t(k)])]}; };

    int64_t margin = 0;
    if (f.indirect_cover_only == 1 || cover <= 0) {
        for (int k = 1; k <= n; ++k) margin += per_contract(k) * written(k);
        return margin;
    }
    // Only written contracts need cover: bought calls neither need shares nor free any.
    const double z = f.contract_size;
    int64_t written_total = 0;
    for (int k = 1; k <= n; ++k) written_total += written(k);
    const int64_t all_covered = round64(double(written_total) * z);
    if (cover >= all_covered) {
        cover -= all_covered;
        return 0;
    }
    for (int k = n; k >= 1; --k) {
        const int64_t need = round64(double(written(k)) * z);
        if (need <= cover) {
            cover -= need;
        } else if (cover == 0) {
            margin += per_contract(k) * written(k);
        } else {
            const int64_t uncovered = need - cover;
            cover = 0;
            margin += round64(double(per_contract(k)) * double(uncovered) / z);
        }
    }
    return margin;
}

}  // namespace

MarginParts combine_margin(MarginSums m, int call_classes, int32_t lead_shares) {
    const FundRecord& f = fund();
    MarginParts out;
    const bool share = f.lead_is_share != 0;
    int64_t cover = share ? std::max<int32_t>(lead_shares, 0) : 0;
    int64_t margin = 0;
    if (!share && index_formula()) {
        margin = std::max(m.margin_up, m.margin_down);
    } else {
        if (share) m.call_margin = covered_call_margin(m, call_classes, cover);
        // Relief: the smaller side (the put side when both are equal) is
        // charged with the percent; 100 charges both sides in full.
        const int64_t pct = f.margin_smaller_side_pct;
        if (pct == 100) {
            margin = m.put_margin + m.call_margin;
        } else {
            const bool put_smaller = m.put_margin <= m.call_margin;
            const int64_t smaller = put_smaller ? m.put_margin : m.call_margin;
            const int64_t larger = put_smaller ? m.call_margin : m.put_margin;
            margin = pct * smaller / 100 + larger;
        }
    }
    // Bought options alone value below 0 at both interval ends, but they
    // never earn a margin back: the requirement is at least 0, while its
    // signed parts stay as formed.
    out.margin = clamped_int32(std::max<int64_t>(margin, 0));
    out.put_margin = clamped_int32(m.put_margin);
    out.call_margin = clamped_int32(m.call_margin);
    out.margin_up = clamped_int32(m.margin_up);
    out.margin_down = clamped_int32(m.margin_down);
    out.intrinsic_liability = clamped_int32(m.intrinsic_liability);
    out.cover_shares = clamped_int32(cover);
    for (size_t k = 0; k < class_slots; ++k) {
        out.class_margin_per_contract[k] = clamped_int32(m.class_margin_per_contract[k]);
        out.class_written_contracts[k] = m.class_written_contracts[k];
    }
    return out;
}
