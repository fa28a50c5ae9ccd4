// The daily sequence: the back paths to the price screen and the loop of
// market prices for the implied OPN.
#include <gtest/gtest.h>

#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "shell/daily_sequence.h"
#include "shell/screen.h"
#include "shell/text_tables.h"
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

// Price screen "OK und weiter" at (570, 387); OPN screen "Zurück" at
// (150, 402), "OPN-Werte implizit berechnen" at (435, 202), "OK und weiter"
// at (515, 402); the market price screen's "OK und weiter" at (70, 387).
TEST_F(DailySequence, BackFromTheOpnScreenStartsAgainAtThePrices) {
    run("click 570 387\nclick 150 402\nclick 570 387\nclick 515 402\n");
}

TEST_F(DailySequence, ImpliedOpnLoopsThroughTheMarketPricesUntilOk) {
    run("click 570 387\nclick 435 202\nclick 70 387\nclick 435 202\nclick 70 387\nclick 515 402\n");
    EXPECT_EQ(shell().step_outcome, StepOutcome::go_on);
}

TEST_F(DailySequence, EndsOnlyWithTheOpnScreensOk) {
    // Without the last OK the sequence is still waiting when the script ends.
    std::string error;
    ASSERT_TRUE(script_load("click 570 387\nclick 435 202\nclick 70 387\n", error));
    EXPECT_THROW(daily_sequence(), ScriptExhausted);
}

}  // namespace
