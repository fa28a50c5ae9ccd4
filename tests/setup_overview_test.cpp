// The setup overview: the fund start figures and the terms that open screens.
#include <gtest/gtest.h>

#include <string>

#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "fund/preferences_screen.h"
#include "fund/setup_overview_screen.h"
#include "platform/script.h"
#include "pricing/daily_prices_screen.h"
#include "ui/colors.h"
#include "pricing/daily_sequence_screen.h"
#include "pricing/option_market_prices_screen.h"
#include "pricing/opn_screen.h"
#include "main/main_screen.h"
#include "main/main_state.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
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
    run("shot " + test_path("setup-overview.png") + "\nclick 500 336\n");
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
    run("click 100 420\nclick 580 119\n" + click_line(preferences_ok_rect) + "click 500 117\n");
    EXPECT_EQ(fund().preferences[2], 1);
    EXPECT_EQ(shell().start_mode, StartMode::restart);
}

// The price row (x 10 to 200) runs the whole daily price entry and comes back
// to the overview: the index stepped on the price screen (380, 97), the
// option source when options are held (automatic), the market rate raised in
// its box (225, 257) on the OPN screen, the implied OPN with its market
// prices' OK, and the OPN screen's OK. The overview's restart button
// (500, 117) then answers. Nothing
// of the main screen or the fund file runs from here: no layout drawn, no save.
TEST_F(SetupOverviewScreen, PriceRowRunsTheWholeDailyPriceEntry) {
    constexpr int june = 6, at_1600 = 64;
    struct Case { const char* what; bool options_held; std::string source; };
    const Case cases[] = {
        {"no options", false, ""},
        {"a call held, automatic prices", true, click_line(source_automatic_rect)},
    };
    for (const Case& c : cases) {
        SetUp();
        FundRecord& f = fund();
        f.slot_price[0] = 1600;
        f.market_rate = 50;
        f.call_opn = f.put_opn = 20;
        current_date() = {15, 3, 2026};
        compute_expiry_times();
        if (c.options_held) hold_call(at_1600, june, 2);
        run("click 100 95\nclick 380 97\n" + click_line(prices_ok_rect) + c.source + "click 225 257\n" +
            click_line(opn_implied_rect) + click_line(market_prices_ok_rect) + click_line(opn_ok_rect) +
            "click 500 117\n");
        EXPECT_TRUE(script_used_up()) << c.what;
        EXPECT_EQ(shell().start_mode, StartMode::restart) << c.what;
        EXPECT_EQ(f.slot_price[0], 1601) << c.what;
        EXPECT_EQ(f.lead_option_price, 1601) << c.what;
        EXPECT_EQ(f.market_rate, 51) << c.what;
        EXPECT_EQ(day_prices().price_text[0], "1601.0") << c.what;
        EXPECT_EQ(f.call_price_theoretical[at_1600][june], c.options_held ? 1 : 0) << c.what;
        EXPECT_TRUE(main_screen().layout_left.empty()) << c.what;
        for (const std::string& line : script_log()) EXPECT_NE(line.rfind("FILE-SAVE", 0), 0u) << line;
    }
}

// The new fund's path draws the main screen's layout before the overview; a
// certificate price changed from the overview (two clicks on its whole part
// at (380, 135)) reaches the main screen all the same: the price text at
// (435, 367) reads the new price text, so drawing that text over it changes
// no pixel.
TEST(SetupOverviewPath, PricesChangedFromTheOverviewReachTheMainScreen) {
    open_dax_fund_at_1600();
    FundRecord& f = fund();
    f.working_balance = 100000;
    f.file_name = "DAX_____.001";
    const std::string prices_and_opn = click_line(prices_ok_rect) + click_line(opn_ok_rect);
    load_script("clock 22.12.2026 09:30:00\n" + prices_and_opn + "click 100 95\nclick 380 135\nclick 380 135\n" +
                prices_and_opn + "click 500 336\n");
    daily_sequence();
    draw_main_layout();
    setup_overview([] { main_screen().layout_rebuild = true; });  // as the new-fund path hands it in
    EXPECT_EQ(f.slot_price[1], 162);
    const std::string text = day_prices().price_text[1];
    EXPECT_NE(text.find("162.0"), std::string::npos) << text;
    shell().screen_state = ScreenState::first_entry;
    EXPECT_THROW(main_screen_loop(), ScriptExhausted);

    const Picture shown = grab(435, 367, 500, 382);
    select_font(shell().font_normal);
    draw_text_colored(435, 367, text, colors::black, colors::face);
    EXPECT_EQ(grab(435, 367, 500, 382).pixels, shown.pixels);
}

}  // namespace
