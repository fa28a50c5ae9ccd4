// The figures that sum up a set's financial state.

#include "evaluation/fund_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "accounts/interest.h"
#include "evaluation/result_curve.h"
#include "fund/fund_record.h"
#include "pricing/warrants.h"

namespace {

// The highest cover ratio a panel shows (999.99 times the margin).
constexpr int32_t max_cover_ratio = 99999;
// The securities share is shown 4 characters wide.
constexpr int16_t min_securities_share = -999, max_securities_share = 9999;

// a / b (b at least 1) rounded to the nearest whole number, halves to the
// even neighbour, in whole numbers: a percentage that is an exact half stays one.
int64_t rounded_quotient(int64_t a, int64_t b) {
    int64_t q = a / b;
    const int64_t twice_rest = 2 * (a % b < 0 ? -(a % b) : a % b);
    if (twice_rest > b || (twice_rest == b && q % 2 != 0)) q += a < 0 ? -1 : 1;
    return q;
}

// The horizon in weeks as a fraction (per at least 1): weighed by exposure
// it is rarely whole, and an amount over it is formed from the fraction.
struct Weeks {
    int64_t weeks = 0;
    int64_t per = 1;
};

// trunc(amount x horizon / per_year), formed exactly: 21 a week over 79/7
// weeks is 237, where 21 x 11.2857... in binary floating point is 236.99...
int64_t over_horizon(int64_t amount, Weeks h, int64_t per_year = 1) {
    const __int128 whole = __int128{amount} * h.weeks / (__int128{h.per} * per_year);
    constexpr int64_t limit = std::numeric_limits<int64_t>::max();
    return whole > limit ? limit : whole < -limit ? -limit : int64_t(whole);
}

// The horizon from the weighting, completed: when the weighting gives no
// weeks (no written options, or none that still run) the whole weeks to the
// latest expiry; at least one week; the time target under target control.
Weeks completed_horizon(const SetResult& s) {
    const FundRecord& f = fund();
    const HorizonWork& w = horizon_work();
    Weeks h;
    if (w.weighed_exposure != 0) h = w.weighed_exposure > 0 ? Weeks{w.weighted_weeks, w.weighed_exposure}
                                                            : Weeks{-w.weighted_weeks, -w.weighed_exposure};
    if (h.weeks <= 0)
        h = {expiry_week[size_t(std::clamp<int>(s.latest_expiry_slot, 0, last_month_slot))] -
                 expiry_calendar().evaluation_week, 1};
    if (h.weeks < h.per) h = {1, 1};
    if (f.yield_target_control && f.time_target > 0) h = {f.time_target, 1};
    return h;
}

// The cover factors are whole percents, and a share price on the tenths is
// taken in whole tenths, so the cover is summed in thousandths of a money
// unit and cut once (70 % of 90 is 63, not the 62.99... that a binary 0.7
// leaves). A share price off the tenths counts as it stands.
int32_t cover_of_set(int set, int32_t trial_cash, int32_t cover_shares) {
    const FundRecord& f = fund();
    const int64_t securities = interest().securities_value[size_t(set)];
    const int64_t bonds_pct = f.cover_bonds_pct, stocks_pct = f.cover_stocks_pct;
    const int64_t credit = f.credit_usable_as_cover == 0 ? f.credit_balance : 0;
    const int64_t thousandths =
        10 * bonds_pct * f.yield_balance + 1000 * (int64_t{f.working_balance} + credit + trial_cash);
    if (!f.lead_is_share) return clamped_int32((thousandths + 10 * stocks_pct * securities) / 1000);

    const int64_t held = holdings_of(set)[1];
    if (int64_t tenths = 0; price_in_tenths(f.slot_price[1], tenths)) {
        const int64_t free_shares = int64_t{cover_shares} * tenths * stocks_pct / 1000;
        const int64_t others = (10 * securities - held * tenths) * stocks_pct;
        return clamped_int32((thousandths + 1000 * free_shares + others) / 1000);
    }
    const double price = f.slot_price[1], factor = stocks_pct / 100.0;
    const double free_shares = std::trunc(cover_shares * price * factor);
    return whole_int32(double(thousandths) / 1000.0 + free_shares + (double(securities) - double(held) * price) * factor);
}

}  // namespace

void compute_fund_figures(int set_number) {
    const FundRecord& f = fund();
    const int set = std::clamp(set_number, 0, set_count - 1);
    SetResult& s = set_result(set);
    FundFigures& out = s.figures;
    const InterestFigures& in = interest();
    const WarrantState& w = warrant_state();
    const SlotTable<int32_t>& holdings = holdings_of(set);
    auto held = [&](int slot) { return double(holdings[size_t(slot)]); };

    // Cover: the yield account and the securities at their cover factors, the
    // working account with the trial's cash, less the credit debt unless the
    // credit may be used. In share funds the lead-value shares count only as
    // far as they were not used for direct cover of written calls.
    out.cover = cover_of_set(set, s.trial_cash, s.margin.cover_shares);

    const Weeks horizon = completed_horizon(s);
    out.horizon = double(horizon.weeks) / double(horizon.per);

    const int64_t present = int64_t{in.fund_value[size_t(set)]} + f.open_credit_interest + f.open_debit_interest +
                            f.tax_credit;
    out.present_value = clamped_int32(present);

    // The end value: the open options at their intrinsic value instead of
    // their price, the interest (and dividends) over the horizon, and the
    // warrants at their value at the shortened expiry instead of their price.
    double end = double(out.present_value) - s.margin.intrinsic_liability + s.open_option_balance;
    const int64_t weekly_interest = (int64_t{in.annual_debit_interest} + in.annual_credit_interest) / weeks_per_year;
    end += double(over_horizon(weekly_interest, horizon));
    // A whole share of the year stays whole (30 over 26 weeks is 15, not 14.99...).
    if (f.include_dividends) end += double(over_horizon(in.annual_dividends, horizon, weeks_per_year));
    if (f.expiry_shortening > 0) {
        PriceSum at_price;
        double at_target = 0.0;
        for (int slot : warrant_slot_numbers) {
            at_price.add(holdings[size_t(slot)], f.slot_price[size_t(slot)]);
            at_target += held(slot) * w.target_value[size_t(slot)];
        }
        end += std::trunc(at_target) - std::trunc(at_price.value());
    }
    out.end_value = whole_int32(end);

    out.margin_shown = s.margin.margin;

    // Cover in percent of the margin, formed in whole numbers (2.3 times the
    // margin is 230, never 229.99...) and held to what the panel shows; no
    // margin counts as fully covered by any cover.
    if (s.margin.margin >= 1) {
        const int64_t ratio = int64_t{out.cover} * 100 / s.margin.margin;
        out.cover_ratio = int32_t(std::clamp<int64_t>(ratio, 0, max_cover_ratio));
    } else {
        out.cover_ratio = out.cover >= 1 ? max_cover_ratio : 0;
    }

    if (out.present_value >= 1) {
        const int64_t share = rounded_quotient(int64_t{in.securities_value[size_t(set)]} * 100, out.present_value);
        out.securities_share = int16_t(std::clamp<int64_t>(share, min_securities_share, max_securities_share));
    } else {
        out.securities_share = 0;
    }

    // What the target panel shows of this set, before the next set's
    // interest computation overwrites the shared values.
    out.annual_target_yield = in.annual_target_yield;
    out.annual_credit_interest = in.annual_credit_interest;
    out.annual_debit_interest = in.annual_debit_interest;
    out.annual_dividends = in.annual_dividends;
    out.weekly_target = in.weekly_target;
    out.securities_value = in.securities_value[size_t(set)];
    out.fund_value = in.fund_value[size_t(set)];

    out.target_amount = 0;
    if (f.yield_target_control) {
        out.target_amount = clamped_int32(over_horizon(in.weekly_target, horizon));
        if (out.target_amount < 0) target_zone(set);
    }
}
