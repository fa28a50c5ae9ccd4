// Expired classes, their cash settlement at intrinsic value, and its booking.
#include "accounts/expiry_settlement.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "accounts/interest.h"
#include "accounts/settlement.h"
#include "fund/expiry_calendar.h"
#include "fund/market_tables.h"
#include "ui/steppers.h"

namespace {

int strike_count() { return std::clamp<int>(fund().strike_count, 0, max_strikes); }

// The expiry date of month/year in the plan, added when new; -1 when the
// list is full (twelve months cannot overflow it).
int expiry_index(ExpiryPlan& plan, int month, int year, int32_t price_tenths) {
    for (int i = 0; i < plan.expiry_count; ++i)
        if (plan.expiries[size_t(i)].month == month && plan.expiries[size_t(i)].year == year) return i;
    if (plan.expiry_count == max_expiry_dates) return -1;
    plan.expiries[size_t(plan.expiry_count)] = ExpiryDate{month, year, price_tenths};
    return plan.expiry_count++;
}

// The lead value's last price in tenths, within the settlement bounds.
int32_t last_lead_price_tenths() {
    const double tenths = std::nearbyint(fund().slot_price[0] * 10.0);
    if (!std::isfinite(tenths)) return 0;
    return static_cast<int32_t>(std::clamp<double>(tenths, 0.0, settlement_price_ceiling()));
}

// Takes the class out of the fund's class list of its kind; the classes
// after it move up with their texts, prices and bought flags.
void drop_from_class_list(const ExpiredClass& c) {
    FundRecord& f = fund();
    int16_t& count = c.put ? f.put_class_count : f.call_class_count;
    auto& text = c.put ? f.put_class_text : f.call_class_text;
    auto& bought = c.put ? f.put_class_bought : f.call_class_bought;
    auto& whole = c.put ? f.put_class_price_whole : f.call_class_price_whole;
    auto& fraction = c.put ? f.put_class_price_fraction : f.call_class_price_fraction;
    const int n = std::clamp<int>(count, 0, max_classes);
    for (int i = 1; i <= n; ++i) {
        OptionClass listed;
        if (!parse_class_text(text[size_t(i)], listed) || listed.month != c.month || listed.strike != c.strike)
            continue;
        for (int k = i; k < n; ++k) {
            text[size_t(k)] = text[size_t(k + 1)];
            bought[size_t(k)] = bought[size_t(k + 1)];
            whole[size_t(k)] = whole[size_t(k + 1)];
            fraction[size_t(k)] = fraction[size_t(k + 1)];
        }
        text[size_t(n)].clear();
        bought[size_t(n)] = 0;
        whole[size_t(n)] = 0;
        fraction[size_t(n)] = 0;
        count = static_cast<int16_t>(n - 1);
        return;
    }
}

// The class leaves the per-series tables: count, price and marks; the month
// marker stays only while the month holds another class of the kind.
void drop_from_series(const ExpiredClass& c) {
    FundRecord& f = fund();
    const size_t j = size_t(c.strike), m = size_t(c.month);
    SeriesTable<int16_t>& held = c.put ? f.fund_puts_held : f.fund_calls_held;
    held[j][m] = 0;
    (c.put ? f.put_price_whole : f.call_price_whole)[j][m] = 0;
    (c.put ? f.put_price_fraction : f.call_price_fraction)[j][m] = 0;
    (c.put ? f.put_price_theoretical : f.call_price_theoretical)[j][m] = 0;
    (c.put ? f.put_below_parity : f.call_below_parity)[j][m] = 0;
    bool any = false;
    for (int k = 1; k <= strike_count(); ++k) any = any || held[size_t(k)][m] != 0;
    held[0][m] = any ? 1 : 0;
}

// The class's expiry payoff leaves the fund's payoff table: the same change
// at every strike position as an order of the opposite count makes, (p - K)
// above the strike for a call, (K - p) below it for a put, times the count.
void drop_from_payoff(const ExpiredClass& c) {
    FundRecord& f = fund();
    double slope = double(c.count) * market().contract_size_factor;  // an order of -count
    if (market().tenth_scale) slope /= 10.0;
    const int k = f.strike_value[size_t(c.strike)];
    const int first = c.put ? 0 : c.strike;
    const int last = c.put ? c.strike : strike_count();
    for (int i = first; i <= last; ++i) {
        const int p = f.strike_value[size_t(i)];
        const int distance = c.put ? k - p : p - k;
        int32_t& value = f.fund_payoff_by_position[size_t(i)];
        value = clamped_int32(int64_t{value} + static_cast<int64_t>(std::trunc(distance * slope)));
    }
}

}  // namespace

bool class_expired(int month, int year, const DayMonthYear& today) {
    if (std::tie(today.year, today.month) != std::tie(year, month))
        return std::tie(today.year, today.month) > std::tie(year, month);
    return calendar_week(today.day, today.month) > expiry_week[size_t(std::clamp(month, 1, 12))];
}

int32_t settlement_price_ceiling() { return static_cast<int32_t>(strike_tenths(strike_count())); }

int32_t stepped_settlement_price(int32_t price_tenths, int64_t whole_step, int tenths_step) {
    return stepped(price_tenths, whole_step * 10 + tenths_step, 0, settlement_price_ceiling());
}

ExpiryPlan find_expired_classes(const DayMonthYear& listed, const DayMonthYear& today) {
    const FundRecord& f = fund();
    ExpiryPlan plan;
    const int32_t start_price = last_lead_price_tenths();
    // The months in order of their expiry: the listed month to December,
    // then the months of the next year.
    for (int step = 0; step < 12; ++step) {
        const int month = (std::clamp(listed.month, 1, 12) - 1 + step) % 12 + 1;
        const int year = class_year(month, listed);
        if (!class_expired(month, year, today)) continue;
        for (int j = 1; j <= strike_count(); ++j) {
            for (const bool put : {false, true}) {
                const int16_t count = (put ? f.fund_puts_held : f.fund_calls_held)[size_t(j)][size_t(month)];
                if (count == 0 || plan.class_count == max_expired_classes) continue;
                const int expiry = expiry_index(plan, month, year, start_price);
                if (expiry < 0) continue;
                plan.classes[size_t(plan.class_count++)] = ExpiredClass{put, count, month, j, expiry};
            }
        }
    }
    return plan;
}

int64_t strike_tenths(int strike) {
    const int64_t value = fund().strike_value[size_t(std::clamp(strike, 0, max_strikes))];
    return market().tenth_scale ? value : value * 10;
}

int64_t settlement_cash(const ExpiredClass& c, int32_t price_tenths) {
    const int64_t k = strike_tenths(c.strike);
    const int64_t intrinsic = std::max<int64_t>(0, c.put ? k - price_tenths : price_tenths - k);
    // A written option pays what the holder gains; a bought one receives it.
    return -int64_t{c.count} * fund().contract_size * intrinsic / 10;
}

int32_t settlement_total(const ExpiryPlan& plan) {
    int64_t sum = 0;
    for (int i = 0; i < std::clamp(plan.class_count, 0, max_expired_classes); ++i) {
        const ExpiredClass& c = plan.classes[size_t(i)];
        sum += settlement_cash(c, plan.expiries[size_t(std::clamp(c.expiry, 0, max_expiry_dates - 1))].price_tenths);
    }
    return clamped_int32(sum);
}

void settle_expired_classes(const ExpiryPlan& plan) {
    FundRecord& f = fund();
    const int32_t cash = settlement_total(plan);
    f.working_balance = clamped_int32(int64_t{f.working_balance} + cash);
    f.zone_base = clamped_int32(int64_t{f.zone_base} + cash);
    f.cumulated_transactions = clamped_int32(int64_t{f.cumulated_transactions} + cash);
    record_expiry_settlement(cash);
    for (int i = 0; i < std::clamp(plan.class_count, 0, max_expired_classes); ++i) {
        const ExpiredClass& c = plan.classes[size_t(i)];
        drop_from_payoff(c);
        drop_from_series(c);
        drop_from_class_list(c);
    }
}
