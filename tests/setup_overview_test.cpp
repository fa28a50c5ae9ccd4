// The setup overview: the fund start figures and the terms that open screens.
#include <gtest/gtest.h>

#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "fund/setup_overview.h"
#include "platform/script.h"
#include "shell/screen.h"
#include "shell/text_tables.h"
#include "tests/test_support.h"

using namespace platform;

namespace {

TEST(SetupOverview, StartingZoneBase) {
    struct Case { int32_t start; int16_t surplus; int32_t zone; };
    const Case cases[] = {
        {100000, 30, -500}, {100000, 7, -116}, {100000, 0, 0}, {100000, -5, 0}, {-60000, 10, 100},
        {2000000000, 999, -333000000},
    };
    for (const Case& c : cases) EXPECT_EQ(starting_zone_base(c.start, c.surplus), c.zone) << c.start << " " << c.surplus;
}

class SetupOverviewScreen : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        open_test_fund(Market::germany, false);
        FundRecord& f = fund();
        f.credit_balance = -20000;
        f.working_balance = 10000;
        f.yield_balance = 90000;
        f.surplus_yield = 30;
        f.tax_credit = 55;
        f.net_deposits = 77;
    }
    void run(std::string_view text) {
        load_script(std::string("clock 15.03.2027 10:00:00\n") + std::string(text));
        setup_overview();
    }
};

TEST_F(SetupOverviewScreen, SaveStartsTheFund) {
    run("shot /tmp/setup-overview.png\nclick 500 336\n");
    const FundRecord& f = fund();
    EXPECT_EQ(shell().start_mode, StartMode::existing_fund);
    EXPECT_EQ(f.start_amount, 80000);
    EXPECT_EQ(f.zone_base, -400);
    EXPECT_EQ(f.start_date, "15.03.2027");
    EXPECT_EQ(f.last_credit_interest_date, "15.03.2027");
    EXPECT_EQ(f.last_debit_interest_date, "15.03.2027");
    EXPECT_EQ(f.tax_credit, 0);
    EXPECT_EQ(f.net_deposits, 0);
}

TEST_F(SetupOverviewScreen, StartAmountIsTheSumOfTheAccounts) {
    struct Case { int32_t credit, working, yield, start; };
    const Case cases[] = {
        {-20000, 10000, 90000, 80000},
        {0, -5000, 0, -5000},
        // Balances of a large fund in pence: the sum is held at the top of
        // the 32-bit range instead of turning negative.
        {0, 2000000000, 900000000, 2147483647},
        {-2000000000, -900000000, 0, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        FundRecord& f = fund();
        f.credit_balance = c.credit;
        f.working_balance = c.working;
        f.yield_balance = c.yield;
        f.surplus_yield = 0;
        start_fund();
        EXPECT_EQ(f.start_amount, c.start) << c.credit << " " << c.working << " " << c.yield;
    }
}

TEST_F(SetupOverviewScreen, ClicksBesideTheTermsOpenNothing) {
    // Account values (x above 200), the gap in the price row, the button
    // column outside its buttons; then the restart button still answers.
    run("click 300 190\nclick 205 95\nclick 500 200\nclick 395 60\nclick 500 117\n");
    EXPECT_EQ(shell().start_mode, StartMode::restart);
    EXPECT_EQ(fund().start_amount, 0);
}

TEST_F(SetupOverviewScreen, TermOpensItsScreenAndTheOverviewComesBack) {
    // "Voreinstellungen" opens the preferences; their OK returns here.
    run("click 100 420\nclick 580 119\nclick 465 422\nclick 500 117\n");
    EXPECT_EQ(fund().preferences[2], 1);
    EXPECT_EQ(shell().start_mode, StartMode::restart);
}

}  // namespace
