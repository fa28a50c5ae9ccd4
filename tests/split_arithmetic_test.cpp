// Stock split arithmetic: restated classes, prices, holdings and payoff, each
// refusal, and a split fund through the fund file and back.

#include "tools/split_arithmetic.h"

#include <gtest/gtest.h>

#include "evaluation/run.h"
#include "evaluation/set_result.h"
#include "fund/market_tables.h"
#include "storage/fund_file.h"
#include "test_support.h"

namespace {

// Adds a class of set 0 as the fund record holds it: class text, per-series
// count with its month marker, and the series price.
void hold(bool put, int count, int month, int strike_code, int whole = 0, int fraction = 0) {
    // The strike code is turned into a position on the grid of the fund that is open now, so a
    // test must open its fund before it calls this.
    hold_fund_class(put, count, month, strike_position_of(strike_code), whole, fraction);
}

// A German share fund (tenths, strikes 5..5000 in bands), lead price 100.
void open_german_share_fund(int16_t contract_size = 10) {
    // Opening comes first because the next lines overwrite values in the fund and market it sets
    // up.
    open_test_fund(Market::germany, true);
    fund().contract_size = contract_size;  // the new fund's default replaced
    // The factor is kept in step with the size: 10 gives 1, so one contract pays 1 per strike
    // point, and 1000 gives 100.
    market().contract_size_factor = contract_size / 10.0;
    fund().slot_price[1] = fund().slot_price[0] = fund().lead_option_price = 100.0;
}

// A ratio {a, b} turns a old shares into b new ones. Counts are multiplied by b and divided by a,
// strikes the other way round, which is why one input yields two expected values. With {10, 1}, 25
// contracts become 2 (2.5 truncated) while strike code 25 becomes 250.
TEST(SplitArithmetic, CountsAndStrikesInIntegersProductFirst) {
    struct Case { int64_t value; SplitRatio ratio; int64_t count, strike; };
    const Case cases[] = {
        {25, {5, 23}, 115, 5},      // 25 x 23 / 5 = 115 exactly; in floating point 25 x 4.6 = 114.99...
        {450, {13, 3}, 103, 1950},  // 450 x 13 / 3 = 1950; 450 x 4.333... = 1949.99...
        {-5, {1, 2}, -10, -2},      // truncated towards zero both ways
        {10, {1, 3}, 30, 3},
        {25, {10, 1}, 2, 250},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_count(c.value, c.ratio), c.count) << c.value;
        EXPECT_EQ(split_strike_code(c.value, c.ratio), c.strike) << c.value;
    }
}

// A price scales like a strike, by a / b, but is rounded to the market's tick instead of
// truncated. A fraction that rounds up to a full unit has to raise the whole part: 8.3 x 6 / 5 =
// 9.96 becomes 10 and 0, not 9 and 10 tenths.
TEST(SplitArithmetic, PricesRoundAndCarryIntoTheWholePart) {
    open_test_fund(Market::usa, false);  // sixteenths
    // The table is copied, since opening the next fund refills the market data it is read from.
    const auto sixteenths = market().fraction_value;
    open_test_fund(Market::great_britain, false);  // quarters
    const auto quarters = market().fraction_value;
    // The tick table is held by pointer so that rows can share one. The tenths rows pass a table
    // without ticks, so their results must come from the mode alone.
    struct Case { SeriesPrice old_price; SplitRatio ratio; uint8_t mode; const std::array<double, 17>* ticks;
                  int whole, fraction; };
    const std::array<double, 17> none{};
    const Case cases[] = {
        {{3, 5}, {1, 2}, fraction_mode_tenths, &none, 1, 8},     // 1.75: 7.5 + 0.5 gives tenth 8
        {{8, 3}, {6, 5}, fraction_mode_tenths, &none, 10, 0},    // 9.96 rounds to 10.0
        {{2, 0}, {1, 2}, fraction_mode_tenths, &none, 1, 0},
        {{1, 15}, {1, 2}, fraction_mode_sixteenths, &sixteenths, 1, 0},  // 0.96875: above 15/16, so 1
        {{2, 4}, {1, 2}, fraction_mode_sixteenths, &sixteenths, 1, 2},   // 1.125 = 1 2/16
        {{2, 1}, {1, 2}, fraction_mode_quarters, &quarters, 1, 1},       // 1.125 rounds up to 1 1/4
        {{0, 3}, {4, 3}, fraction_mode_quarters, &quarters, 1, 0},       // exactly 1
        {{50, 0}, {10, 1}, fraction_mode_tenths, &none, 500, 0},
    };
    for (const Case& c : cases) {
        const SeriesPrice p = split_price(c.old_price, c.ratio, c.mode, *c.ticks);
        EXPECT_EQ(p.whole, c.whole) << c.old_price.whole << "/" << c.old_price.fraction;
        EXPECT_EQ(p.fraction, c.fraction) << c.old_price.whole << "/" << c.old_price.fraction;
    }
}

// Follows one split from plan to fund record. A negative count is a bought class and a positive
// one a written class; the sign has to survive the split, so -5 becomes -10 and 5 becomes 10.
TEST(SplitArithmetic, OneToTwoOfBoughtCallsAndWrittenPuts) {
    open_german_share_fund();
    FundRecord& f = fund();
    hold(false, -5, 3, 200, 3, 5);
    hold(true, 5, 3, 200, 12, 0);
    // These marks are set by hand on the old strike, so that the checks after the split can tell
    // whether they travelled to the new one.
    f.call_price_theoretical[size_t(strike_position_of(200))][3] = 1;
    f.put_below_parity[size_t(strike_position_of(200))][3] = 1;

    // Planning only computes the new classes and the payoff; the fund changes in perform_split.
    // Class rows in the plan count from 1, as they do in the fund record.
    const SplitPlan plan = plan_split({1, 2});
    ASSERT_FALSE(plan.failed);
    const SplitClass& call = plan.calls[1];
    EXPECT_EQ(call.new_count, -10);
    EXPECT_EQ(f.strike_value[size_t(call.new_position)], 100);
    EXPECT_EQ(call.new_price.whole, 1);
    EXPECT_EQ(call.new_price.fraction, 8);
    EXPECT_EQ(plan.puts[1].new_count, 10);
    EXPECT_EQ(plan.puts[1].new_price.whole, 6);

    // Payoff with a contract size factor of 1: the bought calls pay 10 per point
    // above 100, the written puts cost 10 per point below 100.
    EXPECT_EQ(plan.payoff[size_t(strike_position_of(200))], 1000);
    // 10 bought calls x (150 - 100) = 500; the puts add nothing above their strike. At 50 it is
    // the puts that count: 10 x (50 - 100) = -500.
    EXPECT_EQ(plan.payoff[size_t(strike_position_of(150))], 500);
    EXPECT_EQ(plan.payoff[size_t(strike_position_of(100))], 0);
    EXPECT_EQ(plan.payoff[size_t(strike_position_of(50))], -500);
    EXPECT_EQ(plan.payoff[0], -1000);

    perform_split(plan);
    // Both positions lie on the same grid: the split moves the holding from one row to another and
    // does not rescale the grid.
    const size_t old_j = size_t(strike_position_of(200)), new_j = size_t(strike_position_of(100));
    EXPECT_EQ(f.fund_calls_held[old_j][3], 0);
    EXPECT_EQ(f.fund_calls_held[new_j][3], -10);
    EXPECT_EQ(f.fund_puts_held[new_j][3], 10);
    // Row 0 holds the month marker, not a strike's count. It must still be 1, because month 3
    // keeps its call class although the strike moved.
    EXPECT_EQ(f.fund_calls_held[0][3], 1);
    // The marks move with their series.
    EXPECT_EQ(f.call_price_theoretical[old_j][3], 0);
    EXPECT_EQ(f.call_price_theoretical[new_j][3], 1);
    EXPECT_EQ(f.put_below_parity[new_j][3], 1);
    // 3.5 / 2 = 1.75, which rounds to 1 and 8 tenths.
    EXPECT_EQ(f.call_price_whole[new_j][3], 1);
    EXPECT_EQ(f.call_price_fraction[new_j][3], 8);
    EXPECT_DOUBLE_EQ(f.slot_price[1], 50.0);
    EXPECT_DOUBLE_EQ(f.slot_price[0], 50.0);
    EXPECT_DOUBLE_EQ(f.lead_option_price, 50.0);
    OptionClass c;
    ASSERT_TRUE(parse_class_text(f.call_class_text[1], c));
    EXPECT_EQ(c.count, -10);
    // The class text stores the strike as a grid position, not as a strike code, so it has to be
    // rewritten along with the held counts.
    EXPECT_EQ(c.strike, int(new_j));
    EXPECT_EQ(f.call_class_bought[1], 1);
}

// The restated payoff is what the Run's own order step gives for the new
// classes on an empty fund, in an index fund and in a tenth-scale share fund.
TEST(SplitArithmetic, PayoffAgreesWithTheRunsOrderStep) {
    // The strikes are codes: in the share fund they are tenths, so 600 stands at its lead price of
    // 60.0.
    struct Fund { Market market; bool share; double lead; int call_strike, put_strike, bought_strike; };
    const Fund funds[] = {{Market::germany, false, 1600.0, 1700, 1400, 2000},
                          {Market::usa, true, 60.0, 600, 500, 1000}};
    for (const Fund& fd : funds) {
        start_screen_test();
        open_test_fund(fd.market, fd.share, 100);
        FundRecord& f = fund();
        f.slot_price[0] = f.slot_price[1] = f.lead_option_price = fd.lead;
        // In an index fund slot 0 is the index and slot 1 its certificate at a tenth of it, here
        // 1600 and 160.
        if (!fd.share) f.slot_price[1] = fd.lead / 10;
        build_market_tables(false);
        hold(false, 7, 6, fd.call_strike);
        hold(true, 9, 9, fd.put_strike);
        hold(false, -3, 9, fd.bought_strike);
        // 1:2 halves the strikes and doubles the counts: in the index fund 7 calls at 1700 become
        // 14 at 850, 9 puts at 1400 become 18 at 700, and -3 calls at 2000 become -6 at 1000.
        const SplitPlan plan = plan_split({1, 2});
        ASSERT_FALSE(plan.failed) << int(fd.market);

        reset_run_state();
        // The order steps below add to this array, so it has to start at zero to give the payoff
        // of the new classes alone.
        run_scratch().set_payoff_by_price.fill(0);
        for (int i = 1; i <= plan.call_rows; ++i)
            apply_call_order(set_result(1), plan.calls[size_t(i)].old_class.month, plan.calls[size_t(i)].new_position,
                             int(plan.calls[size_t(i)].new_count));
        for (int i = 1; i <= plan.put_rows; ++i)
            apply_put_order(set_result(1), plan.puts[size_t(i)].old_class.month, plan.puts[size_t(i)].new_position,
                            int(plan.puts[size_t(i)].new_count));
        // The plan indexes its payoff by grid position, the Run by strike code; strike_value
        // translates between them.
        for (int j = 0; j <= f.strike_count; ++j)
            ASSERT_EQ(plan.payoff[size_t(j)], run_scratch().set_payoff_by_price[size_t(f.strike_value[size_t(j)])])
                << int(fd.market) << " at position " << j;
    }
}

// In a consolidation counts shrink and prices grow. Share and warrant quantities are truncated
// like contracts (1005 to 100, 77 to 7), while the warrant's price and strike and the dividend are
// multiplied by 10.
TEST(SplitArithmetic, TenToOneConsolidation) {
    open_german_share_fund();
    FundRecord& f = fund();
    hold(false, 25, 6, 50, 4, 2);
    f.slot_quantity[1] = 1005;
    f.slot_quantity[2] = 77;
    f.slot_price[2] = 1.5;
    f.warrant_strike[2] = 40.0;
    f.expected_dividend[1] = 25;

    const SplitPlan plan = plan_split({10, 1});
    ASSERT_FALSE(plan.failed);
    EXPECT_EQ(plan.calls[1].new_count, 2);  // 2.5 truncated
    EXPECT_EQ(f.strike_value[size_t(plan.calls[1].new_position)], 500);
    EXPECT_EQ(plan.calls[1].new_price.whole, 42);

    perform_split(plan);
    EXPECT_EQ(f.slot_quantity[1], 100);
    EXPECT_EQ(f.slot_quantity[2], 7);
    EXPECT_DOUBLE_EQ(f.slot_price[1], 1000.0);
    EXPECT_DOUBLE_EQ(f.slot_price[2], 15.0);
    EXPECT_DOUBLE_EQ(f.warrant_strike[2], 400.0);
    EXPECT_EQ(f.expected_dividend[1], 250);
}

// The ratio 13:3 does not divide evenly for prices, hence the tolerance below. Strike 450 x 13 / 3
// = 1950 and count 13 x 3 / 13 = 3 come out exact, and the certificate must remain a tenth of the
// index after the split.
TEST(SplitArithmetic, IndexFundMovesTheIndexAndItsCertificate) {
    open_test_fund(Market::germany, false);
    FundRecord& f = fund();
    f.slot_price[0] = f.lead_option_price = 1000.0;
    f.slot_price[1] = 100.0;
    hold(true, 13, 4, 450, 20, 0);
    const SplitPlan plan = plan_split({13, 3});
    ASSERT_FALSE(plan.failed);
    EXPECT_EQ(f.strike_value[size_t(plan.puts[1].new_position)], 1950);
    EXPECT_EQ(plan.puts[1].new_count, 3);
    perform_split(plan);
    EXPECT_NEAR(f.slot_price[0], 1000.0 * 13 / 3, 1e-9);
    EXPECT_NEAR(f.slot_price[1], f.slot_price[0] / 10, 1e-9);
}

// A plan with no class rows is valid, not a refusal. The 300 shares still double, and they leave
// the payoff at zero because it is built from option classes.
TEST(SplitArithmetic, WithoutOptionsOnlySharesPricesAndDividendChange) {
    open_german_share_fund();
    FundRecord& f = fund();
    f.slot_quantity[1] = 300;
    f.fund_payoff_by_position.fill(0);
    const SplitPlan plan = plan_split({1, 2});
    ASSERT_FALSE(plan.failed);
    EXPECT_EQ(plan.call_rows + plan.put_rows, 0);
    perform_split(plan);
    EXPECT_EQ(f.slot_quantity[1], 600);
    EXPECT_EQ(f.call_class_count, 0);
    EXPECT_EQ(f.fund_payoff_by_position[5], 0);
}

// Each refusal, and that a refused plan leaves the fund as it was.
TEST(SplitArithmetic, Refusals) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so a row can carry its
        // own fund setup.
        void (*setup)();
        SplitRatio ratio;
        bool class_refusal;          // the refusal sits on call class 1 (else on the fund)
        SplitRefusal expected;
    };
    // Most rows lie just past a limit: strike 100 / 3 truncates to 33, which is no grid strike;
    // 5000 contracts x 2 and price 1000 x 10 both give 10000; 1 contract / 2 gives 0; lead price
    // 600 x 10 = 6000 passes the top strike 5000; 300,000,000 x 100 does not fit 32 bits,
    // whichever sign the quantity has.
    const Case cases[] = {
        {"strike off the grid", [] { open_german_share_fund(); hold(false, 10, 3, 100); }, {1, 3}, true,
         SplitRefusal::strike_off_grid},
        {"count above 9999", [] { open_german_share_fund(); hold(false, 5000, 3, 100); }, {1, 2}, true,
         SplitRefusal::count_too_large},
        {"count truncated to 0", [] { open_german_share_fund(); hold(false, 1, 3, 100); }, {2, 1}, true,
         SplitRefusal::count_zero},
        {"price above 9999", [] { open_german_share_fund(); hold(false, 50, 3, 50, 1000); }, {10, 1}, true,
         SplitRefusal::price_too_high},
        {"lead price above the top strike",
         [] { open_german_share_fund(); fund().slot_price[1] = 600.0; }, {10, 1}, false,
         SplitRefusal::lead_price_too_high},
        {"shares beyond 32 bits",
         [] { open_german_share_fund(); fund().slot_quantity[1] = 300'000'000; }, {1, 100}, false,
         SplitRefusal::quantity_too_large},
        {"warrants beyond 32 bits",
         [] { open_german_share_fund(); fund().slot_quantity[3] = -300'000'000; }, {1, 100}, false,
         SplitRefusal::quantity_too_large},
        {"dividend above its range",
         [] { open_german_share_fund(); fund().expected_dividend[1] = 5000; }, {10, 1}, false,
         SplitRefusal::dividend_too_high},
        {"payoff beyond the Run's checks",
         [] {
             // Size 1000 makes the factor 100. After 1:2 there are 8000 written calls at 2000, so
             // at the top strike 5000 the loss is 8000 x 3000 x 100 = 2,400,000,000, though count,
             // strike and price are each within their own limits.
             open_german_share_fund(1000);
             fund().slot_price[1] = 3000.0;
             hold(false, 4000, 3, 4000);
         },
         {1, 2}, false, SplitRefusal::payoff_overflow},
    };
    for (const Case& c : cases) {
        c.setup();
        // A full copy of the record, since fund() is the live one that perform_split works on.
        const FundRecord before = fund();
        const SplitPlan plan = plan_split(c.ratio);
        EXPECT_TRUE(plan.failed) << c.name;
        if (c.class_refusal)
            EXPECT_EQ(plan.calls[1].refusal, c.expected) << c.name;
        else
            EXPECT_EQ(plan.fund_refusal, c.expected) << c.name;
        // A failed plan is passed on purpose: performing it must change nothing, so callers cannot
        // leave a half-split fund behind.
        perform_split(plan);
        EXPECT_EQ(fund().slot_price, before.slot_price) << c.name;
        EXPECT_EQ(fund().fund_calls_held, before.fund_calls_held) << c.name;
        EXPECT_EQ(fund().slot_quantity, before.slot_quantity) << c.name;
    }
}

// Two classes may not merge into one series, because a series has a single count and price. The
// class in the earlier row keeps the strike and the later one is refused, which alone makes the
// whole plan fail.
TEST(SplitArithmetic, TwoClassesOnOneNewStrikeAreRefused) {
    open_test_fund(Market::usa, false);  // index strikes every 5 points
    fund().slot_price[0] = fund().lead_option_price = 400.0;
    hold(false, 20, 3, 100);
    hold(false, 30, 3, 105);  // 1 : 10 puts both on strike 10 (10.5 truncated)
    hold(false, 30, 4, 105);  // another month: its own series
    const SplitPlan merged = plan_split({1, 10});
    EXPECT_TRUE(merged.failed);
    EXPECT_EQ(merged.calls[1].refusal, SplitRefusal::none);
    EXPECT_EQ(merged.calls[2].refusal, SplitRefusal::strike_taken);
    EXPECT_EQ(merged.calls[3].refusal, SplitRefusal::none);
}

// A split fund must be an ordinary fund to the file code: class texts, held counts, prices and
// payoff have to agree well enough to be written and read back unchanged.
TEST(SplitArithmetic, SplitFundSavedAndLoadedBack) {
    start_screen_test();
    open_german_share_fund();
    FundRecord& f = fund();
    f.file_name = "SIEMENS_.004";
    f.start_date = f.last_save_date = f.last_credit_interest_date = f.last_debit_interest_date = "01.12.2026";
    f.last_save_time = "18:00:00";
    f.call_opn = f.put_opn = 25;
    f.market_rate = 50;
    hold(false, -5, 3, 200, 3, 5);
    hold(true, 7, 9, 1000, 45, 0);
    f.slot_quantity[1] = 500;
    perform_split(plan_split({1, 2}));
    // Loading overwrites the live record, so the state after the split is copied here for the
    // comparison.
    const FundRecord split = fund();

    const std::vector<std::string> lines = fund_file_lines("22.12.2026", "09:30:00");
    ASSERT_EQ(load_fund_lines(lines), LoadStatus::loaded);
    const FundRecord& loaded = fund();
    EXPECT_EQ(loaded.call_class_text[1], split.call_class_text[1]);
    EXPECT_EQ(loaded.put_class_text[1], split.put_class_text[1]);
    EXPECT_EQ(loaded.fund_calls_held, split.fund_calls_held);
    EXPECT_EQ(loaded.fund_puts_held, split.fund_puts_held);
    EXPECT_EQ(loaded.call_price_whole, split.call_price_whole);
    EXPECT_EQ(loaded.put_price_whole, split.put_price_whole);
    EXPECT_EQ(loaded.fund_payoff_by_position, split.fund_payoff_by_position);
    EXPECT_EQ(loaded.slot_quantity[1], 1000);
    EXPECT_DOUBLE_EQ(loaded.slot_price[1], 50.0);
    // 7 puts at 1000 became 14 at 500; this checks the loaded value itself, not just that it
    // equals the copy.
    EXPECT_EQ(loaded.fund_puts_held[size_t(strike_position_of(500))][9], 14);
}

}  // namespace
