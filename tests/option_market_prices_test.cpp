// The option market price screen, driven by scripted clicks: the proposed
// rows, the kind labels, the implied OPN from the entered prices and the
// empty rows it leaves.
#include "pricing/option_market_prices_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "evaluation/trial_orders.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "pricing/pricing.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "tests/test_support.h"

namespace {

// A DAX fund on 15 March 1995 with the lead at 1612: the calls are proposed
// at 1625, 1650, 1675, 1700 and the puts at 1600, 1575, 1550, 1525, all in
// September (the default month of the March cycle).
constexpr int september = 9;
constexpr int first_call_strike = 65, first_put_strike = 64;

// Click points: the OK button, and the strike, month, whole price and
// fraction of a row (row 0 at y 239, 17 pixels apart).
constexpr const char* ok = "click 60 387\n";
std::string at_row(int x, int row, const char* button = "left") {
    return "click " + std::to_string(x) + " " + std::to_string(239 + 17 * row) + " " + button + "\n";
}
constexpr int strike_x = 490, month_x = 540, whole_x = 580, fraction_x = 610;
constexpr const char* step_100 = "click 75 285\n";  // sixth box of the step selector
constexpr const char* step_10 = "click 75 237\n";  // fourth box
constexpr const char* step_1 = "click 75 165\n";

void make_fund() {
    open_order_rows_fund(Market::germany, false, 1612.0);
    shell().step_outcome = StepOutcome::second_branch;
}

void run_screen(const std::string& clicks) {
    std::string error;
    ASSERT_TRUE(platform::script_load(clicks, error)) << error;
    option_price_screen();
}

// Two right clicks on every whole price with step 100 leave all eight rows
// unpriced (the proposed prices lie below 200).
std::string zero_all_prices() {
    std::string clicks = step_100;
    for (int row = 0; row < order_rows; ++row) clicks += at_row(whole_x, row, "right") + at_row(whole_x, row, "right");
    return clicks + step_1;
}

// The OPN of one option bought at `market_price`, searched as independently
// as possible from the program: sigma as the running sum of 0.01 until the
// model price is no longer below the market price.
int32_t expected_opn(double strike, double market_price, bool put) {
    const FundRecord& f = fund();
    double sigma = 0.0;
    do {
        sigma += 0.01;
    } while (sigma <= 2.0 &&
             price_option(f.lead_option_price, strike, f.market_rate / 1000.0, sigma,
                          expiry_calendar().month_time[september], put ? 1 : 0, 0) < market_price);
    return static_cast<int32_t>((sigma + 0.01) * 100.0);
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MarketPrices, ProposesCallsAboveAndPutsBelowTheLeadAtTheoreticalPrices) {
    make_fund();
    run_screen(ok);
    const FundRecord& f = fund();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(f.call_price_theoretical[first_call_strike + k][september], 1) << "call " << k;
        EXPECT_GT(f.call_price_whole[first_call_strike + k][september], 0) << "call " << k;
        EXPECT_EQ(f.put_price_theoretical[first_put_strike - k][september], 1) << "put " << k;
        EXPECT_GT(f.put_price_whole[first_put_strike - k][september], 0) << "put " << k;
    }
    // Nothing beyond the four of each side.
    EXPECT_EQ(f.call_price_theoretical[first_call_strike + 4][september], 0);
    EXPECT_EQ(f.put_price_theoretical[first_put_strike - 4][september], 0);
    EXPECT_EQ(f.call_price_theoretical[first_put_strike][september], 0);
}

TEST(MarketPrices, KindLabelsAreRestoredWhenTheScreenEnds) {
    make_fund();
    const auto before = texts().order_type;
    run_screen(ok);
    EXPECT_EQ(texts().order_type, before);
    EXPECT_EQ(trial_orders().market_price_mode, MarketPriceMode::off);

    // A declined close request keeps the screen; its OK still restores them.
    make_fund();
    run_screen("answer 2\nclose\n" + std::string(ok));
    EXPECT_EQ(texts().order_type, before);
    EXPECT_EQ(texts().order_type[order_type_sell_put], "Verk. Put     ");
    EXPECT_EQ(texts().order_type[order_type_sell_call], "Verk.Call     ");
}

TEST(MarketPrices, EnteredPricesGiveTheImpliedOpn) {
    make_fund();
    // Only the first call keeps a price: 60.0 for the 1625 call.
    std::string clicks = zero_all_prices() + step_10;
    for (int i = 0; i < 6; ++i) clicks += at_row(whole_x, 0);
    run_screen(clicks + ok);
    const FundRecord& f = fund();
    EXPECT_EQ(f.call_price_whole[first_call_strike][september], 60);
    EXPECT_EQ(f.call_price_theoretical[first_call_strike][september], 0);  // entered, not computed
    EXPECT_EQ(f.call_opn, expected_opn(1625.0, 60.0, false));
    EXPECT_NE(f.call_opn, 18);
    EXPECT_EQ(f.put_opn, 20);  // no put priced: the put OPN stays
    EXPECT_EQ(shell().step_outcome, StepOutcome::go_on);
}

TEST(MarketPrices, StrikeAndMonthClicksChangeTheOptionPriced) {
    make_fund();
    // The first put moves to 1575 (strike twice down, once up) and to June
    // (month down three times), then, with every row unpriced, gets 90.5.
    std::string clicks = at_row(strike_x, 4, "right") + at_row(strike_x, 4, "right") + at_row(strike_x, 4);
    for (int i = 0; i < 3; ++i) clicks += at_row(month_x, 4, "right");
    clicks += zero_all_prices() + step_10;
    for (int i = 0; i < 9; ++i) clicks += at_row(whole_x, 4);
    for (int i = 0; i < 5; ++i) clicks += at_row(fraction_x, 4);
    run_screen(clicks + ok);
    const FundRecord& f = fund();
    constexpr int at_1575 = 63, june = 6;
    EXPECT_EQ(f.put_price_whole[at_1575][june], 90);
    EXPECT_EQ(f.put_price_fraction[at_1575][june], 5);
    const double t = expiry_calendar().month_time[june];
    double sigma = 0.0;
    do {
        sigma += 0.01;
    } while (sigma <= 2.0 && price_option(1612.0, 1575.0, 0.07, sigma, t, 1, 0) < 90.5);
    EXPECT_EQ(f.put_opn, static_cast<int32_t>((sigma + 0.01) * 100.0));
    EXPECT_EQ(f.call_opn, 18);
}

TEST(MarketPrices, NoPricesLeaveBothOpnAndEveryRowIsEmptiedAfterwards) {
    make_fund();
    run_screen(zero_all_prices() + ok);
    EXPECT_EQ(fund().call_opn, 18);
    EXPECT_EQ(fund().put_opn, 20);
    for (const OrderRow& row : trial_orders().rows[0]) {
        EXPECT_EQ(row.month_slot, 0);
        EXPECT_EQ(row.price_whole, 0);
        EXPECT_EQ(row.price_fraction, 0);
        EXPECT_EQ(row.kind, OrderKind::none);
    }
}

TEST(MarketPrices, ARedrawShowsTheRowsAsLastChanged) {
    make_fund();
    const std::string changed = test_path("market_prices_changed.png");
    const std::string redrawn = test_path("market_prices_redrawn.png");
    run_screen(at_row(whole_x, 2) + at_row(month_x, 6) + "shot " + changed + "\nredraw\nshot " + redrawn + "\n" + ok);
    const std::string a = file_bytes(changed);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, file_bytes(redrawn));
}

}  // namespace
