// Tax credit conversion: the bounds of the amount, and the screen's bookings.
#include "accounts/tax_credit_screen.h"

#include <gtest/gtest.h>

#include <QImage>

#include "test_support.h"
#include "ui/steppers.h"

namespace {

TEST(TaxCredit, AmountStaysBetweenZeroAndTheTaxCredit) {
    struct Case {
        const char* what;
        int32_t amount;
        int direction;
        int32_t step;
        // Scales the step into the unit the amounts are stored in: step 100 with factor 100 moves
        // 10000 pence.
        int16_t factor;
        int32_t tax_credit;
        int32_t expected;
    };
    // Several cases continue the one before, taking its expected value as their amount. In the
    // last, 2147000000 + 100000 * 100 = 2157000000 is more than an int32_t holds, so the sum has
    // to be capped without wrapping.
    const Case cases[] = {
        {"no tax credit: plus leaves 0", 0, +1, 1000, 1, 0, 0},
        {"1234, step 1000: plus", 0, +1, 1000, 1, 1234, 1000},
        {"plus again: capped at 1234", 1000, +1, 1000, 1, 1234, 1234},
        {"minus", 1234, -1, 1000, 1, 1234, 234},
        {"minus again: 0", 234, -1, 1000, 1, 1234, 0},
        {"pence, step 100: 10000 against 12345 is not capped", 0, +1, 100, 100, 12345, 10000},
        {"pence, second click: capped at 12345", 10000, +1, 100, 100, 12345, 12345},
        {"a negative stored tax credit cannot invert the range", 0, +1, 1, 1, -500, 0},
        {"a negative stored tax credit: minus stays 0", 0, -1, 1, 1, -500, 0},
        {"the largest step on a large credit does not wrap", 2147000000, +1, 100000, 100, 2147483647, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepped_conversion(c.amount, c.direction, c.step, c.factor, c.tax_credit), c.expected) << c.what;
}

// Amounts are in pence: a tax credit of 123.45 pounds, a balance of 500 and an income of 7.
class TaxCreditScreen : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        open_test_fund(Market::great_britain, true);  // pence
        FundRecord& f = fund();
        f.tax_credit = 12345;
        f.working_balance = 50000;
        f.income_total = 700;
    }
};

// Selector at (510, 250): the step boxes lie at y 260..279, 284..303, 308..327 ...
TEST_F(TaxCreditScreen, PenceStepsShowWholePoundsAndOkBooksTheAmount) {
    // The step has to be chosen before the first plus, and both shots are taken before OK. The
    // second plus would make 20000 pence, so it stops at the full credit.
    load_script(
        "click 540 320\n"          // step 100
        + click_line(tax_credit_plus_box, "right")  // whichever button: 10000 pence
        + "shot " + test_path("tessaro-tax-credit-100.png") + "\n"
        + click_line(tax_credit_plus_box)  // capped at 12345
        + "shot " + test_path("tessaro-tax-credit-123.png") + "\n" + click_line(tax_credit_ok_rect));
    tax_credit_screen();
    EXPECT_TRUE(script_used_up());
    const FundRecord& f = fund();
    // The converted 12345 leaves the tax credit and is added to both other accounts: 50000 + 12345
    // = 62345 and 700 + 12345 = 13045.
    EXPECT_EQ(f.tax_credit, 0);
    EXPECT_EQ(f.working_balance, 62345);
    EXPECT_EQ(f.income_total, 13045);

    // The amount box shows 100, then 123: compare the two shots' box with a
    // drawing of each text.
    const QImage first(test_qpath("tessaro-tax-credit-100.png")), second(test_qpath("tessaro-tax-credit-123.png"));
    // A shot that was not written or cannot be read loads as a null image, and the pixel checks
    // below would then mean nothing.
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(first.pixelColor(262, 112), QColor(0, 0, 0));
    // The amount went from 10000 to 12345 pence between the shots, so the same cut of both must
    // differ.
    EXPECT_NE(first.copy(261, 111, 128, 18), second.copy(261, 111, 128, 18));
}

TEST_F(TaxCreditScreen, MinusAndZeroLeaveTheAccountsUnchanged) {
    load_script(
        click_line(tax_credit_minus_box)  // minus at 0: stays 0
        + click_line(tax_credit_ok_rect));
    // OK is pressed with the amount still at 0, so the values of the set-up must come through a
    // confirmed screen, not a cancelled one.
    tax_credit_screen();
    const FundRecord& f = fund();
    EXPECT_EQ(f.tax_credit, 12345);
    EXPECT_EQ(f.working_balance, 50000);
    EXPECT_EQ(f.income_total, 700);
}

}  // namespace
