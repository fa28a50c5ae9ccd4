// The fund figures of a set: the horizon of its written options, cover,
// present and end value, cover ratio, securities share, target amount with
// its zone, and the set's copies of what the target panel shows.

#include <gtest/gtest.h>

#include <cmath>

#include "accounts/interest.h"
#include "main/run_commands.h"
#include "evaluation/fund_figures.h"
#include "evaluation/result_curve.h"
#include "evaluation/run.h"
#include "fund/expiry_calendar.h"
#include "fund/market_tables.h"
#include "pricing/warrants.h"
#include "main/main_state.h"
#include "test_support.h"

namespace {

// An index fund (or share fund) with nothing held, the accounts empty, set
// `set` current, the date in month `month` with the evaluation week `week`.
void open_figures_fund(bool share = false, int set = 0, int month = 3, int week = 9) {
    open_test_fund(Market::germany, share, 10);
    reset_run_state();
    run_scratch() = RunScratch{};
    reset_warrant_state();
    reset_main_screen();
    interest() = InterestFigures{};
    FundRecord& f = fund();
    f.lead_option_price = share ? 30 : 1600;
    f.working_balance = f.yield_balance = f.credit_balance = 0;
    f.cover_bonds_factor = 0.9;
    f.cover_stocks_factor = 0.5;
    f.yield_target_control = 0;
    f.time_target = 0;
    f.include_dividends = 0;
    f.expiry_shortening = 0;
    current_date() = CurrentDate{15, int16_t(month), 2026};
    expiry_calendar().evaluation_week = int16_t(week);
    run_state().current_set = set;
}

SetResult& current() { return set_result(run_state().current_set); }

// The horizon weighting and the figures, as the Run runs them.
void figures() {
    weigh_horizon(run_state().current_set);
    compute_fund_figures(run_state().current_set);
}

}  // namespace

// Exposure in months 3 (expiry week 11) and 6 (week 24) from week 9:
// 2 x 100/400 + 15 x 300/400 weeks. The total is shown in currency units.
TEST(FundFigures, HorizonWeighsTheWeeksByExposure) {
    open_figures_fund();
    current().exposure_by_month[3] = 100;
    current().exposure_by_month[6] = 300;
    weigh_horizon(run_state().current_set);
    EXPECT_DOUBLE_EQ(current().figures.horizon, 11.75);
    EXPECT_EQ(current().figures.total_exposure, 4000);
    EXPECT_EQ(horizon_work().exposure_by_slot[6], 300);
}

// In November, February stands for next year's February (week 59).
TEST(FundFigures, HorizonCountsNextYearsMonths) {
    open_figures_fund(false, 1, 11, 44);
    current().exposure_by_month[12] = 100;
    current().exposure_by_month[2] = 100;
    current().exposure_by_month[10] = 5000;  // October lies behind November: not traded
    weigh_horizon(run_state().current_set);
    // (50 - 44) x 100 / 5200 + (59 - 44) x 100 / 5200
    EXPECT_DOUBLE_EQ(current().figures.horizon, (6.0 * 100 + 15.0 * 100) / 5200.0);
    EXPECT_EQ(horizon_work().exposure_by_slot[14], 100);
    EXPECT_EQ(horizon_work().exposure_by_slot[10], 0);
}

TEST(FundFigures, HorizonCompleted) {
    struct Case {
        const char* what;
        int exposure_month;   // 0: no written options
        int latest_slot;
        int week;
        int16_t time_target;
        uint8_t control;
        double horizon;
    };
    const Case cases[] = {
        {"no written options: weeks to the latest expiry", 0, 6, 10, 0, 0, 14.0},
        {"no options at all: one week", 0, 0, 10, 0, 0, 1.0},
        {"written only in the current month after its expiry week", 3, 3, 11, 0, 0, 1.0},
        {"time target under target control", 6, 6, 10, 5, 1, 5.0},
        {"time target without target control", 0, 0, 10, 5, 0, 1.0},
    };
    for (const Case& c : cases) {
        open_figures_fund(false, 0, 3, c.week);
        if (c.exposure_month) current().exposure_by_month[size_t(c.exposure_month)] = 100;
        current().latest_expiry_slot = int16_t(c.latest_slot);
        fund().time_target = c.time_target;
        fund().yield_target_control = c.control;
        figures();
        EXPECT_DOUBLE_EQ(current().figures.horizon, c.horizon) << c.what;
    }
}

// Cover: yield account x 0.9 + working account + trial cash + securities x
// 0.5, less the credit debt unless the credit may be used.
TEST(FundFigures, CoverWithAndWithoutUsableCredit) {
    open_figures_fund(false, 1);
    FundRecord& f = fund();
    f.yield_balance = 90000;
    f.working_balance = 10000;
    f.credit_balance = -20000;
    current().trial_cash = 500;
    interest().securities_value[1] = 4000;
    f.credit_usable_as_cover = 0;
    figures();
    EXPECT_EQ(current().figures.cover, 81000 + 10000 - 20000 + 500 + 2000);
    f.credit_usable_as_cover = 1;
    figures();
    EXPECT_EQ(current().figures.cover, 81000 + 10000 + 500 + 2000);
}

// Share funds: the shares left after direct cover count at the cover factor;
// the held shares themselves are not counted twice.
TEST(FundFigures, ShareFundCoverCountsTheFreeShares) {
    open_figures_fund(true);
    FundRecord& f = fund();
    f.yield_balance = 90000;
    f.working_balance = 10000;
    f.credit_usable_as_cover = 1;
    f.slot_price[1] = 30;
    f.slot_quantity[1] = 150;
    current().margin.cover_shares = 100;
    interest().securities_value[0] = 5000;  // the 150 shares (4500) and 500 of other securities
    figures();
    EXPECT_EQ(current().figures.cover, 81000 + 10000 + 1500 + 250);

    // The share price as the price entry leaves it at 45.3 (held just below):
    // the 100 free shares are 4530 x 0.5 = 2265, the 150 shares 6795.
    double stepped = 46.0;
    for (int i = 0; i < 7; ++i) stepped -= 0.1;
    f.slot_price[1] = stepped;
    interest().securities_value[0] = 6795 + 500;
    figures();
    EXPECT_EQ(current().figures.cover, 81000 + 10000 + 2265 + 250);
}

// The cover factors are whole percents: each term is formed exactly and the
// sum cut once. 90 % of 89544 is 80589.6 and half of 41500 less 8 shares at
// 32.9 is 20618.4, so with 57938 on the working account the cover is 159146;
// 70 % of 90 is 63, though 90 x 0.7 is 62.99... in binary floating point.
TEST(FundFiguresCover, FormedFromWholePercents) {
    struct Case {
        const char* what;
        bool share;
        int16_t bonds_pct, stocks_pct;
        int32_t yield, working, credit, securities;
        int32_t held, cover_shares;   // share funds: lead-value shares held and left free for cover
        double share_price;
        int32_t cover;
    };
    const Case cases[] = {
        {"default factors", true, 90, 50, 89544, 57938, 0, 41500, 8, 0, 32.9, 80589 + 57938 + 20618 + 1},
        {"yield account at 70 %", false, 70, 50, 90, 0, 0, 0, 0, 0, 0.0, 63},
        {"securities at 70 %", false, 90, 70, 0, 0, 0, 90, 0, 0, 0.0, 63},
        {"free shares at 70 %: 10 at 9.0", true, 90, 70, 0, 0, 0, 90, 10, 10, 9.0, 63},
        {"a debt that must be deducted", false, 70, 50, 90, 0, -100, 0, 0, 0, 0.0, -37},
        {"cut toward zero below 0", false, 90, 50, 0, -10, 0, 9, 0, 0, 0.0, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_figures_fund(c.share);
        FundRecord& f = fund();
        f.cover_bonds_pct = c.bonds_pct;
        f.cover_stocks_pct = c.stocks_pct;
        f.cover_bonds_factor = c.bonds_pct / 100.0;
        f.cover_stocks_factor = c.stocks_pct / 100.0;
        f.credit_usable_as_cover = 0;
        f.yield_balance = c.yield;
        f.working_balance = c.working;
        f.credit_balance = c.credit;
        f.slot_price[1] = c.share_price;
        f.slot_quantity[1] = c.held;
        current().margin.cover_shares = c.cover_shares;
        interest().securities_value[0] = c.securities;
        figures();
        EXPECT_EQ(current().figures.cover, c.cover);
    }
}

// Present value: fund value, open interest and tax credit. End value: the
// open options at intrinsic value, the interest per week (a whole division
// by 52) and the dividends over the horizon, the warrants at their value at
// the shortened expiry.
TEST(FundFigures, PresentAndEndValue) {
    open_figures_fund();
    FundRecord& f = fund();
    InterestFigures& in = interest();
    in.fund_value[0] = 100000;
    f.open_credit_interest = 300;
    f.open_debit_interest = -200;
    f.tax_credit = 50;
    current().margin.intrinsic_liability = 2000;
    current().open_option_balance = 5000;
    in.annual_debit_interest = -520;
    in.annual_credit_interest = 5771;  // (5771 - 520) / 52 = 100.98: 100 a week
    in.annual_dividends = 2600;
    f.include_dividends = 1;
    f.yield_target_control = 1;
    f.time_target = 10;
    f.expiry_shortening = 4;
    f.slot_quantity[2] = 100;
    f.slot_price[2] = 3.0;
    warrant_state().target_value[2] = 2.5;
    figures();
    const FundFigures& g = current().figures;
    EXPECT_EQ(g.present_value, 100150);
    EXPECT_EQ(g.end_value, 100150 - 2000 + 5000 + 1000 + 500 - 300 + 250);

    f.expiry_shortening = 0;  // the warrants then count at their price
    f.include_dividends = 0;
    figures();
    EXPECT_EQ(current().figures.end_value, 100150 - 2000 + 5000 + 1000);
}

// Expected dividends over a whole number of weeks that make a whole amount:
// 30 a year over 26 weeks is 15, though 30 / 52 x 26 in floating point is 14.99...
TEST(FundFigures, DividendsOverTheHorizonAreNotCutShort) {
    struct Case {
        int32_t dividends;
        int16_t weeks;
        int32_t added;
    };
    const Case cases[] = {{30, 26, 15}, {60, 13, 15}, {120, 39, 90}, {100, 10, 19}};
    for (const Case& c : cases) {
        open_figures_fund();
        FundRecord& f = fund();
        interest().fund_value[0] = 1000;
        interest().annual_dividends = c.dividends;
        f.include_dividends = 1;
        f.yield_target_control = 1;
        f.time_target = c.weeks;
        figures();
        EXPECT_EQ(current().figures.end_value, 1000 + c.added) << c.dividends << " over " << c.weeks;
    }
}

// Exposure of 200 in March (expiry week 11) and 500 in June (week 24) from
// week 9 weighs the horizon to (2 x 200 + 15 x 500) / 700 = 79/7 weeks. 21 a
// week over it is 237 exactly (1092 a year is 21 a week), for the interest,
// the dividends and the target alike, though 21 x 11.2857... in binary
// floating point is 236.99...
TEST(FundFiguresHorizon, AmountsOverAWeighedHorizonAreFormedFromItsFraction) {
    struct Case {
        const char* what;
        int32_t credit_interest, dividends, weekly_target;
        int32_t end_gain, target;
    };
    const Case cases[] = {
        {"interest", 1092, 0, 0, 237, 0},
        {"dividends", 0, 1092, 0, 237, 0},
        {"target", 0, 0, 21, 0, 237},
        {"a negative target", 0, 0, -21, 0, -237},
        {"all three", 1092, 1092, 21, 474, 237},
        {"not whole: 1 a week over 79/7", 52, 0, 1, 11, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_figures_fund();
        FundRecord& f = fund();
        f.include_dividends = 1;
        f.yield_target_control = 1;
        interest().fund_value[0] = 1000;
        interest().annual_credit_interest = c.credit_interest;
        interest().annual_dividends = c.dividends;
        interest().weekly_target = c.weekly_target;
        current().exposure_by_month[3] = 200;
        current().exposure_by_month[6] = 500;
        figures();
        EXPECT_DOUBLE_EQ(current().figures.horizon, 79.0 / 7.0);
        EXPECT_EQ(current().figures.end_value, 1000 + c.end_gain);
        EXPECT_EQ(current().figures.target_amount, c.target);
    }
}

// Warrants priced as the price entry leaves them (two steps down from 400,
// held just below 399.8): 10 of them are worth 3998 at their price.
TEST(FundFigures, WarrantsAtAPriceSteppedInTenths) {
    open_figures_fund();
    FundRecord& f = fund();
    interest().fund_value[0] = 10000;
    double price = 400.0;
    for (int i = 0; i < 2; ++i) price -= 0.1;
    f.slot_price[2] = price;
    f.slot_quantity[2] = 10;
    warrant_state().target_value[2] = 300.0;
    f.expiry_shortening = 4;
    figures();
    EXPECT_EQ(current().figures.end_value, 10000 - 3998 + 3000);
}

TEST(FundFigures, CoverRatio) {
    struct Case {
        int32_t cover, margin, ratio;
    };
    const Case cases[] = {
        {1500, 1000, 150}, {1199, 1000, 119}, {1, 0, 99999}, {0, 0, 0}, {-50, 0, 0},
        {2000000000, 1, 99999},  // 2e11 percent, held to what the panel shows
        {-5000, 1000, 0},
        {23000, 10000, 230},     // 2.3 times the margin exactly, though 23000 / 10000 x 100 is 229.99... in floating point
        {-1, 1, 0},
    };
    for (const Case& c : cases) {
        open_figures_fund();
        fund().working_balance = c.cover;
        current().margin.margin = c.margin;
        figures();
        EXPECT_EQ(current().figures.cover_ratio, c.ratio) << c.cover << " / " << c.margin;
        EXPECT_EQ(current().figures.margin_shown, c.margin);
    }
}

TEST(FundFigures, SecuritiesShare) {
    struct Case {
        int32_t securities, present;
        int16_t share;
    };
    const Case cases[] = {
        {125, 1000, 12}, {135, 1000, 14},  // halves to the even neighbour
        {500, 0, 0}, {500, -10, 0},
        {1000000000, 1, 9999},             // held to the 4 characters of its field
        {2300, 4000, 58}, {4900, 4000, 122},  // exact halves, though 57.49... and 122.50... in floating point
        {-2300, 4000, -58},
    };
    for (const Case& c : cases) {
        open_figures_fund();
        interest().securities_value[0] = c.securities;
        interest().fund_value[0] = c.present;
        figures();
        EXPECT_EQ(current().figures.securities_share, c.share) << c.securities << " / " << c.present;
    }
}

// A negative target under target control widens the zone to where the
// curve reaches it; without target control the target is 0.
TEST(FundFigures, NegativeTargetMovesTheZone) {
    open_figures_fund();
    fund().zone_base = 1234;  // 123 tens: zone 1477..1723
    // A short straddle at 1600 (contract size factor 1) on the grid of 25.
    auto& payoff = run_scratch().set_payoff_by_price;
    for (int p = 0; p <= 5000; p += 25) payoff[size_t(p)] = -std::abs(p - 1600);
    fund().yield_target_control = 1;
    fund().time_target = 5;
    interest().weekly_target = -101;  // -505 over 5 weeks: -50 tens
    build_result_curve(run_state().current_set, run_inputs());
    compute_fund_figures(run_state().current_set);
    const SetResult& s = current();
    EXPECT_EQ(s.figures.target_amount, -505);
    EXPECT_EQ(s.zone_low, 1427);
    EXPECT_EQ(s.zone_high, 1773);

    fund().yield_target_control = 0;
    build_result_curve(run_state().current_set, run_inputs());
    compute_fund_figures(run_state().current_set);
    EXPECT_EQ(current().figures.target_amount, 0);
    EXPECT_EQ(current().zone_low, 1477);
    EXPECT_EQ(current().zone_high, 1723);
}

// Each set keeps what the target panel shows of it, whatever the next set's
// interest computation leaves in the shared values.
TEST(FundFigures, PerSetCopiesForTheTargetPanel) {
    open_figures_fund(false, 1);
    InterestFigures& in = interest();
    in.annual_credit_interest = 700;
    in.annual_debit_interest = -300;
    in.annual_dividends = 40;
    in.weekly_target = 12;
    in.securities_value[1] = 5000;
    in.fund_value[1] = 90000;
    current().exposure_by_month[6] = 100;
    figures();

    run_state().current_set = 2;
    in = InterestFigures{};
    in.annual_credit_interest = 1;
    figures();

    const FundFigures& g = set_result(1).figures;
    EXPECT_EQ(g.annual_credit_interest, 700);
    EXPECT_EQ(g.annual_debit_interest, -300);
    EXPECT_EQ(g.annual_dividends, 40);
    EXPECT_EQ(g.weekly_target, 12);
    EXPECT_EQ(g.securities_value, 5000);
    EXPECT_EQ(g.fund_value, 90000);
    EXPECT_DOUBLE_EQ(g.horizon, 24.0 - 9.0);
    EXPECT_EQ(g.total_exposure, 1000);
    EXPECT_DOUBLE_EQ(set_result(2).figures.horizon, 1.0);
}
