// The dividends screen: the stepping of one dividend and the screen driven by
// scripted clicks.
#include "pricing/dividends_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "ui/steppers.h"
#include "tests/test_support.h"

namespace {

TEST(Dividends, StepsWholeUnitsOrTenthsWithinTheLimits) {
    struct Case {
        const char* what;
        int16_t from;
        bool whole_part;
        int direction;
        int32_t step;
        int16_t to;
    };
    const Case cases[] = {
        {"2.5, whole part, step 100", 25, true, +1, 100, 1025},
        {"2.5, whole part down, step 1", 25, true, -1, 1, 15},
        {"0.5, whole part down: held at 0", 5, true, -1, 1, 0},
        {"0.0, tenths down: stays 0.0", 0, false, -1, 100, 0},
        {"tenths ignore the step size", 25, false, +1, 100, 26},
        {"2999.9 plus one whole unit: 3000.0", 29999, true, +1, 1, 30000},
        {"3000.0 plus one whole unit: stays", 30000, true, +1, 1, 30000},
        {"3000.0 plus a tenth: stays", 30000, false, +1, 1, 30000},
        {"2950.0 plus 100 whole units: held at 3000.0", 29500, true, +1, 100, 30000},
    };
    for (const Case& c : cases) {
        shell().step_direction = c.direction;
        step_selector().step_size = c.step;
        EXPECT_EQ(stepped_dividend(c.from, c.whole_part), c.to) << c.what;
    }
}

TEST(DividendsScreen, ClicksStepTheDividendOfTheirRow) {
    start_screen_test();
    open_test_fund(Market::germany, false);
    FundRecord& f = fund();
    f.expected_dividend[1] = 25;
    f.expected_dividend[ref1_slot] = 29999;
    f.expected_dividend[ref2_slot] = 0;
    const std::string clicks =
        "click 565 285\n"          // step 100 (sixth box of the selector at 535, 140)
        "click 370 160\n"          // slot 1, whole part: 2.5 -> 102.5
        "click 565 165\n"          // step 1
        "click 420 210\n"          // Ref1, tenths: 2999.9 -> 3000.0
        "click 370 210\n"          // Ref1, whole part: stays 3000.0
        "click 420 260 right\n"    // Ref2, tenths: stays 0.0
        "click 370 260\n"          // Ref2, whole part: 1.0
        "click 396 260\n"          // on the split between the parts: nothing
        "click 370 175\n"          // on the lower edge of slot 1's box: nothing
        "redraw\nanswer 2\nclose\n"  // a declined close request keeps the screen
       
        "click 400 387\n";         // "OK und weiter"
    std::string error;
    ASSERT_TRUE(platform::script_load(clicks, error)) << error;
    dividend_screen();
    EXPECT_EQ(f.expected_dividend[1], 1025);
    EXPECT_EQ(f.expected_dividend[ref1_slot], 30000);
    EXPECT_EQ(f.expected_dividend[ref2_slot], 10);
    EXPECT_EQ(platform::script_pending(), 1);  // "OK und weiter" ended the screen: only its release is left
}

}  // namespace
