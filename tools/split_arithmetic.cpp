// Stock split arithmetic.

#include "tools/split_arithmetic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "fund/whole_numbers.h"
#include "evaluation/result_curve.h"
#include "evaluation/trial_orders.h"
#include "fund/market_tables.h"

namespace {

// The lowest value the Run's payoff checks accept (the 32-bit range less its
// very bottom, as the Run tests it).
constexpr int64_t payoff_floor = -2147483647;
constexpr int64_t int32_top = std::numeric_limits<int32_t>::max();

// A price compared with a tick: the quotient of the split is a floating-point
// value, so a remainder that lands a hair above a tick still rounds to it.
constexpr double tick_tolerance = 1e-9;

// True when a 64-bit result would not survive the narrowing to int32_t that perform_split makes
// later. Both ends of the 32-bit range still pass.
bool beyond_int32(int64_t value) {
    return value > int32_top || value < std::numeric_limits<int32_t>::min();
}

// One kind of option: the fund's class list and per-series tables it is read
// from, and the plan's rows and new tables it is written into.
struct KindTables {
    bool put;
    int class_count;
    const ClassList<std::string>& class_text;
    const SeriesTable<int16_t>& price_whole;
    const SeriesTable<int16_t>& price_fraction;
    const SeriesTable<uint8_t>& theoretical;
    const SeriesTable<uint8_t>& parity;
    // From here on the references point into the plan under construction. Writing through them
    // changes that plan even though plan_class receives the struct as const.
    std::array<SplitClass, class_slots>& rows;
    SeriesTable<int16_t>& new_held;
    SeriesTable<int16_t>& new_whole;
    SeriesTable<int16_t>& new_fraction;
    SeriesTable<uint8_t>& new_theoretical;
    SeriesTable<uint8_t>& new_parity;
};

// The first strike position 1..strike count whose strike code is `code`, or 0.
int position_of_code(int64_t code) {
    const FundRecord& f = fund();
    // The search starts at 1, which leaves 0 free to mean "not found". It must match exactly: a
    // restated strike that falls between two grid strikes is not moved to a neighbour.
    for (int j = 1; j <= f.strike_count && j <= max_strikes; ++j)
        if (f.strike_value[size_t(j)] == code) return j;
    return 0;
}

// The payoff at expiry of `count` written options (negative: bought) at strike
// position `position`, added at every strike position it reaches, in 64 bits:
// a call pays from its strike upwards, a put from price 0 up to its strike.
void add_class_payoff(std::array<int64_t, strike_slots>& payoff, bool put, int64_t count, int position) {
    const FundRecord& f = fund();
    // Written options cost the fund money, hence the minus sign. With a size factor of 100, 2
    // written give a slope of -200 per price unit and 2 bought give +200.
    double slope = -static_cast<double>(count) * market().contract_size_factor;
    // Strike codes are then tenths of a price unit, so the distances below come out ten times too
    // large and the slope makes up for it.
    if (market().tenth_scale) slope /= 10.0;
    const int64_t strike = f.strike_value[size_t(position)];
    const int first = put ? 0 : position;
    const int last = put ? position : f.strike_count;
    for (int i = first; i <= last; ++i) {
        const int64_t distance = put ? strike - f.strike_value[size_t(i)] : f.strike_value[size_t(i)] - strike;
        // Each class is truncated on its own before it is added, so the sum can differ slightly
        // from truncating the total once.
        payoff[size_t(i)] += static_cast<int64_t>(std::trunc(static_cast<double>(distance) * slope));
    }
}

// Restates class i of one kind into the plan's row i and new tables.
void plan_class(const KindTables& k, int i, const SplitRatio& ratio, std::array<int64_t, strike_slots>& payoff) {
    const FundRecord& f = fund();
    const MarketTables& m = market();
    SplitClass& row = k.rows[size_t(i)];
    row = SplitClass{};

    OptionClass c;
    if (!parse_class_text(k.class_text[size_t(i)], c)) {
        row.refusal = SplitRefusal::strike_off_grid;
        return;
    }
    // The old values are stored before any further test, so the preview can show the old price
    // even for a class that is refused below.
    row.old_class = c;
    row.old_position = c.strike;
    row.old_price = SeriesPrice{k.price_whole[size_t(c.strike)][size_t(c.month)],
                                k.price_fraction[size_t(c.strike)][size_t(c.month)]};

    const int64_t old_code = f.strike_value[size_t(c.strike)];
    row.new_count = split_count(c.count, ratio);
    // The strike moves opposite to the count. At 1 old to 2 new, 10 options at code 100 become 20
    // at code 50, and 50 must itself be on the grid.
    row.new_position = position_of_code(split_strike_code(old_code, ratio));
    if (row.new_position == 0) {
        row.refusal = SplitRefusal::strike_off_grid;
        return;
    }
    // Tested on the 64-bit count, ahead of the cast to int16_t further down. The magnitude is used
    // because bought classes have negative counts.
    if (std::llabs(row.new_count) > max_class_count) {
        row.refusal = SplitRefusal::count_too_large;
        return;
    }
    // One option at 3 old to 2 new gives 1 x 2 / 3 = 0. A zero count would also look like a free
    // place in new_held, where nonzero means taken.
    if (row.new_count == 0) {
        row.refusal = SplitRefusal::count_zero;
        return;
    }
    const size_t j = size_t(row.new_position), month = size_t(c.month);
    // Truncation can merge two strikes: at 1 to 2, codes 100 and 101 both give 50. The class
    // earlier in the list keeps the place. Calls and puts have separate tables and cannot collide
    // with each other.
    if (k.new_held[j][month] != 0) {
        row.refusal = SplitRefusal::strike_taken;
        return;
    }
    row.new_price = split_price(row.old_price, ratio, m.fraction_mode, m.fraction_value);
    if (row.new_price.whole > max_order_price) {
        row.refusal = SplitRefusal::price_too_high;
        return;
    }

    // Tables and payoff are written only after the last test, so a refused class leaves no trace
    // in them.
    k.new_held[j][month] = static_cast<int16_t>(row.new_count);
    k.new_held[0][month] = 1;
    k.new_whole[j][month] = static_cast<int16_t>(row.new_price.whole);
    k.new_fraction[j][month] = row.new_price.fraction;
    // The two marks are not recalculated. They move unchanged from the old strike's row to the new
    // strike's row in the same month.
    k.new_theoretical[j][month] = k.theoretical[size_t(c.strike)][month];
    k.new_parity[j][month] = k.parity[size_t(c.strike)][month];
    add_class_payoff(payoff, k.put, row.new_count, row.new_position);
}

// Refusals that concern the fund as a whole; the first one found is kept.
void refuse(SplitPlan& plan, SplitRefusal why) {
    // Because later reasons are dropped, the order of the calls in plan_split decides which one
    // the user reads: holdings and prices come before the payoff.
    if (plan.fund_refusal == SplitRefusal::none) plan.fund_refusal = why;
}

void plan_holdings_and_prices(SplitPlan& plan) {
    const FundRecord& f = fund();
    const SplitRatio& r = plan.ratio;
    // The inverse of the ratio used for counts, so quantity times price stays the same apart from
    // truncation. The cast prevents an integer division, which would turn 1 / 2 into 0.
    const double price_ratio = static_cast<double>(r.split_old) / r.split_new;

    plan.old_shares = f.slot_quantity[1];
    plan.new_shares = split_count(plan.old_shares, r);
    if (beyond_int32(plan.new_shares)) refuse(plan, SplitRefusal::quantity_too_large);
    for (int k = 2; k <= 4; ++k) {
        // The 64-bit result stays in the plan even when it is refused; it is narrowed only in
        // perform_split.
        plan.new_quantity[size_t(k)] = split_count(f.slot_quantity[size_t(k)], r);
        if (beyond_int32(plan.new_quantity[size_t(k)])) refuse(plan, SplitRefusal::quantity_too_large);
        plan.new_warrant_price[size_t(k)] = f.slot_price[size_t(k)] * price_ratio;
        plan.new_warrant_strike[size_t(k)] = f.warrant_strike[size_t(k)] * price_ratio;
    }

    // If the lead value is the share itself, slot 1 supplies the price and the lead follows.
    // Otherwise slot 0 supplies it and the share price is set to a tenth: a lead of 5000 at 1 to 2
    // gives 2500 and a share price of 250.
    if (f.lead_is_share) {
        plan.new_share_price = f.slot_price[1] * price_ratio;
        plan.new_lead_price = plan.new_share_price;
    } else {
        plan.new_lead_price = f.slot_price[0] * price_ratio;
        plan.new_share_price = plan.new_lead_price / 10.0;
    }
    // The price screen's limit is the highest strike (in price units), and the
    // result curve has no values above its grid top (in strike units).
    const bool tenths = market().tenth_scale != 0;
    const int16_t top = f.strike_value[size_t(f.strike_count)];
    const double limit = tenths ? top / 10 : top;
    const double lead_in_strike_units = tenths ? plan.new_lead_price * 10.0 : plan.new_lead_price;
    if (plan.new_lead_price > limit || lead_in_strike_units > result_grid_top(plan.new_lead_price))
        refuse(plan, SplitRefusal::lead_price_too_high);

    // The dividend scales like a price, with the product formed first: 150 at 3 old to 2 new gives
    // 225.
    const int64_t dividend = int64_t{f.expected_dividend[1]} * r.split_old / r.split_new;
    plan.new_dividend = static_cast<int32_t>(std::min<int64_t>(dividend, int32_top));
    if (dividend > max_expected_dividend) refuse(plan, SplitRefusal::dividend_too_high);
}

// The new payoff held in 32 bits and the Run's three overflow tests on it.
void plan_payoff(SplitPlan& plan, const std::array<int64_t, strike_slots>& payoff) {
    const FundRecord& f = fund();
    bool overflow = false;
    // Runs over the whole array, including positions above the strike count, which no class
    // reaches and which therefore stay 0.
    for (size_t i = 0; i < payoff.size(); ++i) {
        overflow = overflow || beyond_int32(payoff[i]);
        // Clamping keeps the stored value within range, but a clamped payoff is never written to
        // the fund, since the overflow refuses the plan.
        plan.payoff[i] = clamped_int32(payoff[i]);
    }
    int64_t call_total = 0;
    // Refused rows are summed too. That cannot let a bad plan through, because any refused class
    // already fails it.
    for (int i = 1; i <= plan.call_rows; ++i) call_total += plan.calls[size_t(i)].new_count;
    const double calls_at_price =
        static_cast<double>(call_total) * market().contract_size_factor * plan.new_lead_price;
    const int64_t at_zero = payoff[0];
    const int64_t at_top = payoff[size_t(f.strike_count)];
    // These tests are slightly stricter than beyond_int32: -2147483648 fits 32 bits but is
    // rejected here. Only puts contribute to at_zero, since a call starts paying at position 1 or
    // higher.
    if (static_cast<double>(at_zero) - calls_at_price < payoff_floor || at_zero < payoff_floor ||
        at_top < payoff_floor)
        overflow = true;
    if (overflow) refuse(plan, SplitRefusal::payoff_overflow);
}

}  // namespace

SeriesPrice split_price(SeriesPrice old_price, const SplitRatio& r, uint8_t fraction_mode,
                        const std::array<double, 17>& fraction_value) {
    // In fraction mode the mode number is also the number of ticks, capped at the table's last
    // index, 16.
    const size_t ticks = std::min<size_t>(fraction_mode, fraction_value.size() - 1);
    // A tick index outside 0..ticks is pulled to the nearer end before the lookup, so a negative
    // fraction counts as index 0.
    const double old_fraction = fraction_mode != 0
                                    ? fraction_value[std::min<size_t>(size_t(std::max<int>(old_price.fraction, 0)), ticks)]
                                    : old_price.fraction / 10.0;
    const double price = (old_price.whole + old_fraction) * r.split_old / r.split_new;
    double whole = std::floor(price);
    const double rest = price - whole;

    int fraction = 0;
    if (fraction_mode != 0) {
        // A remainder this close to zero counts as a whole price; otherwise floating-point noise
        // would be rounded up to the first tick.
        if (rest > tick_tolerance) {
            fraction = -1;
            // Takes the first tick that reaches the remainder, which is the nearest one above only
            // if the tick values ascend. With ticks of 0.25, 0.5 and 0.75, a remainder of 0.3
            // gives tick 2, and 0.8 finds none and carries.
            for (size_t k = 1; k <= ticks; ++k)
                if (fraction_value[k] >= rest - tick_tolerance) {
                    fraction = int(k);
                    break;
                }
            if (fraction < 0) {  // above the last tick: the next whole unit
                fraction = 0;
                whole += 1.0;
            }
        }
    } else {
        // For example 15.5 at 1 old to 2 new is 7.75; 0.75 x 10 + 0.5 = 8, giving 7 and 8 tenths.
        fraction = static_cast<int>(std::trunc(rest * 10.0 + 0.5));
        if (fraction > 9) {
            fraction = 0;
            whole += 1.0;
        }
    }
    return SeriesPrice{whole_int32(whole), static_cast<int16_t>(fraction)};
}

SplitPlan plan_split(const SplitRatio& ratio) {
    const FundRecord& f = fund();
    SplitPlan plan;
    plan.ratio = ratio;
    // Rows count from 1, and the clamp keeps every later loop over the plan's rows within the
    // class limit, whatever count the fund holds.
    plan.call_rows = std::clamp<int>(f.call_class_count, 0, max_classes);
    plan.put_rows = std::clamp<int>(f.put_class_count, 0, max_classes);

    // One payoff for both kinds: calls and puts add into the same sums, which must be complete
    // before plan_payoff tests them.
    std::array<int64_t, strike_slots> payoff{};
    const KindTables calls{false, plan.call_rows, f.call_class_text, f.call_price_whole, f.call_price_fraction,
                           f.call_price_theoretical, f.call_below_parity, plan.calls, plan.calls_held,
                           plan.call_whole, plan.call_fraction, plan.call_theoretical, plan.call_parity};
    const KindTables puts{true, plan.put_rows, f.put_class_text, f.put_price_whole, f.put_price_fraction,
                          f.put_price_theoretical, f.put_below_parity, plan.puts, plan.puts_held,
                          plan.put_whole, plan.put_fraction, plan.put_theoretical, plan.put_parity};
    for (const KindTables* k : {&calls, &puts})
        for (int i = 1; i <= k->class_count; ++i) plan_class(*k, i, ratio, payoff);

    // Must come before plan_payoff, which reads the new lead price set here.
    plan_holdings_and_prices(plan);
    plan_payoff(plan, payoff);

    // A single refused class fails the whole split, so no fund is ever restated in part.
    plan.failed = plan.fund_refusal != SplitRefusal::none;
    for (int i = 1; i <= plan.call_rows; ++i) plan.failed = plan.failed || plan.calls[size_t(i)].refusal != SplitRefusal::none;
    for (int i = 1; i <= plan.put_rows; ++i) plan.failed = plan.failed || plan.puts[size_t(i)].refusal != SplitRefusal::none;
    return plan;
}

namespace {

// Set 0's class list of one kind written afresh from the plan's rows: texts,
// bought flags and class prices, in the order of the old list.
void write_class_list(const std::array<SplitClass, class_slots>& rows, int count, int16_t& class_count,
                      std::array<std::string, class_slots>& text, std::array<uint8_t, class_slots>& bought,
                      std::array<int16_t, class_slots>& whole, std::array<uint8_t, class_slots>& fraction) {
    class_count = static_cast<int16_t>(count);
    for (int i = 1; i <= count; ++i) {
        const SplitClass& row = rows[size_t(i)];
        // The text is built from the new count and strike position with the old month, as a split
        // does not move expiries. The count fits an int because a plan with one above the limit
        // never gets here.
        text[size_t(i)] = format_class_text(int(row.new_count), row.old_class.month, row.new_position);
        bought[size_t(i)] = row.new_count < 0;
        whole[size_t(i)] = static_cast<int16_t>(row.new_price.whole);
        fraction[size_t(i)] = static_cast<uint8_t>(row.new_price.fraction);
    }
}

}  // namespace

void perform_split(const SplitPlan& plan) {
    // All or nothing: this is checked before the first write. The narrowing casts below rely on
    // it, since the values they would cut off have already been refused.
    if (plan.failed) return;
    FundRecord& f = fund();

    f.fund_payoff_by_position = plan.payoff;

    f.slot_quantity[1] = static_cast<int32_t>(plan.new_shares);
    for (int k = 2; k <= 4; ++k) f.slot_quantity[size_t(k)] = static_cast<int32_t>(plan.new_quantity[size_t(k)]);

    // Whole tables are replaced, not single entries, so prices and marks at the old strikes
    // disappear along with the old classes.
    f.fund_calls_held = plan.calls_held;
    f.call_price_whole = plan.call_whole;
    f.call_price_fraction = plan.call_fraction;
    f.call_price_theoretical = plan.call_theoretical;
    f.call_below_parity = plan.call_parity;
    f.fund_puts_held = plan.puts_held;
    f.put_price_whole = plan.put_whole;
    f.put_price_fraction = plan.put_fraction;
    f.put_price_theoretical = plan.put_theoretical;
    f.put_below_parity = plan.put_parity;

    f.slot_price[0] = plan.new_lead_price;
    f.slot_price[1] = plan.new_share_price;
    // The lead price is held in two places, slot 0 and here, and both must change together.
    f.lead_option_price = plan.new_lead_price;
    for (int k = 2; k <= 4; ++k) {
        f.slot_price[size_t(k)] = plan.new_warrant_price[size_t(k)];
        f.warrant_strike[size_t(k)] = plan.new_warrant_strike[size_t(k)];
    }
    f.expected_dividend[1] = static_cast<int16_t>(plan.new_dividend);

    // The lists are rebuilt from the plan's own rows, so it does not matter that the tables they
    // once referred to have already been overwritten.
    write_class_list(plan.calls, plan.call_rows, f.call_class_count, f.call_class_text, f.call_class_bought,
                     f.call_class_price_whole, f.call_class_price_fraction);
    write_class_list(plan.puts, plan.put_rows, f.put_class_count, f.put_class_text, f.put_class_bought,
                     f.put_class_price_whole, f.put_class_price_fraction);
}
