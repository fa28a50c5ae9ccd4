// Implied volatility: the OPN search over market prices checked against
// price_option, the split of theoretical prices into whole part and fraction,
// the filling of missing prices, and the base data screen driven by clicks.
#include "pricing/implied_volatility.h"
#include "pricing/opn_screen.h"
#include "pricing/option_prices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "evaluation/trial_orders.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/pricing.h"
#include "shell/fund_state.h"
#include "ui/screen.h"
#include "ui/text_tables.h"

namespace {

// A German index fund (strikes 25 x position) on 15 March 1995 at 1600: June
// options have 14 weeks left. Market rate 7 %.
void dax_fund() {
    platform::script_reset();
    fill_text_tables();
    fund() = FundRecord{};
    reset_fund_state(true);
    FundRecord& f = fund();
    f.market_code = Market::germany;
    f.lead_is_share = 0;
    build_market_tables(true);
    current_date() = CurrentDate{15, 3, 1995};
    compute_expiry_times();
    day_prices() = DayPrices{};
    f.lead_option_price = f.slot_price[0] = 1600;
    f.market_rate = 70;
    f.call_opn = f.put_opn = 33;
}

constexpr int june = 6;
constexpr int at_1600 = 64, at_1700 = 68, at_2000 = 80;

// Sigma after k steps of the search: the k-fold sum of 0.01.
double k_fold_sigma(int k) {
    double sigma = 0.0;
    for (int i = 0; i < k; ++i) sigma += 0.01;
    return sigma;
}

double theoretical(bool put, int position, int month, double sigma) {
    const FundRecord& f = fund();
    return price_option(f.lead_option_price, option_strike(position), f.market_rate / 1000.0, sigma,
                        expiry_calendar().month_time[month], put ? 1 : 0,
                        f.exercise_style == ExerciseStyle::american ? 1 : 0);
}

// A row whose price, in tenths, is first reached by the search at step k:
// the smallest tenth above the price at step k - 1.
OrderRow row_reached_at(bool put, int position, int k) {
    const double before = theoretical(put, position, june, k_fold_sigma(k - 1));
    const int tenths = static_cast<int>(std::floor(before * 10)) + 1;
    OrderRow row;
    row.month_slot = june;
    row.strike_position = static_cast<int16_t>(position);
    row.price_whole = static_cast<int16_t>(tenths / 10);
    row.price_fraction = static_cast<int16_t>(tenths % 10);
    const double market_price = option_price_value(row.price_whole, row.price_fraction);
    EXPECT_LT(before, market_price);
    EXPECT_LE(market_price, theoretical(put, position, june, k_fold_sigma(k))) << "step " << k;
    return row;
}

TEST(OpnSearch, StepsAreTheRunningSumOfOneHundredths) {
    dax_fund();
    PricingBlock block;
    block.s = 1600;
    block.k = 1600;
    block.r = 0.07;
    block.t = expiry_calendar().month_time[june];
    for (int k : {1, 10, 12, 25, 77}) {
        const double market_price = theoretical(false, at_1600, june, k_fold_sigma(k));
        EXPECT_EQ(implied_sigma(block, market_price), k_fold_sigma(k)) << k;
        EXPECT_EQ(block.sigma, k_fold_sigma(k)) << k;
    }
    // Dearer than every price up to 200 %: the search ends after the 200th step.
    EXPECT_EQ(implied_sigma(block, 5000), k_fold_sigma(200));
    EXPECT_GT(k_fold_sigma(200), 2.0);
}

TEST(OpnSearch, OpnFromMarketPricesOfCallsAndPuts) {
    struct Case {
        const char* what;
        std::vector<int> call_steps;  // the step at which each call's price is reached
        std::vector<int> put_steps;
        int32_t call_opn, put_opn;    // 33 where a side has no usable row
    };
    const Case cases[] = {
        {"step 25 gives 26", {25}, {}, 26, 33},
        {"step 12 gives 12: the 12-fold sum is below 0.12", {12}, {}, 12, 33},
        {"step 10 gives 10", {10}, {}, 10, 33},
        {"step 11 gives 11", {11}, {}, 11, 33},
        {"step 13 gives 13", {13}, {}, 13, 33},
        {"0.01 is added once: steps 20 and 30 give 25", {20, 30}, {}, 25, 33},
        {"puts alone", {}, {25}, 33, 26},
        {"both sides", {20, 30}, {14, 16, 18, 20}, 25, 17},
    };
    const int call_strikes[] = {at_1600, at_1700, at_2000, 56};
    const int put_strikes[] = {at_1600, 60, at_1700, 56};
    for (const Case& c : cases) {
        dax_fund();
        std::array<OrderRow, order_rows> rows{};
        for (size_t i = 0; i < c.call_steps.size(); ++i) rows[i] = row_reached_at(false, call_strikes[i], c.call_steps[i]);
        for (size_t i = 0; i < c.put_steps.size(); ++i) rows[4 + i] = row_reached_at(true, put_strikes[i], c.put_steps[i]);
        implied_opn(rows);
        EXPECT_EQ(fund().call_opn, c.call_opn) << c.what;
        EXPECT_EQ(fund().put_opn, c.put_opn) << c.what;
    }
}

TEST(OpnSearch, RowsWithoutMonthStrikeOrPriceCountForNothingAndAllAreEmptied) {
    dax_fund();
    std::array<OrderRow, order_rows> rows{};
    rows[0] = row_reached_at(false, at_1600, 25);
    rows[0].month_slot = 0;
    rows[1] = row_reached_at(false, at_1600, 25);
    rows[1].strike_position = 0;
    rows[2] = row_reached_at(false, at_1600, 25);
    rows[2].price_whole = rows[2].price_fraction = 0;
    rows[4] = row_reached_at(true, at_1600, 40);
    rows[4].month_slot = june + 12;  // next year's June is priced as June
    rows[5].month_slot = june;
    rows[5].strike_position = at_1600;
    rows[5].price_whole = 9999;  // dearer than at 200 %: counts as 200
    implied_opn(rows);
    EXPECT_EQ(fund().call_opn, 33);
    EXPECT_EQ(fund().put_opn, 120);  // (0.40 + 2.00 + 0.01) / 2
    for (const OrderRow& row : rows) {
        EXPECT_EQ(row.month_slot, 0);
        EXPECT_EQ(row.price_whole, 0);
        EXPECT_EQ(row.price_fraction, 0);
        EXPECT_EQ(row.price, 0);
    }

    rows = {};
    rows[0].month_slot = june;
    rows[0].strike_position = at_1600;
    rows[0].price_whole = 9999;
    implied_opn(rows);
    EXPECT_EQ(fund().call_opn, max_opn);  // never above 200
}

TEST(OpnTheoreticalPrices, SplitIntoWholePartAndFraction) {
    struct Case {
        Market market;  // tenths, sixteenths (USA) or quarters (Britain)
        double price;
        int16_t whole, fraction;
    };
    const Case cases[] = {
        {Market::germany, 12.37, 12, 3},     {Market::germany, 12.2, 12, 2},
        {Market::germany, 12.97, 12, 9},     {Market::germany, 0.0, 0, 0},
        {Market::usa, 12.37, 12, 6},         {Market::usa, 12.97, 13, 0},
        {Market::usa, 12.5, 12, 8},          {Market::usa, 12.0, 12, 0},
        {Market::usa, 12.01, 12, 1},         {Market::great_britain, 12.37, 12, 2},
        {Market::great_britain, 12.8, 13, 0}, {Market::great_britain, 12.75, 12, 3},
        // Prices on the tenths as the model leaves them, just beside them in
        // binary floating point: split from their whole tenths.
        {Market::germany, 14.999999999999998, 15, 0},   // 15.0, not 14.9
        {Market::germany, 0.9999999999999998, 1, 0},
        {Market::germany, 14.899999999999999, 14, 9},
        {Market::germany, 14.900000000000002, 14, 9},
        {Market::germany, 14.85, 14, 8},                // the tenths digit is cut, not rounded
        {Market::germany, 14.89, 14, 8},
        // A rest just above a tick by the pricing's noise lies on that tick.
        {Market::usa, 12.500000000000002, 12, 8},       // 12 8/16, not 12 9/16
        {Market::great_britain, 12.250000000000002, 12, 1},
        {Market::usa, 12.5001, 12, 9},                  // truly above: the next tick
    };
    for (const Case& c : cases) {
        dax_fund();
        fund().market_code = c.market;
        build_market_tables(false);
        const SplitPrice split = split_theoretical_price(c.price);
        EXPECT_EQ(split.whole, c.whole) << int(c.market) << " " << c.price;
        EXPECT_EQ(split.fraction, c.fraction) << int(c.market) << " " << c.price;
    }
}

// Holds a series of the kind and marks its month as holding some.
void hold(SeriesTable<int16_t>& held, int position, int month) {
    held[position][month] = 3;
    held[0][month] = 1;
}

TEST(OpnTheoreticalPrices, HeldOptionsWithoutAPriceGetOne) {
    dax_fund();
    FundRecord& f = fund();
    f.call_opn = 20;
    f.put_opn = 25;
    hold(f.fund_calls_held, at_1600, june);
    hold(f.fund_calls_held, at_1700, june);
    f.call_price_whole[at_1700][june] = 12;  // entered earlier: kept
    f.call_price_fraction[at_1700][june] = 3;
    hold(f.fund_puts_held, at_2000, june);   // deep in the money, European: below parity
    f.call_price_whole[at_2000][june] = 0;   // a call not held stays without a price

    fill_theoretical_prices();  // prices entered by hand: nothing to do
    EXPECT_EQ(f.call_price_whole[at_1600][june], 0);
    EXPECT_EQ(f.call_price_theoretical[at_1600][june], 0);

    day_prices().automatic_prices = 1;
    fill_theoretical_prices();
    const double call = theoretical(false, at_1600, june, 0.20);
    ASSERT_GT(call, 10);
    EXPECT_EQ(f.call_price_whole[at_1600][june], static_cast<int>(call));
    EXPECT_EQ(f.call_price_fraction[at_1600][june], static_cast<int>(call * 10) % 10);
    EXPECT_EQ(f.call_price_theoretical[at_1600][june], 1);
    EXPECT_EQ(f.call_below_parity[at_1600][june], 0);
    EXPECT_EQ(f.call_price_whole[at_1700][june], 12);
    EXPECT_EQ(f.call_price_fraction[at_1700][june], 3);
    EXPECT_EQ(f.call_price_theoretical[at_1700][june], 0);
    EXPECT_EQ(f.call_price_whole[at_2000][june], 0);
    EXPECT_EQ(f.call_price_theoretical[at_2000][june], 0);

    const double put = theoretical(true, at_2000, june, 0.25);
    ASSERT_LT(put, 400);  // the discounted strike less the index
    EXPECT_EQ(f.put_price_whole[at_2000][june], static_cast<int>(put));
    EXPECT_EQ(f.put_price_theoretical[at_2000][june], 1);
    EXPECT_EQ(f.put_below_parity[at_2000][june], 1);

    // American puts are worth their intrinsic value at least: no mark.
    dax_fund();
    fund().exercise_style = ExerciseStyle::american;
    hold(fund().fund_puts_held, at_2000, june);
    day_prices().automatic_prices = 1;
    fill_theoretical_prices();
    EXPECT_GE(fund().put_price_whole[at_2000][june], 400);
    EXPECT_EQ(fund().put_below_parity[at_2000][june], 0);
}

TEST(OpnTheoreticalPrices, TenthScaleGridsPriceAndMarkInPriceUnits) {
    // A US share fund holds its strikes in tenths: position 11 is 300 (30.0),
    // 14 is 450 (45.0) and 95 is 4500 (450.0). Prices are in sixteenths.
    // The strike the pricing and the parity test see is the one in dollars;
    // the grid entry in tenths would mark every put and no call.
    platform::script_reset();
    fill_text_tables();
    fund() = FundRecord{};
    reset_fund_state(true);
    FundRecord& f = fund();
    f.market_code = Market::usa;
    f.lead_is_share = 1;
    build_market_tables(true);
    ASSERT_EQ(market().tenth_scale, 1);
    ASSERT_EQ(f.strike_value[14], 450);
    current_date() = CurrentDate{15, 3, 1995};
    compute_expiry_times();
    day_prices() = DayPrices{};
    day_prices().automatic_prices = 1;
    f.lead_option_price = f.slot_price[0] = f.slot_price[1] = 50;
    f.market_rate = 70;
    f.call_opn = f.put_opn = 30;
    f.exercise_style = ExerciseStyle::european;

    struct Case {
        const char* what;
        bool put;
        int position;
        double strike;  // in dollars
        bool below_parity;
    };
    const Case cases[] = {
        {"call in the money at 30", false, 11, 30.0, false},
        {"put out of the money at 45", true, 14, 45.0, false},
        {"European put deep in the money at 450", true, 95, 450.0, true},
    };
    for (const Case& c : cases) hold(c.put ? f.fund_puts_held : f.fund_calls_held, c.position, june);
    fill_theoretical_prices();

    const double t = expiry_calendar().month_time[june];
    for (const Case& c : cases) {
        const double price = price_option(50, c.strike, 0.07, 0.30, t, c.put ? 1 : 0, 0);
        ASSERT_GT(price, 0) << c.what;
        const int16_t whole = (c.put ? f.put_price_whole : f.call_price_whole)[c.position][june];
        const int16_t tick = (c.put ? f.put_price_fraction : f.call_price_fraction)[c.position][june];
        // The tick is the next sixteenth at or above the rest of the price.
        const double rest = price - std::floor(price);
        const int expected_tick = static_cast<int>(std::ceil(rest * 16));
        EXPECT_EQ(whole, static_cast<int>(std::floor(price)) + (expected_tick == 16 ? 1 : 0)) << c.what;
        EXPECT_EQ(tick, expected_tick == 16 ? 0 : expected_tick) << c.what;
        EXPECT_EQ((c.put ? f.put_price_theoretical : f.call_price_theoretical)[c.position][june], 1) << c.what;
        EXPECT_EQ((c.put ? f.put_below_parity : f.call_below_parity)[c.position][june], c.below_parity ? 1 : 0)
            << c.what;
    }
}

// ---------------------------------------------------------------------------
// Base data screen

constexpr const char* call_box = "click 225 157";
constexpr const char* put_box = "click 225 207";
constexpr const char* rate_box = "click 225 257";
constexpr const char* implied_button = "click 435 202\n";
constexpr const char* ok_button = "click 515 402\n";
constexpr const char* back_button = "click 125 402\n";

void run_base_data_screen(const std::string& clicks) {
    std::string error;
    ASSERT_TRUE(platform::script_load(clicks, error)) << error;
    base_data_screen();
}

TEST(OpnScreen, DefaultsRangesAndOutcomes) {
    dax_fund();
    FundRecord& f = fund();
    f.call_opn = 0;
    f.put_opn = 200;
    f.market_rate = 0;
    run_base_data_screen(std::string(put_box) + "\n" + call_box + " right\n" + rate_box + " right\n" + rate_box +
                         " both\n" + rate_box + " right\n" + back_button);
    EXPECT_EQ(shell().step_outcome, StepOutcome::back);
    EXPECT_EQ(f.put_opn, 200);
    EXPECT_EQ(f.call_opn, 14);       // default 15, one down: the step size does not apply
    EXPECT_EQ(f.market_rate, 69);    // default 70
    EXPECT_EQ(day_prices().price_text[0], "1600.0");

    f.put_opn = 1;
    f.market_rate = 400;
    run_base_data_screen(std::string(put_box) + " right\n" + rate_box + "\n" + implied_button);
    EXPECT_EQ(shell().step_outcome, StepOutcome::second_branch);
    EXPECT_EQ(f.put_opn, 1);
    EXPECT_EQ(f.market_rate, 400);

    // With automatic prices there is no "Zurück"; "OK und weiter" fills the prices.
    day_prices().automatic_prices = 1;
    hold(f.fund_calls_held, at_1600, june);
    run_base_data_screen(std::string(back_button) + ok_button);
    EXPECT_EQ(shell().step_outcome, StepOutcome::go_on);
    EXPECT_EQ(f.call_price_theoretical[at_1600][june], 1);
    EXPECT_GT(f.call_price_whole[at_1600][june], 0);
}

}  // namespace
