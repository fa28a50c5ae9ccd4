// Number texts, the stepping rule and the step selector panels.
#include "ui/steppers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/platform.h"
#include "platform/script.h"
#include "ui/colors.h"
#include "ui/screen.h"

namespace {

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Width of a text in the program's measure: a digit counts two, a blank,
// separator, point or minus sign one.
int measure(const std::string& text) {
    int units = 0;
    for (char c : text) units += (c >= '0' && c <= '9') ? 2 : 1;
    return units;
}

struct AmountCase {
    int32_t value;
    int width;
    std::string expected;
};

TEST(FormatAmount, GroupsDigitsAndPadsInDigitCells) {
    const AmountCase cases[] = {
        {99999999, 11, blanks(4) + "99,999,999"},
        {0, 1, "0"},
        {0, 11, blanks(20) + "0"},
        {-1000, 11, blanks(12) + "-1,000"},  // minus counted as a second separator
        {999, 3, "999"},
        {1000, 5, blanks(1) + "1,000"},
        {-5, 3, blanks(3) + "-5"},
        {123456, 7, blanks(1) + "123,456"},
        {1000000, 9, blanks(2) + "1,000,000"},
        {999999999, 11, blanks(2) + "999,999,999"},
        {1000000000, 13, blanks(3) + "1,000,000,000"},
        {INT32_MIN, 14, blanks(4) + "-2,147,483,648"},
        {123456, 2, "123,456"},  // too wide for the field: no blanks, nothing cut
    };
    for (const AmountCase& c : cases)
        EXPECT_EQ(format_amount(c.value, c.width), c.expected) << c.value << " width " << c.width;
}

TEST(FormatAmount, EveryValueOfOneWidthHasTheSameMeasure) {
    const int32_t values[] = {0, 7, -7, 999, -999, 1000, -1000, 65536, -999999, 1000000, 99999999, -99999999};
    for (int32_t v : values) EXPECT_EQ(measure(format_amount(v, 11)), 22) << v;
}

struct NumberCase {
    double value;
    int width, decimals;
    std::string expected;
};

TEST(FormatNumber, RightAlignsRoundsHalfUpAndDoublesBlanks) {
    const NumberCase cases[] = {
        {2.5, 6, 1, blanks(6) + "2.5"},
        {2.5, 6, 0, blanks(10) + "3"},          // half up, no decimal point
        {3.49, 4, 0, blanks(6) + "3"},
        {-2.5, 6, 1, blanks(5) + "-2.5"},       // 2 blanks doubled, one more for the sign
        {-2.5, 6, 0, blanks(9) + "-3"},         // half up in magnitude
        {0.0, 4, 2, "0.00"},
        {0.0, 5, 0, blanks(8) + "0"},
        {2.675, 5, 2, blanks(2) + "2.68"},      // from the text "2.675", not the binary 2.67499...
        {1.005, 5, 2, blanks(2) + "1.01"},
        {9.995, 5, 2, "10.00"},                 // carry into a new digit
        {99.96, 6, 1, blanks(2) + "100.0"},
        {0.05, 4, 1, blanks(2) + "0.1"},
        {123456.7, 5, 1, "456.7"},              // leftmost characters lost
        {-1234.5, 5, 1, " 234.5"},              // the sign is cut off, its blank stays
        {1e6, 7, 0, "1000000"},
        {12.0, 6, 3, blanks(0) + "12.000"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(format_number(c.value, c.width, c.decimals), c.expected)
            << c.value << " w " << c.width << " d " << c.decimals;
}

// Fields whose value may be too long: sign and leading digits always stay,
// decimals go first, then the field shows stars.
TEST(FormatNumberFitted, DropsDecimalsBeforeDigitsAndStarsLast) {
    const NumberCase cases[] = {
        {2.5, 6, 1, blanks(6) + "2.5"},               // fits: as format_number
        {-1234.5, 5, 1, " -1235"},                    // no room for ".5": rounded to none
        {-1234.56, 7, 2, " -1234.6"},                 // one decimal less
        {-1040000.0, 8, 2, " -1040000"},
        {-1040000.0, 7, 2, "*******"},                // "1040.00" would read as a profit
        {123456.7, 5, 1, "*****"},
        {-100000.0, 7, 0, " -100000"},
        {-100000.0, 6, 0, "******"},                  // "100000" would lose the sign
        {999.96, 5, 1, blanks(2) + "1000"},           // rounding adds a digit: drop the decimal
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(format_number_fitted(c.value, c.width, c.decimals), c.expected)
            << c.value << " w " << c.width << " d " << c.decimals;
}

TEST(FormatNumber, EqualWidthsLineUpInTheProgramsMeasure) {
    // Numbers that fit their field: blanks + digits + point/sign all add up to
    // the same width, whatever the sign or size.
    const double values[] = {0.0, 2.5, -2.5, 17.25, -17.25, 999.9, -99.9};
    const int expected = measure(format_number(0.0, 7, 1));
    for (double v : values) EXPECT_EQ(measure(format_number(v, 7, 1)), expected) << v;
}

// ---------------------------------------------------------------------------

TEST(StepRule, ClampsToTheFieldBounds) {
    EXPECT_EQ(stepped<int32_t>(99999000, 100000, 0, 99999999), 99999999);
    EXPECT_EQ(stepped<int32_t>(500, -1000, 0, 99999999), 0);
    EXPECT_EQ(stepped<int32_t>(500, 100, 0, 99999999), 600);
    EXPECT_EQ(stepped<int16_t>(5, -10, 1, 999), 1);
    // A step past the type's own limit stops at the bound instead of wrapping.
    EXPECT_EQ(stepped<int32_t>(INT32_MAX - 5, 100000, INT32_MIN, INT32_MAX), INT32_MAX);
    EXPECT_EQ(stepped<uint8_t>(250, 10, 0, 255), 255);
    EXPECT_EQ(stepped<int16_t>(-32000, -1000, -32768, 32767), -32768);
    EXPECT_DOUBLE_EQ(stepped(0.05, -0.1, 0.0, 100.0), 0.0);
    EXPECT_DOUBLE_EQ(stepped(99.95, 0.1, 0.0, 100.0), 100.0);
}

// A value outside its bounds before the click: a click never moves it
// against its direction. Below the range a lowering click leaves it and a
// raising one brings it into the range; above the range the same mirrored.
TEST(StepRule, AValueOutsideItsRangeNeverMovesAgainstTheClick) {
    struct Case {
        const char* what;
        int32_t value;
        int64_t delta;
        int32_t low, high, expected;
    };
    const Case cases[] = {
        {"share fee 0.0 % lowered: stays", 0, -1, 1, 999, 0},
        {"share fee 0.0 % raised: the minimum 0.1 %", 0, +1, 1, 999, 1},
        {"far below, raised by one: the minimum", -500, +1, 1, 999, 1},
        {"below, a step that carries past the minimum", 3, +10, 10, 400, 13},
        {"below, a step past the whole range: the maximum", 0, +5000, 1, 999, 999},
        {"below, no step: stays", 0, 0, 1, 999, 0},
        {"OPN 150 from the search raised: stays, not lowered to 100", 150, +1, 0, 100, 150},
        {"OPN 150 lowered by one: the maximum 100", 150, -1, 0, 100, 100},
        {"above, a step that carries below the maximum", 10020, -100, 0, 9999, 9920},
        {"above, a step past the whole range: the minimum", 150, -1000, 0, 100, 0},
        {"above, no step: stays", 150, 0, 0, 100, 150},
        {"market rate 5 lowered by 10: stays", 5, -10, 10, 400, 5},
        {"market rate 15 lowered by 10: held at 10", 15, -10, 10, 400, 10},
        {"market rate 395 raised by 10: held at 400", 395, +10, 10, 400, 400},
        {"a high below the low counts as the low: lowered to it", 7, -1, 5, 2, 5},
        {"such a field above its low, raised: stays", 7, +1, 5, 2, 7},
        {"at the low of such a field, lowered: stays", 5, -1, 5, 2, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(stepped<int32_t>(c.value, c.delta, c.low, c.high), c.expected) << c.what;

    struct RealCase {
        const char* what;
        double value, delta, low, high, expected;
    };
    const RealCase real_cases[] = {
        {"a reference value's 0 lowered by a tenth: stays unused", 0.0, -0.1, 0.1, 1e6, 0.0},
        {"its 0 raised by 10: 10", 0.0, 10.0, 0.1, 1e6, 10.0},
        {"its 0 raised by a tenth: the minimum", 0.0, 0.1, 0.1, 1e6, 0.1},
        {"a share above the grid's cap raised: stays", 455.0, 1.0, 0.1, 450.0, 455.0},
        {"a share above the cap lowered by a tenth: the cap", 455.0, -0.1, 0.1, 450.0, 450.0},
        {"a ratio at its minimum lowered: stays", 0.01, -0.01, 0.01, 9999.0, 0.01},
        {"a ratio near its maximum raised: the maximum", 9998.5, 1.0, 0.01, 9999.0, 9999.0},
    };
    for (const RealCase& c : real_cases)
        EXPECT_DOUBLE_EQ(stepped(c.value, c.delta, c.low, c.high), c.expected) << c.what;

    // The same through the click helpers, with the right button.
    shell().step_direction = -1;
    step_selector().step_size = 10;
    EXPECT_EQ(step_field<int16_t>(0, 1, 999), 0);
    EXPECT_EQ(step_field<int16_t>(12000, 0, 9999), 9999);
    EXPECT_DOUBLE_EQ(step_decimal(0.0, 0.1, 0.1, 1e6), 0.0);
    EXPECT_EQ(step_field_toward<int16_t>(0, -1, 1, 999), 0);
    EXPECT_EQ(step_field_toward<int16_t>(0, +1, 1, 999), 10);
    shell().step_direction = 1;
    EXPECT_EQ(step_field<int16_t>(12000, 0, 9999), 12000);
    step_selector().step_size = 1;
}

// Round fields come round at both ends; from outside their range they step
// as every other field does.
TEST(StepRule, RoundFieldsComeRoundOnlyFromInsideTheirRange) {
    struct Case {
        const char* what;
        int value, direction, low, high, expected;
    };
    const Case cases[] = {
        {"day 31 raised: 1", 31, +1, 1, 31, 1},
        {"day 1 lowered: 31", 1, -1, 1, 31, 31},
        {"day 15 raised: 16", 15, +1, 1, 31, 16},
        {"a new warrant's day 0 lowered: stays", 0, -1, 1, 31, 0},
        {"a new warrant's day 0 raised: 1", 0, +1, 1, 31, 1},
        {"above the range, raised: stays", 13, +1, 1, 12, 13},
        {"above the range, lowered: the top", 13, -1, 1, 12, 12},
        {"kind 0 lowered: the last kind", 0, -1, 0, 3, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(stepped_round(c.value, c.direction, c.low, c.high), c.expected) << c.what;
}

// A tie to other fields may pull a stepped value back; the click's own
// direction still wins.
TEST(StepRule, ATiedValueIsKeptInTheClicksDirection) {
    struct Case {
        const char* what;
        double before, after, delta, expected;
    };
    const Case cases[] = {
        {"raised and tied back below where it was: as before", 120.0, 111.0, 0.1, 120.0},
        {"lowered and tied back above where it was: as before", 80.0, 90.0, -0.1, 80.0},
        {"lowered and tied to a lower value: the tie stands", 120.0, 111.0, -0.1, 111.0},
        {"raised and tied to a higher value: the tie stands", 80.0, 90.0, 0.1, 90.0},
        {"raised within the tie: the new value", 95.0, 95.1, 0.1, 95.1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(kept_in_click_direction(c.before, c.after, c.delta), c.expected) << c.what;
}

TEST(StepRule, FieldsFollowTheClickDirectionAndStepSize) {
    step_selector().step_size = 1000;
    shell().step_direction = -1;
    EXPECT_EQ(step_field<int32_t>(2500, 0, 99999999), 1500);
    EXPECT_EQ(step_field<int32_t>(500, 0, 99999999), 0);
    EXPECT_DOUBLE_EQ(step_field(2500.5, 0.0, 1e6), 1500.5);
    EXPECT_DOUBLE_EQ(step_decimal(2.5, 0.1, 0.0, 1e6), 2.4);  // step size does not apply
    // Raise/lower rectangles give the direction themselves.
    EXPECT_EQ(step_field_toward<int16_t>(10, +1, 0, 2000), 1010);

    shell().step_direction = 1;
    step_selector().step_size = 100000;
    EXPECT_EQ(step_field<int32_t>(99950000, 0, 99999999), 99999999);
    step_selector().step_size = 1;
}

TEST(StepSelect, BoxBoundariesAreStrictAndGapsBelongToNoBox) {
    struct Case { int dy, box; };
    const Case cases[] = {
        {9, -1}, {10, 0}, {29, 0}, {30, -1}, {33, -1}, {34, 1}, {53, 1}, {54, -1},
        {58, 2}, {82, 3}, {106, 4}, {129, -1}, {130, 5}, {149, 5}, {150, -1}, {-20, -1}, {400, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(step_box_at(c.dy), c.box) << "dy " << c.dy;
}

// A drawn selector: the pixel at the left of each box's inside tells whether
// the box is highlighted.
class StepSelectorPanel : public ::testing::Test {
protected:
    static constexpr int x0 = 530, y0 = 140;
    void SetUp() override { platform::script_reset(); }
    platform::Color box_fill(int k, StepKind kind) const {
        const int inner_left = kind == StepKind::wide ? 13 : 7;  // left of every label
        return platform::get_pixel(x0 + inner_left, y0 + 12 + 24 * k);
    }
    void click_y(int y) { shell().mouse_y = y; }
};

TEST_F(StepSelectorPanel, HighlightsTheBoxOfTheStepSize) {
    open_step_selector(StepKind::wide, x0, y0, 1000);
    for (int k = 0; k < step_boxes; ++k)
        EXPECT_EQ(box_fill(k, StepKind::wide), k == 3 ? colors::red : colors::white) << k;
    // Frames of the boxes and the panel's outline.
    EXPECT_EQ(platform::get_pixel(x0 + 12, y0 + 20), colors::black);
    EXPECT_EQ(platform::get_pixel(x0 + 67, y0 + 20), colors::black);
    EXPECT_EQ(platform::get_pixel(x0 + 80, y0 + 80), colors::black);
}

TEST_F(StepSelectorPanel, PickSetsTheStepFromTheBoxUnderThePointer) {
    struct Case { StepKind kind; int dy; int32_t step; };
    const Case cases[] = {
        {StepKind::wide, 11, 1}, {StepKind::wide, 40, 10}, {StepKind::wide, 70, 100},
        {StepKind::wide, 90, 1000}, {StepKind::wide, 110, 10000}, {StepKind::wide, 140, 100000},
        {StepKind::narrow, 11, 1}, {StepKind::narrow, 40, 2}, {StepKind::narrow, 70, 5},
        {StepKind::narrow, 90, 10}, {StepKind::narrow, 110, 50}, {StepKind::narrow, 149, 100},
    };
    for (const Case& c : cases) {
        open_step_selector(c.kind, x0, y0, c.kind == StepKind::wide ? 1000 : 10);
        click_y(y0 + c.dy);
        pick_step(c.kind);
        EXPECT_EQ(step_selector().step_size, c.step) << "dy " << c.dy;
        EXPECT_EQ(box_fill(step_box_at(c.dy), c.kind), colors::red) << "dy " << c.dy;
    }
}

TEST_F(StepSelectorPanel, GapsAndOutsideRowsLeaveTheStep) {
    for (int dy : {9, 30, 33, 150, 200}) {
        open_step_selector(StepKind::narrow, x0, y0, 5);
        click_y(y0 + dy);
        pick_step(StepKind::narrow);
        EXPECT_EQ(step_selector().step_size, 5) << "dy " << dy;
    }
}

TEST_F(StepSelectorPanel, TheChosenBoxIsRedrawnOnlyWhenTheStepChanges) {
    open_step_selector(StepKind::wide, x0, y0, 10);
    // Mark the insides of two boxes; a redraw of the boxes would paint over them.
    platform::set_pixel(x0 + 14, y0 + 36, colors::magenta);
    platform::set_pixel(x0 + 14, y0 + 60, colors::magenta);
    click_y(y0 + 40);  // the box that is already chosen
    pick_step(StepKind::wide);
    EXPECT_EQ(platform::get_pixel(x0 + 14, y0 + 36), colors::magenta);

    shell().step_direction = -1;  // the right button picks just like the left one
    click_y(y0 + 64);
    pick_step(StepKind::wide);
    shell().step_direction = 1;
    EXPECT_EQ(step_selector().step_size, 100);
    EXPECT_EQ(platform::get_pixel(x0 + 14, y0 + 36), colors::white);
    EXPECT_EQ(platform::get_pixel(x0 + 14, y0 + 60), colors::red);
}

}  // namespace
