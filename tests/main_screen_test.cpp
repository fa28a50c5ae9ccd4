// The main screen's layout as drawn: the outline, the checkerboard, the
// buttons, the lines of pens 1, 2, 3 and 5, the dotted order columns, the
// number boxes with their signs, the grey fields and the texts in their fonts.
#include "shell/fund_state.h"
#include "main/main_screen.h"

#include <gtest/gtest.h>

#include "fund/fund_record.h"
#include "pricing/daily_prices_screen.h"
#include "ui/colors.h"
#include "main/main_layout.h"
#include "main/main_state.h"
#include "tests/test_support.h"

using namespace platform;

namespace {

class MainLayout : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        reset_fund_state(true);
        open_test_fund(Market::germany, false);
        fund().security_name[1] = "Cert";
        day_prices().price_text[1] = " 160.0";
        fill_rect(0, 0, 639, 474, colors::blue);  // what a former screen left
        draw_main_layout();
        const MainScreen& m = main_screen();
        put_picture(m.layout_left, 0, 0);
        put_picture(m.layout_top_right, 321, 0);
        put_picture(m.layout_bottom_right, 321, 220);
    }
    // Some pixel of the colour inside the rectangle (edges included).
    static bool any(int left, int top, int right, int bottom, Color c) {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (get_pixel(x, y) == c) return true;
        return false;
    }
};

TEST_F(MainLayout, NothingIsShownUntilThePicturesArePut) {
    script_reset();
    fill_rect(0, 0, 639, 474, colors::blue);
    draw_main_layout();
    EXPECT_EQ(get_pixel(0, 0), colors::blue);
    EXPECT_EQ(get_pixel(300, 300), colors::blue);
    EXPECT_FALSE(main_screen().layout_left.empty());
    EXPECT_EQ(main_screen().layout_left.width, 321);
    EXPECT_EQ(main_screen().layout_left.height, 436);
    EXPECT_EQ(main_screen().layout_top_right.width, 317);
    EXPECT_EQ(main_screen().layout_top_right.height, 220);
    EXPECT_EQ(main_screen().layout_bottom_right.height, 216);
}

TEST_F(MainLayout, OutlineCheckerboardAndButtons) {
    EXPECT_EQ(get_pixel(0, 300), colors::black);
    EXPECT_EQ(get_pixel(0, 433), colors::black);
    EXPECT_EQ(get_pixel(318, 300), get_pixel(317, 301)) << "the checkerboard reaches x 318";
    EXPECT_EQ(get_pixel(637, 300), colors::black);
    EXPECT_EQ(get_pixel(100, 434), colors::black);
    EXPECT_EQ(get_pixel(500, 434), colors::black);
    // The checkerboard alternates pixel by pixel.
    EXPECT_NE(get_pixel(50, 300), get_pixel(51, 300));
    EXPECT_EQ(get_pixel(50, 300), get_pixel(51, 301));
    EXPECT_TRUE(get_pixel(50, 300) == colors::face || get_pixel(50, 300) == colors::white);
    // The mode buttons and "R u n": black frame one pixel outside, face inside, the label.
    for (const Button& b : {auto_button, graph_button, unlimited_button, iso_button, info1_button, info2_button,
                            help_button, fast_button, run_key}) {
        EXPECT_EQ(get_pixel(b.rect.left - 1, b.rect.top + 5), colors::black) << b.label;
        EXPECT_EQ(get_pixel(b.rect.left + 4, b.rect.top + 4), colors::face) << b.label;
        EXPECT_TRUE(any(b.rect.left + 3, b.rect.top + 3, b.rect.right - 3, b.rect.bottom - 3, colors::dark_red))
            << b.label;
    }
    // The narrow step selector at (250, 271) with step 1 chosen.
    EXPECT_EQ(get_pixel(258, 283), colors::red);
    EXPECT_EQ(get_pixel(258, 307), colors::white);
}

TEST_F(MainLayout, LinesOfEachPen) {
    // Pen 1 across the panels at y 16, 123, 142, 181, 200.
    for (int y : {16, 123, 142, 181, 200}) {
        EXPECT_EQ(get_pixel(60, y), colors::black) << y;
        EXPECT_EQ(get_pixel(480, y), colors::black) << y;
    }
    EXPECT_EQ(get_pixel(60, 17), colors::white);
    EXPECT_EQ(get_pixel(108, 60), colors::black);
    EXPECT_EQ(get_pixel(530, 60), colors::black);
    EXPECT_EQ(get_pixel(216, 150), colors::black);
    EXPECT_EQ(get_pixel(424, 150), colors::black);
    // The order table's lines at 230 + 17 k.
    for (int k = 0; k <= 11; ++k) EXPECT_EQ(get_pixel(340, 230 + 17 * k), colors::black) << k;
    EXPECT_EQ(get_pixel(340, 232), colors::white);
    // Dotted columns: every other pixel.
    EXPECT_NE(get_pixel(375, 300), get_pixel(375, 301));
    EXPECT_NE(get_pixel(363, 390), get_pixel(363, 391));
    // Pen 3: three pixels wide.
    for (int x : {319, 320, 321}) EXPECT_EQ(get_pixel(x, 50), colors::black) << x;
    EXPECT_EQ(get_pixel(322, 50), colors::white);
    EXPECT_EQ(get_pixel(318, 50), colors::white);
    EXPECT_EQ(get_pixel(290, 93), colors::black);
    EXPECT_EQ(get_pixel(290, 95), colors::black);
    EXPECT_EQ(get_pixel(290, 97), colors::white);
    // Pen 2 across the window at 219: rows 219 and 220.
    EXPECT_EQ(get_pixel(630, 219), colors::black);
    EXPECT_EQ(get_pixel(630, 220), colors::black);
    EXPECT_EQ(get_pixel(630, 218), colors::face);
    EXPECT_EQ(get_pixel(100, 220), colors::black);
    // Pen 5 beside the panels.
    for (int y = 107; y <= 111; ++y) EXPECT_EQ(get_pixel(230, y), colors::black) << y;
    EXPECT_EQ(get_pixel(230, 106), colors::white);
    EXPECT_EQ(get_pixel(230, 112), colors::white);
    EXPECT_EQ(get_pixel(340, 109), colors::black);
}

TEST_F(MainLayout, BarsFieldsAndNumberBoxes) {
    EXPECT_EQ(get_pixel(100, 8), colors::face);
    EXPECT_EQ(get_pixel(600, 8), colors::face);
    EXPECT_EQ(get_pixel(10, 205), colors::face);
    EXPECT_EQ(get_pixel(170, 205), colors::grey);
    EXPECT_EQ(get_pixel(595, 205), colors::grey);
    EXPECT_EQ(get_pixel(470, 430), colors::face);
    EXPECT_EQ(get_pixel(630, 430), colors::face);
    for (const Rect& box : {comparison_plus_box, comparison_minus_box, edited_plus_box, edited_minus_box}) {
        EXPECT_EQ(get_pixel(box.left, box.top + 8), colors::black);
        EXPECT_EQ(get_pixel(box.left + 1, box.top + 8), colors::black);   // pen 2
        EXPECT_EQ(get_pixel(box.left + 2, box.top + 3), colors::white);
        EXPECT_EQ(get_pixel(box.left + 9, 210), colors::black);           // the minus line
    }
    EXPECT_EQ(get_pixel(comparison_plus_box.left + 9, 206), colors::black);   // the plus's upright
    EXPECT_EQ(get_pixel(comparison_minus_box.left + 9, 206), colors::white);
}

TEST_F(MainLayout, TextsInTheirFonts) {
    // "Marg:" in the normal font, the labels in the smallest, the slot names
    // in the small font: each leaves black on white in its place.
    EXPECT_TRUE(any(1, 124, 40, 136, colors::black));
    EXPECT_TRUE(any(426, 124, 465, 136, colors::black));
    EXPECT_TRUE(any(105, 124, 125, 131, colors::black));     // "SOLL:"
    EXPECT_TRUE(any(110, 182, 130, 189, colors::black));     // "SWA:"
    EXPECT_TRUE(any(1, 143, 30, 151, colors::black));        // "Cert:"
    EXPECT_TRUE(any(330, 221, 360, 228, colors::black));     // the order header
    EXPECT_TRUE(any(20, 202, 120, 216, colors::black));      // " Vergleich No."
    EXPECT_TRUE(any(446, 202, 540, 216, colors::black));     // " Bearbeitung No."
    EXPECT_TRUE(any(399, 367, 434, 382, colors::black));     // slot 1's name on light grey
    EXPECT_TRUE(any(435, 367, 478, 382, colors::black));     // and its price
    EXPECT_FALSE(any(0, 0, 637, 434, colors::blue)) << "nothing of the former screen stays";
}

}  // namespace
