// The preferences screen: its answer boxes, clamps and coupling, and OK.
#include <gtest/gtest.h>

#include "fund/fund_record.h"
#include "fund/preferences_screen.h"
#include "platform/script.h"
#include "ui/colors.h"
#include "shell/fund_state.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "test_support.h"

using namespace platform;

namespace {

class Preferences : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        reset_fund_state(true);
        FundRecord& f = fund();
        f.preferences = {300, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    }
    void run(std::string_view clicks) {
        std::string error;
        ASSERT_TRUE(script_load(std::string(clicks) + click_line(preferences_ok_rect), error)) << error;
        preferences_screen();
    }
};

TEST_F(Preferences, TwoChoiceRowsStoreTheirValues) {
    // Locked mode "Ja" (left) stores 0; the yield target and dividends "Ja" (right) store 1.
    run("click 480 79\nclick 580 119\nclick 580 149\nclick 480 249\nclick 580 319\n");
    const FundRecord& f = fund();
    EXPECT_EQ(f.preferences[1], 0);
    EXPECT_EQ(f.unlimited_buying, 0);
    EXPECT_EQ(f.preferences[2], 1);
    EXPECT_EQ(f.yield_target_control, 1);
    EXPECT_EQ(f.preferences[3], 1);
    EXPECT_EQ(f.preferences[4], 0);
    EXPECT_EQ(f.iso_curve_display, 0);
    EXPECT_EQ(f.preferences[8], 1);
    EXPECT_EQ(f.couple_flag, 1);
}

TEST_F(Preferences, NumbersClampAtTheirBounds) {
    FundRecord& f = fund();
    f.preferences[0] = 100;
    f.preferences[5] = 520;
    f.surplus_yield = -999;
    run("click 580 361 right\nclick 480 179\nclick 580 209 right\nclick 480 289 right\n");
    EXPECT_EQ(f.preferences[0], 100);
    EXPECT_EQ(f.preferences[5], 520);
    EXPECT_EQ(f.preferences[7], 0);
    EXPECT_EQ(f.time_target, 520);

    f.preferences[0] = 1000;
    run("click 580 361\nclick 580 361 right\nclick 580 361 right\n");
    EXPECT_EQ(f.preferences[0], 980);
}

TEST_F(Preferences, CoupleFlagMakesAnyClickCopyTheTimeTarget) {
    FundRecord& f = fund();
    f.preferences[5] = 12;
    f.preferences[7] = 3;
    f.preferences[8] = 1;
    run("click 5 460\n");  // outside every box
    EXPECT_EQ(f.preferences[7], 12);
    EXPECT_EQ(f.expiry_shortening, 12);
}

TEST_F(Preferences, EdgesAndTheGapBetweenBoxesChangeNothing) {
    FundRecord& f = fund();
    run("click 530 79\nclick 520 79\nclick 540 79\nclick 480 66\nclick 480 92\n");
    EXPECT_EQ(f.preferences[1], 1);
}

TEST_F(Preferences, YieldTargetOffClearsTheAdditionalYieldOnOk) {
    FundRecord& f = fund();
    run("click 580 209\nclick 580 209\n");
    EXPECT_EQ(f.surplus_yield, 0);  // the control is off
    run("click 580 119\nclick 580 209\nclick 580 209\n");
    EXPECT_EQ(f.surplus_yield, 2);
}

// The answer boxes as drawn: the chosen box of a pair is black, the other
// white, and every number reads as its row asks (drawing the expected text
// over it changes no pixel).
TEST_F(Preferences, AnswerBoxesShowTheStoredValues) {
    FundRecord& f = fund();
    f.preferences[5] = 520;
    f.preferences[7] = 1;
    f.surplus_yield = -15;
    std::string error;
    ASSERT_TRUE(script_load("", error));
    EXPECT_THROW(preferences_screen(), ScriptExhausted);

    struct Choice { int x, y; bool black; };
    const Choice choices[] = {
        {445, 70, false}, {545, 70, true},    // [1] "Nein"
        {445, 110, true}, {545, 110, false},  // [2] "Nein"
        {445, 240, false}, {545, 240, true},  // [4] "Brutto"
        {445, 310, true}, {545, 310, false},  // [8] "Nein"
    };
    for (const Choice& c : choices)
        EXPECT_EQ(get_pixel(c.x, c.y), c.black ? colors::black : colors::white) << c.x << "," << c.y;

    // Both frames of each weeks row are whole, top and bottom, 2 pixels wide,
    // under their values and units.
    for (int top : {166, 276})
        for (int left : {440, 540})
            for (int x = left; x <= left + 80; ++x)
                for (int y : {top, top + 1, top + 25, top + 26})
                    EXPECT_EQ(get_pixel(x, y), colors::black) << x << "," << y;

    // The weeks values' cells begin on the second row of their box's 2-pixel
    // frame, which stays black: they are compared from the row below it.
    struct Number { int x, y; std::string text; int first_row; };
    const Number numbers[] = {
        {465, 167, "  520", 168}, {560, 167, "10.000", 168},      // 520 weeks are ten years
        {465, 277, "      1", 278}, {560, 277, "  0.019", 278},   // 1 week is 1/52 year
        {560, 200, "   -1.5  %", 200},
        {560, 353, "    300", 353},
    };
    select_font(shell().font_normal);
    for (const Number& n : numbers) {
        const int right = n.x + text_width(n.text), bottom = n.y + text_height();
        const Picture shown = grab(n.x, n.first_row, right, bottom);
        draw_text_colored(n.x, n.y, n.text, colors::black, colors::white);
        EXPECT_EQ(shown.pixels, grab(n.x, n.first_row, right, bottom).pixels) << n.text;
    }
}

}  // namespace
