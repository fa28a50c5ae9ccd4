// The result curve: grid tops, the curve of written and bought options with
// cash and securities, the best result, the result at today's price and the
// profit zone, the zone against a negative target, and the lookups held to
// the grid.

#include <gtest/gtest.h>

#include <cmath>

#include "accounts/interest.h"
#include "main/run_commands.h"
#include "evaluation/fund_figures.h"
#include "fund/order_rows.h"
#include "evaluation/result_curve.h"
#include "evaluation/run.h"
#include "fund/expiry_calendar.h"
#include "fund/market_tables.h"
#include "pricing/warrants.h"
#include "main/main_state.h"
#include "test_support.h"
#include "ui/steppers.h"

namespace {

// A fund of the market with nothing held, the Run's payoff empty and set
// `set` current, its lead price for options S.
void open_curve_fund(Market market, bool share, int16_t contract_size, double S, int set = 0) {
    open_test_fund(market, share, contract_size);
    reset_run_state();
    run_scratch() = RunScratch{};
    reset_warrant_state();
    reset_main_screen();
    interest() = InterestFigures{};
    current_date() = CurrentDate{15, 3, 2026};
    expiry_calendar().evaluation_week = 10;
    fund().lead_option_price = S;
    fund().zone_base = 0;
    run_state().current_set = set;
}

// Adds `count` options (positive written, negative bought) at strike position
// j to the Run's payoff, as the Run places it at the strike prices: calls
// from the strike up to the top strike, puts from 0 up to the strike.
void add_option(bool call, int j, int count) {
    const FundRecord& f = fund();
    auto& payoff = run_scratch().set_payoff_by_price;
    const double tenth = market().tenth_scale ? 10.0 : 1.0;
    const double slope = -count * market().contract_size_factor / tenth;
    const int K = f.strike_value[size_t(j)];
    for (int i = 0; i <= f.strike_count; ++i) {
        const int p = f.strike_value[size_t(i)];
        if (call && p >= K) payoff[size_t(p)] += int32_t(std::trunc((p - K) * slope));
        if (!call && p <= K) payoff[size_t(p)] += int32_t(std::trunc((K - p) * slope));
    }
}


const SetResult& current() { return set_result(run_state().current_set); }

}  // namespace

TEST(ResultCurve, GridTopsByMarketKindAndPrice) {
    struct Case {
        Market market;
        bool share;
        double S;
        int top;
    };
    const Case cases[] = {
        {Market::usa, false, 99.9, 200},         {Market::usa, false, 100, 400},
        {Market::netherlands, false, 619, 800},  {Market::usa, false, 620, 1000},
        {Market::switzerland, false, 999, 2000}, {Market::switzerland, false, 6200, 10000},
        {Market::germany, false, 499, 1000},     {Market::germany, false, 1600, 3000},
        {Market::france, false, 3100, 5000},     {Market::usa, true, 39.9, 1000},
        {Market::usa, true, 129, 3000},          {Market::usa, true, 130, 4500},
        {Market::netherlands, true, 49, 1000},   {Market::netherlands, true, 120, 3750},
        {Market::germany, true, 99, 200},        {Market::great_britain, true, 199, 500},
        {Market::france, true, 499, 1000},       {Market::switzerland, true, 999, 2000},
        {Market::germany, true, 1499, 3000},     {Market::germany, true, 1500, 5000},
        {Market::great_britain, true, 1000, 3200}, {Market::france, true, 1999, 4000},
        {Market::france, true, 2000, 8000},      {Market::switzerland, true, 2499, 5000},
        {Market::switzerland, true, 4999, 9500}, {Market::switzerland, true, 5000, 12500},
        // 99.8 stepped up twice by 0.1 is held just below 100: it is 100.
        {Market::usa, false, 99.8 + 0.1 + 0.1, 400},
    };
    for (const Case& c : cases) {
        open_test_fund(c.market, c.share);
        EXPECT_EQ(result_grid_top(c.S), c.top) << int(c.market) << " share " << c.share << " S " << c.S;
    }
}

// One written call in an index fund of code 1: flat at 0 up to the strike,
// falling by count x contract size factor per point above it. The best is 0,
// so the zone is the flat part from 0 to the strike.
TEST(ResultCurve, OneWrittenCallIndexFund) {
    open_curve_fund(Market::usa, false, 100, 750.3);
    add_option(true, strike_position_of(700), 1);
    build_result_curve(run_state().current_set, run_inputs());
    const SetResult& s = current();
    EXPECT_EQ(s.grid_top, 1000);
    EXPECT_EQ(curve_value(s, 0), 0);
    EXPECT_EQ(curve_value(s, 700), 0);
    EXPECT_EQ(curve_value(s, 701), -10);
    EXPECT_EQ(curve_value(s, 853), -1530);
    EXPECT_EQ(curve_value(s, 1000), -3000);
    EXPECT_EQ(s.best_result, 0);
    EXPECT_EQ(s.zone_low, 0);
    EXPECT_EQ(s.zone_high, 700);
    // 750.3: curve(750) = -500, a tenth of the way to curve(751) = -510.
    EXPECT_DOUBLE_EQ(s.result_at_price, -5030.0);
}

// The tenths digit comes from the price rounded to tenths: 702.3 is 702 and
// 3 tenths, though 702.3 - 702 is 0.2999... in floating point.
TEST(ResultCurve, TenthsDigitFromThePriceRoundedToTenths) {
    open_curve_fund(Market::usa, false, 100, 702.3);
    add_option(true, strike_position_of(700), 1);
    build_result_curve(run_state().current_set, run_inputs());
    EXPECT_DOUBLE_EQ(current().result_at_price, -230.0);  // (-20 + (-30 - -20) x 0.3) x 10

    open_curve_fund(Market::usa, false, 100, 702.96);     // rounds to 703.0
    add_option(true, strike_position_of(700), 1);
    build_result_curve(run_state().current_set, run_inputs());
    EXPECT_DOUBLE_EQ(current().result_at_price, -300.0);
}

// A short straddle with a base of 123 tens: the break-even prices to the
// whole point, at unit resolution (code 1) and refined from the 5-cells
// (code 2, strike step 25).
TEST(ResultCurve, ShortStraddleZoneToTheWholePoint) {
    open_curve_fund(Market::usa, false, 100, 500);
    fund().zone_base = 1234;  // 123.4 tens, rounded to 123
    add_option(true, strike_position_of(500), 1);
    add_option(false, strike_position_of(500), 1);
    build_result_curve(run_state().current_set, run_inputs());
    {
        const SetResult& s = current();
        EXPECT_EQ(s.grid_top, 800);
        EXPECT_EQ(curve_value(s, 500), 123);
        EXPECT_EQ(curve_value(s, 488), 3);
        EXPECT_EQ(curve_value(s, 487), -7);
        EXPECT_EQ(s.zone_low, 488);
        EXPECT_EQ(s.zone_high, 512);
        EXPECT_EQ(s.best_result, 1230);
        EXPECT_DOUBLE_EQ(s.result_at_price, 1230.0);  // on a grid point: no interpolation
    }

    open_curve_fund(Market::germany, false, 10, 1600);  // contract size factor 1
    fund().zone_base = 1234;
    add_option(true, strike_position_of(1600), 1);
    add_option(false, strike_position_of(1600), 1);
    build_result_curve(run_state().current_set, run_inputs());
    const SetResult& s = current();
    EXPECT_EQ(s.grid_top, 3000);
    // Grid points 1475 (-2) and 1500 (23); the 5-cell 1480 is 3, then to the point.
    EXPECT_EQ(curve_value(s, 1475), -2);
    EXPECT_EQ(curve_value(s, 1480), 3);
    EXPECT_EQ(curve_value(s, 1477), 0);
    EXPECT_EQ(s.zone_low, 1477);
    EXPECT_EQ(s.zone_high, 1723);
    EXPECT_EQ(s.best_result, 1230);
    EXPECT_DOUBLE_EQ(s.result_at_price, 1230.0);
}

// Codes 2..5 read the result between 5-cells by whole units past the cell.
TEST(ResultCurve, ResultAtPriceBetweenFiveCells) {
    open_curve_fund(Market::germany, false, 10, 1603.7);
    fund().zone_base = 1234;
    add_option(true, strike_position_of(1600), 1);
    add_option(false, strike_position_of(1600), 1);
    build_result_curve(run_state().current_set, run_inputs());
    // b = 1600 (123), t = 3: 123 + (118 - 123) x 3 / 5 = 120.
    EXPECT_DOUBLE_EQ(current().result_at_price, 1200.0);

    // Stepped up to 1605 by tenths, the price is held just below it: it is
    // read at 1605 (118), not 4 units past 1600 (119).
    double stepped = 1604.7;
    for (int i = 0; i < 3; ++i) stepped += 0.1;
    open_curve_fund(Market::germany, false, 10, stepped);
    fund().zone_base = 1234;
    add_option(true, strike_position_of(1600), 1);
    add_option(false, strike_position_of(1600), 1);
    build_result_curve(run_state().current_set, run_inputs());
    EXPECT_DOUBLE_EQ(current().result_at_price, 1180.0);
}

// Nothing held, no cash, no base: flat at 0, best 0, the zone the whole grid.
TEST(ResultCurve, FlatEmptySetZoneIsTheWholeGrid) {
    struct Case {
        Market market;
        bool share;
        double S;
    };
    for (const Case& c : {Case{Market::usa, false, 400}, Case{Market::germany, false, 1600},
                          Case{Market::germany, true, 1200}, Case{Market::usa, true, 50}}) {
        open_curve_fund(c.market, c.share, 10, c.S, 2);
        build_result_curve(run_state().current_set, run_inputs());
        const SetResult& s = current();
        EXPECT_EQ(s.best_result, 0);
        EXPECT_EQ(s.zone_low, 0);
        EXPECT_EQ(s.zone_high, s.grid_top) << int(c.market);
        EXPECT_EQ(s.result_at_price, 0.0);
    }
}

// A profit only at price 0 (a bought put at the lowest strike under a
// negative base): no price from 1 upwards qualifies, so the zone is 0..0.
TEST(ResultCurve, ProfitOnlyAtPriceZeroGivesZoneZero) {
    open_curve_fund(Market::usa, false, 100, 400);
    fund().zone_base = -450;             // -45 tens
    add_option(false, 1, -1);            // bought put at 5: +50 at price 0
    build_result_curve(run_state().current_set, run_inputs());
    const SetResult& s = current();
    EXPECT_EQ(curve_value(s, 0), 5);
    EXPECT_EQ(curve_value(s, 1), -5);
    EXPECT_EQ(s.best_result, 50);
    EXPECT_EQ(s.zone_low, 0);
    EXPECT_EQ(s.zone_high, 0);

    open_curve_fund(Market::germany, false, 10, 1600);
    fund().zone_base = -240;             // -24 tens
    add_option(false, 1, -1);            // bought put at 25: +25 at price 0
    build_result_curve(run_state().current_set, run_inputs());
    EXPECT_EQ(current().zone_low, 0);
    EXPECT_EQ(current().zone_high, 0);
}

// Share funds above a top of 1000 fill between strikes only every 10 units;
// the cells between are filled in too, nothing of an earlier evaluation
// stays behind up to the top, and every lookup above the top reads the top.
TEST(ResultCurve, EveryCellDefinedAndLookupsHeldToTheGrid) {
    open_curve_fund(Market::germany, true, 50, 1200);  // contract size factor 5
    SetResult& s = set_result(0);
    s.curve.fill(123456789);
    add_option(true, strike_position_of(1200), 1);
    fund().zone_base = -1000;           // no profit anywhere
    build_result_curve(run_state().current_set, run_inputs());
    EXPECT_EQ(s.grid_top, 3000);
    for (int p = 0; p <= s.grid_top; ++p) ASSERT_NE(s.curve[size_t(p)], 123456789) << p;
    // Strikes 1200 and 1300: -100 and -100 - 500 = -600; 1205 lies on the line.
    EXPECT_EQ(curve_value(s, 1200), -100);
    EXPECT_EQ(curve_value(s, 1300), -600);
    EXPECT_EQ(curve_value(s, 1210), -150);
    EXPECT_EQ(curve_value(s, 1205), -125);
    EXPECT_EQ(curve_value(s, 3001), s.curve[3000]);
    EXPECT_EQ(curve_value(s, curve_cells - 1), s.curve[3000]);
    EXPECT_EQ(curve_value(s, -20), curve_value(s, 0));
    EXPECT_EQ(curve_value(s, 99999), curve_value(s, 3000));
    // No profit: the range at the best value, searched in steps of 10.
    EXPECT_EQ(s.best_result, -1000);
    EXPECT_EQ(s.zone_low, 0);
    EXPECT_EQ(s.zone_high, 1200);
}

// A lead price above the grid top reads the curve at the top.
TEST(ResultCurve, LeadPriceAboveTheTopReadsAtTheTop) {
    open_curve_fund(Market::usa, false, 100, 1000);
    add_option(true, strike_position_of(700), 1);
    fund().lead_option_price = 1234.5;  // beyond the grid of 1000
    build_result_curve(run_state().current_set, run_inputs());
    const SetResult& s = current();
    EXPECT_EQ(s.grid_top, 1000);
    EXPECT_DOUBLE_EQ(s.result_at_price, -30000.0);

    open_curve_fund(Market::germany, false, 10, 7000);  // top 5000
    add_option(true, strike_position_of(4000), 1);
    build_result_curve(run_state().current_set, run_inputs());
    EXPECT_DOUBLE_EQ(current().result_at_price, -10000.0);
}

// Share funds: the shares count at the lead price, the warrants at their
// grid values, and both the same in a tenth-scale fund as in any other.
TEST(ResultCurve, SecuritiesCountTheSameInTenthScaleFunds) {
    struct Case {
        Market market;
        int strike;   // a strike of the grid, strike units
        int price;    // that strike in price units
    };
    for (const Case& c : {Case{Market::germany, 30, 30}, Case{Market::usa, 300, 30}}) {
        open_curve_fund(c.market, true, 100, 25);
        FundRecord& f = fund();
        const int j = strike_position_of(c.strike);
        f.slot_quantity[1] = 100;                     // 100 shares
        f.slot_quantity[2] = 200;                     // 200 warrants worth 5 each
        warrant_state().grid_value[2].fill(5);
        build_result_curve(run_state().current_set, run_inputs());
        // 100 x 30 + 200 x 5 = 4000 currency units = 400 tens.
        EXPECT_EQ(curve_value(current(), c.strike), 400) << int(c.market) << " position " << j;
    }
}

// The tenth-scale result at price is the cell of the price rounded to tenths:
// 1.0 stepped up by 0.1 thirty-nine times is 4.8999999999999995, which is
// 4.9, not 4.8.
TEST(ResultCurve, TenthScaleResultAtPrice) {
    double stepped = 1.0;
    for (int i = 0; i < 39; ++i) stepped += 0.1;
    open_curve_fund(Market::usa, true, 100, stepped);
    fund().slot_quantity[1] = 100;  // the curve is 10 x the price in tenths: 100 shares / 10
    build_result_curve(run_state().current_set, run_inputs());
    EXPECT_EQ(curve_value(current(), 49), 49);
    EXPECT_DOUBLE_EQ(current().result_at_price, 490.0);
}

// Gross iso curves leave the cash and the zone base out.
TEST(ResultCurve, GrossIsoCurveLeavesTheBaseOut) {
    open_curve_fund(Market::usa, false, 100, 500, 1);
    fund().zone_base = 5000;
    set_result(1).trial_cash = 1000;
    build_result_curve(run_state().current_set, run_inputs());
    EXPECT_EQ(curve_value(current(), 500), 600);

    main_screen().iso_mode = true;
    fund().iso_curve_display = 1;
    build_result_curve(run_state().current_set, run_inputs());
    EXPECT_EQ(curve_value(current(), 500), 0);

    fund().iso_curve_display = 0;  // net iso curves keep it
    build_result_curve(run_state().current_set, run_inputs());
    EXPECT_EQ(curve_value(current(), 500), 600);
}

// A best result beyond the 32-bit range is held at its limit.
TEST(ResultCurve, BestResultHeldWithin32Bits) {
    open_curve_fund(Market::usa, false, 100, 500);
    fund().zone_base = 2000000000;
    set_result(0).trial_cash = 2000000000;  // 4e8 tens at every price: 4e9 currency units
    build_result_curve(run_state().current_set, run_inputs());
    EXPECT_EQ(current().best_result, 2147483647);
}

// Against a negative target the zone widens to where the curve reaches it;
// a target at or above the best, or a positive one, leaves the zone alone.
TEST(ResultCurve, TargetZone) {
    open_curve_fund(Market::usa, false, 100, 500);
    fund().zone_base = 1000;  // 100 tens: zero at 490 and 510
    add_option(true, strike_position_of(500), 1);
    add_option(false, strike_position_of(500), 1);
    build_result_curve(run_state().current_set, run_inputs());
    SetResult& s = set_result(0);
    ASSERT_EQ(s.zone_low, 490);
    ASSERT_EQ(s.zone_high, 510);

    s.figures.target_amount = -500;  // -50 tens: |p - 500| <= 15
    target_zone(run_state().current_set);
    EXPECT_EQ(s.zone_low, 485);
    EXPECT_EQ(s.zone_high, 515);

    s.zone_low = 490, s.zone_high = 510;
    s.figures.target_amount = 2000;  // positive: not searched
    target_zone(run_state().current_set);
    EXPECT_EQ(s.zone_low, 490);
    s.best_result = -600;            // best at or below a negative target
    s.figures.target_amount = -500;
    target_zone(run_state().current_set);
    EXPECT_EQ(s.zone_low, 490);
}

// Steps of 10 with the cells about each bound filled anew with whole slopes.
TEST(ResultCurve, TargetZoneInStepsOfTen) {
    open_curve_fund(Market::germany, false, 10, 1600);
    fund().zone_base = 1234;  // 123 tens: zero at 1477 and 1723
    add_option(true, strike_position_of(1600), 1);
    add_option(false, strike_position_of(1600), 1);
    build_result_curve(run_state().current_set, run_inputs());
    SetResult& s = set_result(0);
    s.figures.target_amount = -505;  // -50 tens: |p - 1600| <= 173
    target_zone(run_state().current_set);
    EXPECT_EQ(s.zone_low, 1427);
    EXPECT_EQ(s.zone_high, 1773);
}

// Through the Run: a trial that writes a straddle at 400 for 10 a side in a
// US index fund (contract size 100, no fees) takes in 2000, so its curve is
// 200 - 10 x |p - 400| tens and its zone 380 .. 420; the fund itself stays
// flat over its whole grid.
TEST(ResultCurve, ThroughTheRun) {
    open_us_index_fund_at_400();
    without_fees();
    FundRecord& f = fund();
    f.zone_base = 0;
    start_runs_on_15_march();
    reset_warrant_state();
    run_state().edited_trial = 1;
    const int at_400 = strike_position_of(400);
    for (int r = 0; r < 2; ++r) {
        OrderRow& o = trial_orders().rows[1][size_t(r)];
        o.kind = r == 0 ? OrderKind::sell_call : OrderKind::sell_put;
        o.count = 1;
        o.strike_position = int16_t(at_400);
        o.month_slot = 6;
        o.price_whole = 10;
        o.price = 10.0;
    }
    set_result(1).has_entries = 1;
    evaluate_all(run_inputs());

    const SetResult& fund_set = set_result(0);
    EXPECT_EQ(fund_set.grid_top, 600);
    EXPECT_EQ(fund_set.zone_low, 0);
    EXPECT_EQ(fund_set.zone_high, 600);

    const SetResult& trial = set_result(1);
    ASSERT_EQ(trial.trial_cash, 2000);
    EXPECT_EQ(curve_value(trial, 400), 200);
    EXPECT_EQ(curve_value(trial, 381), 10);
    EXPECT_EQ(trial.zone_low, 380);
    EXPECT_EQ(trial.zone_high, 420);
    EXPECT_EQ(trial.best_result, 2000);
    EXPECT_DOUBLE_EQ(trial.result_at_price, 2000.0);
    // The written call counts at the lead price, the put at its strike:
    // 2 x 400 x 10 tens of exposure, all in June (week 24, from week 11).
    EXPECT_EQ(trial.figures.total_exposure, 80000);
    EXPECT_DOUBLE_EQ(trial.figures.horizon, 24.0 - expiry_calendar().evaluation_week);
    EXPECT_EQ(trial.panel.zone_low, format_number(380, 4, 0));
    EXPECT_EQ(trial.panel.zone_high, format_number(420, 4, 0));
}
