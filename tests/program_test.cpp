// The daily sequence: the back paths to the price screen and the loop of
// market prices for the implied OPN.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "pricing/option_prices.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/daily_sequence_screen.h"
#include "pricing/option_market_prices_screen.h"
#include "pricing/opn_screen.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "tests/test_support.h"

using namespace platform;

namespace {

class DailySequence : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        open_test_fund(Market::germany, false);
    }
    void run(std::string_view clicks) {
        load_script(std::string("clock 22.12.2026 09:30:00\n") + std::string(clicks));
        daily_sequence();
        EXPECT_LE(script_pending(), 1);  // at most the last click's release is left
    }
};

// The buttons of the price screen, the option source choice, the manual
// prices, the OPN screen and the market price screen; the index's whole part
// on the price screen at (380, 97).
const std::string prices_ok = click_line(prices_ok_rect);
const std::string index_up = "click 380 97\n";
const std::string source_manual = click_line(source_manual_rect);
const std::string source_automatic = click_line(source_automatic_rect);
const std::string source_back = click_line(source_back_rect);
const std::string manual_ok = click_line(manual_prices_ok_rect);
const std::string opn_back = click_line(opn_back_rect);
const std::string opn_implied = click_line(opn_implied_rect);
const std::string opn_ok = click_line(opn_ok_rect);
const std::string market_ok = click_line(market_prices_ok_rect);

std::string path(std::initializer_list<std::string> clicks) {
    std::string out;
    for (const std::string& click : clicks) out += click;
    return out;
}

// "Zurück" on the OPN screen shows the prices of the day again, on its first
// visit and on every visit after the market prices for the implied OPN: the
// index stepped there by one proves that the price screen came back, and the
// sequence then ends only with the OPN screen's "OK und weiter".
TEST_F(DailySequence, BackFromTheOpnScreenStartsAgainAtThePrices) {
    struct Case { const char* what; std::string to_opn_screen; };
    const Case cases[] = {
        {"first visit", path({prices_ok})},
        {"after the implied OPN", path({prices_ok, opn_implied, market_ok})},
        {"after the implied OPN twice", path({prices_ok, opn_implied, market_ok, opn_implied, market_ok})},
        {"after going back once already", path({prices_ok, opn_back, prices_ok, opn_implied, market_ok})},
    };
    for (const Case& c : cases) {
        SetUp();
        fund().slot_price[0] = 1600;
        run(c.to_opn_screen + path({opn_back, index_up, prices_ok, opn_ok}));
        EXPECT_EQ(fund().slot_price[0], 1601) << c.what;
        EXPECT_EQ(shell().step_outcome, StepOutcome::go_on) << c.what;
    }
}

// A fund holding one June call at 1600 on 15 March: whichever way the user
// leaves the sequence forward, the call without a price gets its theoretical
// one when automatic prices were chosen, and keeps no price otherwise.
TEST_F(DailySequence, EveryWayForwardFillsTheTheoreticalPrices) {
    constexpr int june = 6, at_1600 = 64;  // strike position 64 is 1600 in steps of 25
    struct Case { const char* what; std::string clicks; bool filled; };
    const Case cases[] = {
        {"automatic prices", path({prices_ok, source_automatic, opn_ok}), true},
        {"automatic, then the implied OPN", path({prices_ok, source_automatic, opn_implied, market_ok, opn_ok}), true},
        {"manual, implied OPN, back, then automatic",
         path({prices_ok, source_manual, manual_ok, opn_implied, market_ok, opn_back, prices_ok, source_automatic,
               opn_ok}),
         true},
        {"back from the choice, then manual prices",
         path({prices_ok, source_back, prices_ok, source_manual, manual_ok, opn_ok}), false},
    };
    for (const Case& c : cases) {
        SetUp();
        FundRecord& f = fund();
        f.slot_price[0] = 1600;
        f.call_opn = f.put_opn = 20;
        f.market_rate = 50;
        current_date() = {15, 3, 2026};
        compute_expiry_times();
        hold_call(at_1600, june, 2);
        run(c.clicks);
        EXPECT_EQ(shell().step_outcome, StepOutcome::go_on) << c.what;
        EXPECT_EQ(f.call_price_theoretical[at_1600][june], c.filled ? 1 : 0) << c.what;
        // An at-the-money call with 14 weeks left at 20 % is worth well
        // above a tenth and below a tenth of the index.
        const double price = option_price_value(f.call_price_whole[at_1600][june], f.call_price_fraction[at_1600][june]);
        if (c.filled) {
            EXPECT_GT(price, 10.0) << c.what;
            EXPECT_LT(price, 160.0) << c.what;
        } else {
            EXPECT_EQ(price, 0.0) << c.what;
        }
    }
}

TEST_F(DailySequence, ImpliedOpnLoopsThroughTheMarketPricesUntilOk) {
    run(path({prices_ok, opn_implied, market_ok, opn_implied, market_ok, opn_ok}));
    EXPECT_EQ(shell().step_outcome, StepOutcome::go_on);
}

TEST_F(DailySequence, EndsOnlyWithTheOpnScreensOk) {
    // Without the last OK the sequence is still waiting when the script ends.
    std::string error;
    ASSERT_TRUE(script_load(path({prices_ok, opn_implied, market_ok}), error));
    EXPECT_THROW(daily_sequence(), ScriptExhausted);
}

}  // namespace
