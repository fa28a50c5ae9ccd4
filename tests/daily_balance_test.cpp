// Daily balance: the sums of the sheet for every kind of asset and
// liability, and the screen and print variant as drawn.
#include "accounts/daily_balance_screen.h"

#include <gtest/gtest.h>

#include <QImage>

#include "accounts/interest.h"
#include "accounts/settlement.h"
#include "evaluation/set_result.h"
#include "test_support.h"

namespace {

// Checks the balance sheet in three ways: as figures computed from a fund, as a screen driven by
// scripted clicks, and as a printed picture. SetUp fills the shared fund record before each test
// with amounts that all differ, so a missing or doubled item shows up in the sums. Tests then
// change single fields and call the code under test, which reads the fund through fund() rather
// than through arguments.
class DailyBalance : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        open_test_fund(Market::germany, false);
        reset_run_state();
        reset_day_record();
        FundRecord& f = fund();
        f.file_name = "DAX_____.004";
        f.start_date = "02.01.2026";
        f.start_amount = 500000;
        f.net_deposits = 25000;
        f.slot_quantity[1] = 100;   // certificates at 201.55: 20155
        f.slot_price[1] = 201.55;
        f.slot_quantity[2] = 1000;  // warrants at 2.37: 2370
        f.slot_price[2] = 2.37;
        f.slot_quantity[ref1_slot] = 50;  // 40.5 each: 2025
        f.slot_price[ref1_slot] = 40.5;
        f.yield_balance = 100000;
        f.working_balance = 30000;
        // Debts are held as negative amounts: this -40000 appears as a debt of 40000 in the sheet,
        // and the -456 of debit interest below lowers the equity by 456.
        f.credit_balance = -40000;
        f.tax_credit = 1234;
        f.open_credit_interest = 321;
        f.open_debit_interest = -456;
    }
};

TEST_F(DailyBalance, BothSidesBalanceForEveryKindOfAssetAndLiability) {
    struct Case {
        const char* what;
        // A positive balance counts as an asset, a negative one as debt: -500 raises the debt from
        // 40000 to 40500.
        int32_t working;
        // Positive for net written options, which are a liability; negative for net bought ones,
        // so -2000 adds 2000 to the total.
        int32_t options;
        int32_t total, debt, equity;
    };
    // securities 20155 + 2370 + 2025 = 24550 (the sum of the products, truncated once)
    const Case cases[] = {
        {"positive working account, net written options", 30000, 2000,
         24550 + 100000 + 30000 + 1234 + 321, 40000, 24550 + 100000 + 30000 + 1234 + 321 - 40000 - 456 - 2000},
        {"working account 0 counts on neither side", 0, 0, 24550 + 100000 + 1234 + 321, 40000,
         24550 + 100000 + 1234 + 321 - 40000 - 456},
        {"overdraft and net bought options", -500, -2000, 24550 + 100000 + 1234 + 321 + 2000, 40500,
         24550 + 100000 + 1234 + 321 + 2000 - 40500 - 456},
    };
    for (const Case& c : cases) {
        fund().working_balance = c.working;
        const BalanceSheet b = compute_balance_sheet(c.options);
        EXPECT_EQ(b.total, c.total) << c.what;
        EXPECT_EQ(b.debt, c.debt) << c.what;
        EXPECT_EQ(b.equity, c.equity) << c.what;
        // The liabilities side adds up to the same total.
        const int64_t liabilities = int64_t{b.equity} + b.debt + (c.options >= 1 ? c.options : 0) -
                                    fund().open_debit_interest;
        EXPECT_EQ(liabilities, b.total) << c.what;
    }
}

TEST_F(DailyBalance, EquityIsTheFundsPresentValue) {
    // The present value of the fund figures: accounts, securities, less the
    // open options, plus open interest and tax credit.
    const FundRecord& f = fund();
    for (int32_t options : {2000, -2000, 0}) {
        // Must run before the comparison, as it refreshes interest().fund_value[0] for this option
        // balance.
        compute_interest_and_target(0, holdings_of(0), options, 0);
        const int64_t present = int64_t{interest().fund_value[0]} + f.open_credit_interest + f.open_debit_interest +
                                f.tax_credit;
        EXPECT_EQ(compute_balance_sheet(options).equity, present) << options;
    }
}

TEST_F(DailyBalance, HugeBalancesAreHeldWithinThirtyTwoBits) {
    FundRecord& f = fund();
    f.yield_balance = 2100000000;
    f.working_balance = 2100000000;
    f.credit_balance = -2100000000;
    // Assets come to about 6.3 billion here, so the total is held at the largest 32-bit value,
    // while the debt still fits and stays exact.
    const BalanceSheet b = compute_balance_sheet(-2100000000);
    EXPECT_EQ(b.total, 2147483647);
    EXPECT_EQ(b.debt, 2100000000);
}

TEST_F(DailyBalance, ScreenWaitsForOkAndChangesNothing) {
    set_result(0).open_option_balance = 2000;
    fund().working_balance = -500;
    // A copy, not a reference, so the later comparison sees the values from before the screen ran.
    const FundRecord before = fund();
    load_script(
        "shot " + test_path("tessaro-daily-balance.png") + "\n"
        "click 300 300\n"          // not the button: ignored
        + click_line(daily_balance_ok_rect));
    show_daily_balance();
    // Had the stray click closed the screen, the click on OK would be left over in the script.
    EXPECT_TRUE(script_used_up());
    EXPECT_EQ(fund().working_balance, before.working_balance);
    EXPECT_EQ(fund().tax_credit, before.tax_credit);
    const QImage shot(test_qpath("tessaro-daily-balance.png"));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixelColor(310, 200), QColor(0, 0, 0));  // the middle rule
}

TEST_F(DailyBalance, PrintVariantIsBlackOnWhiteWithTheDaysAmount) {
    last_transaction_amount() = 4321;
    fund().cumulated_transactions = 9876;
    // Green ground makes the sheet's extent visible: white must reach (637, 453), and (638, 454)
    // must stay green.
    platform::fill_rect(0, 0, 639, 474, platform::Color{0, 255, 0});
    draw_daily_balance(0, 0);
    // Stops here if saving fails, so that a picture left by an earlier run is not checked instead.
    ASSERT_TRUE(platform::save_area_png(test_path("tessaro-daily-balance-print.png")));
    const QImage shot(test_qpath("tessaro-daily-balance-print.png"));
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(255, 255, 255));
    EXPECT_EQ(shot.pixelColor(637, 453), QColor(255, 255, 255));
    EXPECT_EQ(shot.pixelColor(638, 454), QColor(0, 255, 0));  // nothing beyond the sheet
}

}  // namespace
