// Fees: the fee of an option order row, the either-or rule, the clamps, the
// negative-income warning and its condition, and the fee screens driven by clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "evaluation/order_fees.h"
#include "main/run_commands.h"
#include "evaluation/trial_orders.h"
#include "fund/fees_screen.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/steppers.h"
#include "tests/test_support.h"

using namespace platform;

namespace {

class Fees : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        open_fund(Market::germany, false);
    }
    static void open_fund(Market market, bool share) { open_test_fund(market, share); }
    static void load(std::string_view script) { load_script(script); }
    static int either_or_alerts() {
        const std::string text = "? Entweder - Oder ?";
        return int(std::count_if(script_log().begin(), script_log().end(), [&](const std::string& line) {
            return line.rfind("ALERT symbol=1", 0) == 0 && line.find(text) != std::string::npos &&
                   line.find("buttons=\"   OK   \"") != std::string::npos;
        }));
    }
};

// ---------------------------------------------------------------------------
// option_fee

struct FeeCase {
    const char* what;
    int16_t flat, per_option, per_class;
    std::array<int16_t, fee_tier_count> tiers;
    OrderKind kind;
    int16_t count;
    int32_t value;
    int64_t expected;
};

TEST_F(Fees, OptionFeeOfAnOrderRow) {
    constexpr std::array<int16_t, fee_tier_count> none{};
    constexpr std::array<int16_t, fee_tier_count> scale{3, 2, 1, 1, 1, 1};
    const FeeCase cases[] = {
        {"flat fee per contract on a sale", 5, 0, 0, none, OrderKind::sell_call, 3, 200, 585},
        {"flat fee per contract on a purchase", 5, 0, 0, none, OrderKind::buy_put, 3, 200, -615},
        {"flat fee leaves the scale aside", 5, 0, 0, scale, OrderKind::sell_put, 1, 100, 95},
        {"purchase in bracket 3", 0, 0, 0, scale, OrderKind::buy_call, 2, 300, -606},
        {"sale in bracket 1", 0, 0, 0, scale, OrderKind::sell_put, 1, 100, 97},
        {"just above L1 is bracket 2", 0, 0, 0, scale, OrderKind::sell_put, 1, 101, 98},
        {"above L5 is bracket 6", 0, 0, 0, {0, 0, 0, 0, 0, 7}, OrderKind::sell_put, 1, 10001, 9300},
        {"exactly L5 is bracket 5", 0, 0, 0, {0, 0, 0, 0, 7, 0}, OrderKind::sell_put, 2, 5000, 9300},
        {"sale cut toward zero", 0, 0, 0, scale, OrderKind::sell_call, 1, 333, 326},
        {"purchase cut toward zero", 0, 0, 0, scale, OrderKind::buy_put, 1, 333, -339},
        {"base fees per contract and per class", 0, 2, 10, none, OrderKind::sell_call, 4, 50, 182},
        {"base fees add to a purchase", 0, 2, 10, none, OrderKind::buy_call, 4, 50, -218},
        {"a row without a kind counts as a sale", 0, 0, 0, scale, OrderKind::none, 1, 100, 97},
        // 9999 contracts of a large value pass the 32-bit range: the amount
        // stays whole, for the Run to refuse, instead of wrapping or being held.
        {"a huge sale stays whole", 0, 0, 0, none, OrderKind::sell_call, 9999, 1000000, 9999000000},
        {"a huge purchase stays whole", 0, 0, 0, scale, OrderKind::buy_put, 9999, 1000000,
         -10098990000},  // 9,999,000,000 plus 1 %
        {"a huge purchase with a flat fee", 5, 0, 0, none, OrderKind::buy_call, 9999, 2147483647,
         -21472689036348},  // -9999 x 2,147,483,652
        {"a value that only fits with the percentage taken off", 0, 0, 0, {0, 0, 0, 0, 0, 50},
         OrderKind::sell_put, 2, 2000000000, 2000000000},
    };
    for (const FeeCase& c : cases) {
        SCOPED_TRACE(c.what);
        FundRecord& f = fund();
        f.fee_option_flat = c.flat;
        f.fee_option_base = c.per_option;
        f.fee_class_base = c.per_class;
        f.fee_order_base = 500;  // the Run's to subtract, never the row's
        f.fee_tier = c.tiers;
        OrderRow row;
        row.kind = c.kind;
        row.count = c.count;
        EXPECT_EQ(option_fee(row, c.value), c.expected);
    }
}

TEST_F(Fees, BracketsFollowTheMarketsLimits) {
    struct Case { Market market; bool share; int32_t amount; int bracket; };
    const Case cases[] = {
        {Market::germany, false, 0, 0},       {Market::germany, false, 100, 0},
        {Market::germany, false, 2500, 3},    {Market::germany, false, 10000, 4},
        {Market::germany, false, 10001, 5},   {Market::usa, false, 2500, 4},
        {Market::usa, false, 5001, 5},        {Market::great_britain, true, 10000, 0},
        {Market::great_britain, true, 300001, 4}, {Market::great_britain, false, 3000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "market " << int(c.market) << " amount " << c.amount);
        open_fund(c.market, c.share);
        EXPECT_EQ(fee_bracket(c.amount), c.bracket);
    }
}

TEST_F(Fees, ShareAndWarrantTradesCarryTheShareFee) {
    fund().fee_stock_pct = 15;
    EXPECT_EQ(security_trade_cash(100, 12.5, true), -1268);  // -1268.75 cut toward zero
    EXPECT_EQ(security_trade_cash(100, 12.5, false), 1231);  // 1231.25
    // Beyond 32 bits the cash stays whole, for the Run to refuse.
    EXPECT_EQ(security_trade_cash(100000, 50000.0, true), -5075000000);   // 5e9 plus 1.5 %
    EXPECT_EQ(security_trade_cash(100000, 50000.0, false), 4925000000);
}

// Prices of the day step in tenths: the cash of a trade at such a price is
// the whole amount it makes, though the binary product falls just short.
TEST_F(Fees, TradesAtPricesInTenthsMakeTheirWholeAmounts) {
    double stepped = 1600.0;
    for (int i = 0; i < 3; ++i) stepped += 0.1;   // 1600.3 as the price entry leaves it
    struct Case {
        int32_t quantity;
        double price;
        int16_t fee;
        bool buy;
        int32_t cash;
    };
    const Case cases[] = {
        {100, 4.6, 50, false, 437},        // 100 x 4.6 x 950 / 1000
        {100, 4.6, 50, true, -483},        // 100 x 4.6 x 1050 / 1000
        {100, 16.4, 25, false, 1599},
        {1000, stepped, 10, false, 1584297},
        {100, 12.5, 15, true, -1268},      // -1268.75 still cut toward zero
        {3, 100.0 / 3.0, 10, false, 99},   // a price off the tenths as it stands: 99.0 less 1 %
    };
    for (const Case& c : cases) {
        fund().fee_stock_pct = c.fee;
        EXPECT_EQ(security_trade_cash(c.quantity, c.price, c.buy), c.cash) << c.quantity << " x " << c.price;
    }
}

// ---------------------------------------------------------------------------
// Stepping and the either-or rule

struct RuleCase {
    const char* what;
    int16_t flat, per_option, per_order, tier;
    OptionFee which;
    int direction;
    int32_t step;
    int16_t expect_flat, expect_changed;
    int alerts;
};

TEST_F(Fees, EitherOrRuleBetweenFlatAndOtherFees) {
    const RuleCase cases[] = {
        {"flat fee while a base fee is set", 0, 3, 0, 0, OptionFee::flat, 1, 1, 0, 0, 1},
        {"flat fee while a percentage is set", 0, 0, 0, 1, OptionFee::flat, 1, 1, 0, 0, 1},
        {"flat fee alone", 0, 0, 0, 0, OptionFee::flat, 1, 10, 10, 10, 0},
        {"lowering the flat fee alone", 7, 0, 0, 0, OptionFee::flat, -1, 5, 2, 2, 0},
        {"base fee per option while a flat fee is set", 5, 0, 0, 0, OptionFee::per_option, 1, 1, 5, 0, 1},
        {"base fee per order while a flat fee is set", 5, 0, 0, 0, OptionFee::per_order, 1, 2, 5, 0, 1},
        {"a base fee that stays 0 is no conflict", 5, 0, 0, 0, OptionFee::per_class, -1, 1, 5, 0, 0},
        {"base fee by the step size", 0, 3, 0, 0, OptionFee::per_option, 1, 10, 0, 13, 0},
        {"no fee below 0", 0, 3, 0, 0, OptionFee::per_option, -1, 100, 0, 0, 0},
        {"no fee above 32000", 31950, 0, 0, 0, OptionFee::flat, 1, 100, 32000, 32000, 0},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        script_reset();
        FundRecord& f = fund();
        f.fee_option_flat = c.flat;
        f.fee_option_base = c.per_option;
        f.fee_class_base = 0;
        f.fee_order_base = c.per_order;
        f.fee_tier = {0, 0, 0, 0, 0, c.tier};
        step_selector().step_size = c.step;
        step_option_fee(c.which, c.direction);
        EXPECT_EQ(f.fee_option_flat, c.expect_flat);
        EXPECT_EQ(option_fee_field(c.which), c.expect_changed);
        EXPECT_EQ(either_or_alerts(), c.alerts);
    }
}

TEST_F(Fees, PercentageFeesClampAndRefuseBesideAFlatFee) {
    FundRecord& f = fund();
    f.fee_tier = {100, 0, 5, 0, 0, 0};
    step_fee_tier(0, 1);
    step_fee_tier(1, -1);
    step_fee_tier(2, 1);
    EXPECT_EQ(f.fee_tier, (std::array<int16_t, fee_tier_count>{100, 0, 6, 0, 0, 0}));
    EXPECT_EQ(either_or_alerts(), 0);

    f.fee_option_flat = 5;
    step_fee_tier(2, 1);   // refused
    step_fee_tier(2, -1);  // lowering is allowed
    EXPECT_EQ(f.fee_tier[2], 5);
    EXPECT_EQ(either_or_alerts(), 1);
}

TEST_F(Fees, ShareFeeStaysWithinItsRange) {
    struct Case { int16_t start; int direction; int16_t expected; };
    // A fee below the range (a new fund's 0) stays on "-" and takes the minimum on "+".
    for (const Case c : {Case{999, 1, 999}, Case{1, -1, 1}, Case{15, 1, 16}, Case{15, -1, 14}, Case{0, -1, 0},
                         Case{0, 1, 1}, Case{1005, 1, 1005}, Case{1005, -1, 999}}) {
        fund().fee_stock_pct = c.start;
        step_share_fee(c.direction);
        EXPECT_EQ(fund().fee_stock_pct, c.expected) << c.start << " " << c.direction;
    }
}

// A new fund's share fee is 0.0 %, below its range of 0.1 to 99.9 %: the
// first click on the minus box leaves it, the plus box brings it to 0.1 %.
TEST_F(Fees, ANewFundsShareFeeStaysOnMinusAndTakesItsMinimumOnPlus) {
    ASSERT_EQ(fund().fee_stock_pct, 0);
    load(click_line(fee_share_minus_rect) + click_line(fee_share_minus_rect, "right") +
         shot_line("share_fee_minus_at_zero") + click_line(fee_share_ok_rect));
    EXPECT_EQ(share_fee_screen(), PageOutcome::forward);
    EXPECT_EQ(fund().fee_stock_pct, 0);
    load(click_line(fee_share_plus_rect) + shot_line("share_fee_plus_from_zero") + click_line(fee_share_ok_rect));
    EXPECT_EQ(share_fee_screen(), PageOutcome::forward);
    EXPECT_EQ(fund().fee_stock_pct, 1);
}

TEST_F(Fees, MoneyTextOfTheOptionFeeScreen) {
    struct Case { Market market; bool share; std::string text; };
    const Case cases[] = {
        {Market::great_britain, false, " £ "}, {Market::great_britain, true, "Pence"},
        {Market::germany, false, "DM"},        {Market::usa, true, " $ "},
    };
    for (const Case& c : cases) {
        open_fund(c.market, c.share);
        EXPECT_EQ(option_fee_money_text(), c.text) << int(c.market) << " " << c.share;
    }
}

// ---------------------------------------------------------------------------
// Negative-income warning

TEST_F(Fees, NegativeIncomeWarningCondition) {
    struct Case { OrderKind kind; int32_t amount; bool due; };
    const Case cases[] = {
        {OrderKind::sell_put, -5, true},
        {OrderKind::sell_call, 0, true},     // nothing left is warned too
        {OrderKind::none, -1, true},         // no kind counts as a sale
        {OrderKind::buy_put, -5, false},     // purchases are negative anyway
        {OrderKind::buy_call, 0, false},
        {OrderKind::sell_put, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(negative_income(c.kind, c.amount), c.due) << "kind " << int(c.kind) << " amount " << c.amount;
}

// A flat fee of 5 on a sale at 2 per contract nets -9 for 3 contracts.
OrderRow losing_sale() {
    OrderRow row;
    row.kind = OrderKind::sell_put;
    row.count = 3;
    row.month_slot = 6;
    row.strike_position = 20;
    row.count_text = "    3";
    row.kind_text = texts().order_type[order_type_sell_put];
    row.strike_text = fund().strike_text[20] + " ";
    row.whole_text = "   0";
    row.fraction_text = ".2";
    return row;
}
constexpr int32_t losing_value = 2;

TEST_F(Fees, OptionFeeNeverWaitsForInput) {
    fund().fee_option_flat = 5;
    // An empty script would throw if the fee showed anything.
    EXPECT_EQ(option_fee(losing_sale(), losing_value), -9);
    EXPECT_TRUE(negative_income(losing_sale().kind, -9));
}

TEST_F(Fees, WarningBoxWaitsForItsButtonAndRestoresTheScreen) {
    fill_rect(0, 0, 639, 474, colors::olive);
    load("click 100 290\nclick 180 262\n");  // in the box but beside the button, then the button
    show_negative_income_warning(losing_sale(), -9);
    EXPECT_TRUE(script_used_up());
    for (auto [x, y] : {std::pair{70, 105}, {180, 262}, {290, 300}, {150, 220}})
        EXPECT_EQ(get_pixel(x, y), colors::olive) << x << "," << y;
}

// ---------------------------------------------------------------------------
// Pages and the screens

TEST_F(Fees, PageOrder) {
    struct Case { FeePage page; PageOutcome outcome; FeePage next; };
    const Case cases[] = {
        {FeePage::share_fee, PageOutcome::forward, FeePage::option_fees},
        {FeePage::option_fees, PageOutcome::forward, FeePage::fee_scale},
        {FeePage::option_fees, PageOutcome::back, FeePage::share_fee},
        {FeePage::fee_scale, PageOutcome::forward, FeePage::done},
        {FeePage::fee_scale, PageOutcome::back, FeePage::option_fees},
    };
    for (const Case& c : cases) EXPECT_EQ(next_fee_page(c.page, c.outcome), c.next) << int(c.page);
}

TEST_F(Fees, ScreensReturnTheirOutcome) {
    load(click_line(fee_option_back_rect));
    EXPECT_EQ(option_fee_screen(), PageOutcome::back);
    load(click_line(fee_option_ok_rect));
    EXPECT_EQ(option_fee_screen(), PageOutcome::forward);
    load(click_line(fee_scale_back_rect));
    EXPECT_EQ(fee_scale_screen(), PageOutcome::back);
    load(click_line(fee_scale_end_rect));
    EXPECT_EQ(fee_scale_screen(), PageOutcome::forward);
    load(click_line(fee_share_ok_rect));
    EXPECT_EQ(share_fee_screen(), PageOutcome::forward);
}

TEST_F(Fees, WholeSetupDrivenByClicks) {
    fund().fee_stock_pct = 10;
    load(
        // Share fee: plus twice (right button acts as the box says), OK.
        click_line(fee_share_plus_rect) + click_line(fee_share_plus_rect, "right") + click_line(fee_share_ok_rect) +
        // Option fees: step 10, base fee per option up, "Zurück".
        "click 560 240\nclick 415 215\n" + click_line(fee_option_back_rect) +
        // Share fee again: minus, OK.
        click_line(fee_share_minus_rect) + click_line(fee_share_ok_rect) +
        // Option fees: the step starts at 1 again; base fee per option up,
        // then a flat fee, which the base fee refuses; OK.
        "click 415 215\nclick 415 115\n" + click_line(fee_option_ok_rect) +
        // Scale: bracket 1 up twice, bracket 6 down at 0; "Zurück".
        "click 99 175\nclick 99 175\nclick 537 335\n" + click_line(fee_scale_back_rect) +
        // Option fees OK, scale: bracket 4 up, end.
        click_line(fee_option_ok_rect) + "click 99 335\n" + click_line(fee_scale_end_rect));
    fee_setup();
    const FundRecord& f = fund();
    EXPECT_TRUE(script_used_up());
    EXPECT_EQ(f.fee_stock_pct, 11);
    EXPECT_EQ(f.fee_option_base, 11);
    EXPECT_EQ(f.fee_option_flat, 0);
    EXPECT_EQ(either_or_alerts(), 1);
    EXPECT_EQ(f.fee_tier, (std::array<int16_t, fee_tier_count>{2, 0, 0, 1, 0, 0}));
}

}  // namespace
