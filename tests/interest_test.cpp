// Yearly interest, dividends and the weekly target of a set with their
// truncations towards zero, and the weekly update: the week wrap at the turn
// of the year, the interest accrued per week, the yield target on the zone
// base and the time target counted down.
#include "accounts/interest.h"

#include <gtest/gtest.h>

#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "shell/fund_state.h"

namespace {

// A fund with no securities: working 10000, yield 90000, credit -20000 and
// the usual new-fund rates (credit 12.0 %, working 2.5 % / 12.0 %, yield 7.0 %).
class Interest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_fund_state(true);
        interest() = InterestFigures{};
        FundRecord& f = fund();
        f.working_balance = 10000;
        f.yield_balance = 90000;
        f.credit_balance = -20000;
        f.credit_rate = 120;
        f.working_credit_rate = 25;
        f.working_debit_rate = 120;
        f.yield_rate = 70;
        f.surplus_yield = 30;
        f.include_dividends = 0;
    }
};

TEST_F(Interest, YearlyAmountsAndWeeklyTarget) {
    // Fund value 80000 at 3.0 % + 7.0 % = 8000 a year. Debit: -20000 x 12.0 %
    // = -2400. Credit: 90000 x 7.0 % + 10000 x 2.5 % = 6300 + 250. The options
    // must earn 8000 + 2400 - 6550 = 3850 a year, 74 a week (74.04 cut).
    compute_interest_and_target(0, holdings_of(0), 0, 0);
    const InterestFigures& in = interest();
    EXPECT_EQ(in.target_rate, 100);
    EXPECT_EQ(in.fund_value[0], 80000);
    EXPECT_EQ(in.annual_target_yield, 8000);
    EXPECT_EQ(in.annual_debit_interest, -2400);
    EXPECT_EQ(in.annual_credit_interest, 6550);
    EXPECT_EQ(in.weekly_target, 74);
}

TEST_F(Interest, TruncationsGoTowardsZero) {
    struct Case {
        const char* what;
        int32_t working, yield, credit, trial_cash;
        int16_t surplus;
        int32_t debit, credit_interest, target, weekly;
    };
    const Case cases[] = {
        // -12345 x 12.0 % = -1481.4 -> -1481 (not -1482); W = -999 costs
        // -119.88 -> -119. Target -13344 x 7.0 % = -934.08 -> -934; the rest
        // 666 / 52 = 12.8 -> 12.
        {"negative amounts", -999, 0, -12345, 0, 0, -1600, 0, -934, 12},
        // No target, 700 of credit interest: -700 / 52 = -13.5 -> -13, not -14.
        {"negative weekly target", 0, 10000, 0, 0, -70, 0, 700, 0, -13},
        // 14 x 7.0 % = 0.98 -> 0 and 1 x 2.5 % -> 0: nothing earned; the
        // target 15 x 7.0 % = 1.05 -> 1.
        {"tiny balances", 1, 14, 0, 0, 0, 0, 0, 1, 0},
        // The trial's cash turns the overdraft of -500 into +500 earning 2.5 %.
        {"trial cash counts for the working account", -500, 0, 0, 1000, 0, 0, 12, 35, 0},
        // ... and an overdraft it deepens costs 12.0 % on -1500.
        {"trial cash deepens the overdraft", -500, 0, 0, -1000, 0, -180, 0, -105, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        FundRecord& f = fund();
        f.working_balance = c.working;
        f.yield_balance = c.yield;
        f.credit_balance = c.credit;
        f.surplus_yield = c.surplus;
        compute_interest_and_target(0, holdings_of(0), 0, c.trial_cash);
        const InterestFigures& in = interest();
        EXPECT_EQ(in.annual_debit_interest, c.debit) << c.what;
        EXPECT_EQ(in.annual_credit_interest, c.credit_interest) << c.what;
        EXPECT_EQ(in.annual_target_yield, c.target) << c.what;
        EXPECT_EQ(in.weekly_target, c.weekly) << c.what;
    }
}

TEST_F(Interest, SecuritiesOptionsAndDividendsOfOneSet) {
    FundRecord& f = fund();
    constexpr int set = 2;
    f.slot_price[1] = 10.25;
    set_result(set).holdings[1] = 3;           // 30.75
    f.slot_price[2] = 0.5;
    set_result(set).holdings[2] = 1;           // 0.5: 31.25 in all, cut once to 31
    f.slot_quantity[1] = 1000;          // another set's holdings stay out
    f.expected_dividend[1] = 200;          // tenths: 3 x 20.0 + 3 x 0.3 = 60.9 -> 60
    f.expected_dividend[ref1_slot] = 3;
    set_result(set).holdings[ref1_slot] = 3;   // priced 0: no value, but dividends

    compute_interest_and_target(set, holdings_of(set), 1000, -200);
    const InterestFigures& in = interest();
    EXPECT_EQ(in.securities_value[set], 31);
    EXPECT_EQ(in.securities_value[0], 0);  // only the set asked for is computed
    // 10000 + 90000 - 20000 + 31 - 1000 (open options) - 200 (trial cash)
    EXPECT_EQ(in.fund_value[set], 78831);
    EXPECT_EQ(in.annual_dividends, 60);
    // 7883 + 2400 - (6300 + 9800 x 2.5 % = 245) = 3738 a year; 71.9 -> 71 a week.
    EXPECT_EQ(in.weekly_target, 71);

    // Counted as expected income, the dividends lower the target: 3678 / 52 = 70.7.
    f.include_dividends = 1;
    compute_interest_and_target(set, holdings_of(set), 1000, -200);
    EXPECT_EQ(in.weekly_target, 70);
}

// Prices as the price entry leaves them, stepped by 0.1 and held just below
// their tenths: 100 at 45.3 and 10 at 399.8 are worth 4530 + 3998.
TEST_F(Interest, SecuritiesAtPricesSteppedInTenths) {
    FundRecord& f = fund();
    double share = 46.0, warrant = 400.0;
    for (int i = 0; i < 7; ++i) share -= 0.1;
    for (int i = 0; i < 2; ++i) warrant -= 0.1;
    f.slot_price[1] = share;
    set_result(1).holdings[1] = 100;
    f.slot_price[2] = warrant;
    set_result(1).holdings[2] = 10;
    compute_interest_and_target(1, holdings_of(1), 0, 0);
    EXPECT_EQ(interest().securities_value[1], 4530 + 3998);
}

TEST_F(Interest, HugeBalancesAreHeldInRange) {
    FundRecord& f = fund();
    f.working_balance = 2147483647;
    f.yield_balance = 2147483647;
    f.credit_balance = 0;
    f.yield_rate = 1000;
    f.working_credit_rate = 1000;
    compute_interest_and_target(0, holdings_of(0), -2147483647, 2147483647);
    const InterestFigures& in = interest();
    EXPECT_EQ(in.fund_value[0], 2147483647);
    EXPECT_EQ(in.annual_credit_interest, 2147483647);
    EXPECT_EQ(in.annual_target_yield, 2147483647);
    EXPECT_EQ(in.weekly_target, 0);
}

// ---------------------------------------------------------------------------

class Weekly : public Interest {
protected:
    // An update from week `last` to week `current` with 100 of credit and
    // -100 of debit interest per week (5200 and -5200 a year).
    static void update(int last, int current) {
        fund().last_week_processed = static_cast<int16_t>(last);
        expiry_calendar().current_week = static_cast<int16_t>(current);
        interest().annual_credit_interest = 5200;
        interest().annual_debit_interest = -5200;
        weekly_update();
    }
};

TEST_F(Weekly, WeeksElapsedWrapAtTheTurnOfTheYear) {
    struct Case {
        int last, current, weeks, last_after;
    };
    const Case cases[] = {
        {50, 2, 4, 2},    // across the new year
        {0, 52, 52, 52},  // first days of January to the last days of December
        {10, 13, 3, 13},
        {52, 0, 0, 0},    // last days of December to the first days of January
        {51, 0, 1, 0},
        {60, 5, 5, 5},    // a last week beyond 52 counts as 52
        {50, 55, 2, 52},  // and so does a current week beyond it
    };
    for (const Case& c : cases) {
        SetUp();
        update(c.last, c.current);
        const FundRecord& f = fund();
        EXPECT_EQ(f.open_credit_interest, 100 * c.weeks) << c.last << " -> " << c.current;
        EXPECT_EQ(f.open_debit_interest, -100 * c.weeks) << c.last << " -> " << c.current;
        EXPECT_EQ(f.last_week_processed, c.last_after) << c.last << " -> " << c.current;
        EXPECT_EQ(interest().weeks_elapsed, 0);
    }
}

TEST_F(Weekly, InterestAccruesOnTheWeeksShareCutOnce) {
    // 1000 / 52 x 10 = 192.3 -> 192 (a whole week's 19 first would give 190).
    FundRecord& f = fund();
    f.open_credit_interest = 7;
    f.open_debit_interest = -7;
    fund().last_week_processed = 20;
    expiry_calendar().current_week = 30;
    interest().annual_credit_interest = 1000;
    interest().annual_debit_interest = -1000;
    weekly_update();
    EXPECT_EQ(f.open_credit_interest, 7 + 192);
    EXPECT_EQ(f.open_debit_interest, -7 - 192);
}

TEST_F(Weekly, AWholeShareOfTheYearIsNotCutShort) {
    // The weeks' share of the yearly amount is a whole number here, though
    // 30 / 52 x 26 in floating point is 14.99...
    struct Case {
        int32_t annual;
        int last, current;
        int32_t accrued;
    };
    const Case cases[] = {{30, 10, 36, 15}, {60, 0, 13, 15}, {120, 10, 49, 90}, {-30, 10, 36, -15}, {1000, 20, 30, 192}};
    for (const Case& c : cases) {
        SetUp();
        FundRecord& f = fund();
        f.last_week_processed = static_cast<int16_t>(c.last);
        expiry_calendar().current_week = static_cast<int16_t>(c.current);
        interest().annual_credit_interest = c.annual;
        interest().annual_debit_interest = -c.annual;
        weekly_update();
        EXPECT_EQ(f.open_credit_interest, c.accrued) << c.annual << " over " << c.current - c.last;
        EXPECT_EQ(f.open_debit_interest, -c.accrued) << c.annual << " over " << c.current - c.last;
    }
}

TEST_F(Weekly, YieldTargetMovesTheZoneBaseOnlyWhenOn) {
    FundRecord& f = fund();
    f.zone_base = -500;
    f.yield_target_control = 0;
    interest().weekly_target = 74;
    update(10, 13);
    EXPECT_EQ(f.zone_base, -500);

    f.yield_target_control = 1;
    interest().weekly_target = 74;
    update(10, 13);
    EXPECT_EQ(f.zone_base, -500 - 3 * 74);

    interest().weekly_target = -20;  // a negative target raises it
    update(50, 2);
    EXPECT_EQ(f.zone_base, -722 + 80);
}

TEST_F(Weekly, TimeTargetCountsDownAndTheCoupledShorteningFollows) {
    struct Case {
        int16_t time_target, couple, shortening;
        int16_t expected_target, expected_shortening;
    };
    const Case cases[] = {
        {10, 0, 7, 6, 7},   // four weeks off; the shortening keeps its own value
        {10, 1, 7, 6, 6},   // coupled: it takes the time target's
        {3, 1, 3, 0, 0},    // not below 0
    };
    for (const Case& c : cases) {
        SetUp();
        FundRecord& f = fund();
        f.time_target = c.time_target;
        f.preferences[5] = c.time_target;
        f.preferences[7] = c.shortening;
        f.expiry_shortening = c.shortening;
        f.preferences[8] = c.couple;
        update(50, 2);
        EXPECT_EQ(f.time_target, c.expected_target);
        EXPECT_EQ(f.preferences[5], c.expected_target);
        EXPECT_EQ(f.preferences[7], c.expected_shortening);
        EXPECT_EQ(f.expiry_shortening, c.expected_shortening);
    }
}

}  // namespace
