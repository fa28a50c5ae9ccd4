// Stock split screens: the ratio page's bounds and buttons, the preview's
// choice to split or not, and the refusal box.

#include "tools/stock_split_screen.h"

#include <gtest/gtest.h>


#include "fund/market_tables.h"
#include "ui/colors.h"
#include "test_support.h"

using namespace platform;

namespace {

// A class of the fund at a strike of the grid.
void hold(bool put, int count, int month, int strike_code, int whole, int fraction) {
    // A strike off the open fund's grid fails the test and lands on position 1, so the fund must
    // be open before this is called. A negative count is stored as a bought class.
    hold_fund_class(put, count, month, strike_position_of(strike_code), whole, fraction);
}

class StockSplit : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        // This clears the whole fund record and builds the strike grid, so the prices, quantities
        // and classes below can only be set after it.
        open_test_fund(Market::germany, true);
        apply_share_name("SIEMENS");
        FundRecord& f = fund();
        f.slot_price[0] = f.slot_price[1] = f.lead_option_price = 400.0;
        f.slot_quantity[1] = 1500;
        hold(false, -5, 3, 200, 3, 5);
        hold(false, 12, 6, 440, 21, 4);
        hold(true, 8, 3, 380, 9, 9);
    }
};

// Ratio page coordinates.
const std::string old_plus = "click 85 205\n", old_minus = "click 135 205\n";
const std::string new_plus = "click 85 385\n", new_minus = "click 135 385\n";
const std::string forward = "click 560 387\n", back = "click 560 162\n";

TEST_F(StockSplit, RatioPageStartsAtOneToTwoAndKeepsItsBounds) {
    // Counted in ones from 1 : 2, the clicks would reach 1011 and 122, so 999 and 100 show that
    // both values stop at an upper bound. The first click asks for less than 1 and must be
    // ignored.
    load_script(old_minus + shot_line("split-ratio-start") + repeat(new_plus, 120) + repeat(old_plus, 1010) +
                shot_line("split-ratio-top") + forward);
    EXPECT_EQ(split_screen(), PageOutcome::forward);
    EXPECT_EQ(shell().step_outcome, static_cast<StepOutcome>(1));
    EXPECT_EQ(split_ratio().split_old, 999);
    EXPECT_EQ(split_ratio().split_new, 100);
    EXPECT_TRUE(script_used_up());

    // Opening again starts at 1 : 2; both values stop at 1.
    load_script(repeat(old_minus, 3) + repeat(new_minus, 3) + back);
    // The first run left 999 : 100. Without a fresh start three clicks down would give 996 : 97,
    // so 1 : 1 proves the reset as well as the lower bound.
    EXPECT_EQ(split_screen(), PageOutcome::back);
    EXPECT_EQ(shell().step_outcome, static_cast<StepOutcome>(0));
    EXPECT_EQ(split_ratio().split_old, 1);
    EXPECT_EQ(split_ratio().split_new, 1);
}

TEST_F(StockSplit, RatioPageDrawsItsValues) {
    load_script(old_plus + old_plus + "wait 1\n" + back);
    split_screen();
    // Value boxes black with the yellow number; sign boxes white.
    EXPECT_EQ(get_pixel(62, 162), colors::black);
    EXPECT_EQ(get_pixel(75, 195), colors::white);
    EXPECT_EQ(get_pixel(75, 375), colors::white);
    bool yellow = false;
    // Any yellow pixel in the area will do, so the check does not depend on the shape of the
    // digits.
    for (int x = 102; x < 130; ++x)
        for (int y = 162; y < 178; ++y) yellow = yellow || get_pixel(x, y) == colors::yellow;
    EXPECT_TRUE(yellow);
}

TEST_F(StockSplit, PreviewSplitsOnConfirmation) {
    split_ratio() = SplitRatio{1, 2};
    load_script(shot_line("split-preview") + "click 550 412\n");
    EXPECT_EQ(split_preview(), ScreenState::first_entry);
    const FundRecord& f = fund();
    // At 1 : 2 strikes and prices halve while counts double: 5 bought calls at 200 become 10 at
    // 100, and the minus sign that marks them as bought stays. The positions are looked up after
    // the split.
    EXPECT_EQ(f.fund_calls_held[size_t(strike_position_of(100))][3], -10);
    EXPECT_EQ(f.fund_calls_held[size_t(strike_position_of(220))][6], 24);
    EXPECT_EQ(f.fund_puts_held[size_t(strike_position_of(190))][3], 16);
    EXPECT_EQ(f.slot_quantity[1], 3000);
    EXPECT_DOUBLE_EQ(f.slot_price[1], 200.0);
}

TEST_F(StockSplit, PreviewLeftUnsplitChangesNothing) {
    split_ratio() = SplitRatio{1, 2};
    // A copy, not a reference, since fund() itself is what the preview could change.
    const FundRecord before = fund();
    load_script("click 87 412\n");
    EXPECT_EQ(split_preview(), ScreenState::changed);
    EXPECT_EQ(fund().fund_calls_held, before.fund_calls_held);
    EXPECT_EQ(fund().slot_quantity, before.slot_quantity);
}

TEST_F(StockSplit, RefusedSplitShowsTheBoxAndChangesNothing) {
    split_ratio() = SplitRatio{1, 3};  // 200 / 3 = 66 is off the grid
    const FundRecord before = fund();
    // Clicks beside the box's button do nothing; its button ends the preview.
    load_script(shot_line("split-refused") + "click 550 412\nclick 87 412\nclick 300 412\n");
    EXPECT_EQ(split_preview(), ScreenState::changed);
    // If either of the first two clicks had closed the box, later clicks would still be waiting in
    // the script.
    EXPECT_TRUE(script_used_up());
    EXPECT_EQ(fund().fund_calls_held, before.fund_calls_held);
    EXPECT_EQ(fund().slot_price, before.slot_price);
}

TEST_F(StockSplit, PreviewOfSixteenthsShowsTheTicks) {
    // Opening a second fund drops the classes of the set-up, which leaves the June call as call
    // class 1.
    open_test_fund(Market::usa, true);  // strikes in tenths, prices in sixteenths
    apply_share_name("IBM");
    FundRecord& f = fund();
    f.slot_price[0] = f.slot_price[1] = f.lead_option_price = 48.5;
    hold(false, 4, 6, 500, 3, 5);  // 4 June calls at 50.0 for 3 5/16
    split_ratio() = SplitRatio{1, 2};
    load_script(shot_line("split-preview-sixteenths") + "click 87 412\n");
    EXPECT_EQ(split_preview(), ScreenState::changed);
    // The preview was left unsplit, so the plan still starts from the strike of 500 and arrives at
    // 250.
    const SplitPlan plan = plan_split({1, 2});
    EXPECT_EQ(f.strike_value[size_t(plan.calls[1].new_position)], 250);
    // 3 5/16 is 53 sixteenths; half of that is 26.5, rounded up to 27, which is 1 whole and 11
    // sixteenths.
    EXPECT_EQ(plan.calls[1].new_price.whole, 1);
    EXPECT_EQ(plan.calls[1].new_price.fraction, 11);  // 1.65625 rounds up to 1 11/16
}

}  // namespace
