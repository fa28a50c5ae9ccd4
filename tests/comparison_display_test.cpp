// The price table's start, steps and clamps and its texts, and the
// comparison box with the compared trial's orders and trades, drawn from
// hand-made results.
#include "main/comparison_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fund/order_rows.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "pricing/warrants.h"
#include "ui/colors.h"
#include "main/main_state.h"
#include "test_support.h"
#include "ui/steppers.h"

namespace {

using platform::get_pixel;

// Whether some pixel of the rectangle has the colour.
bool has_colour(int left, int top, int right, int bottom, platform::Color c) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (get_pixel(x, y) == c) return true;
    return false;
}

// The text drawn at (x, y) matches the given text drawn there afresh, pixel
// for pixel, in the colours of the table.
bool shows_text(int x, int y, const std::string& text, platform::Color ink) {
    const int width = platform::text_width(text), height = platform::text_height();
    const platform::Picture seen = platform::grab(x, y, x + width - 1, y + height - 1);
    draw_text_colored(x, y, text, ink, colors::white);
    const platform::Picture expected = platform::grab(x, y, x + width - 1, y + height - 1);
    platform::put_picture(seen, x, y);
    return seen.pixels == expected.pixels;
}

class PriceTable : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        main_screen() = MainScreen{};
        reset_run_state();
        reset_price_table();
        warrant_state().what_if_mode = 0;
        trial_orders() = TrialOrders{};
        // A DAX fund at 4512: strikes 25 apart, the one above the lead 4525.
        open_test_fund(Market::germany, false);
        fund().slot_price[0] = fund().lead_option_price = 4512.0;
        compute_default_strikes();
        run_state().edited_trial = run_state().current_set = 1;
        SetResult& s = set_result(0);
        s.grid_top = 5000;
        for (int p = 0; p < curve_cells; ++p) s.curve[size_t(p)] = 10 * (std::min(p, 5000) - 4600);
    }
    static void click(int direction) { shell().step_direction = direction; }
};

TEST_F(PriceTable, StartsAboveTheLeadAndStepsByTenWithinItsClamps) {
    ASSERT_EQ(fund().strike_value[size_t(trial_orders().strike_above)], 4525);
    // 4525 has a fraction in tens: 4530; the first left click then goes on to 4540.
    EXPECT_EQ(stepped_price_table_start(0, +1, 5000), 4540);
    EXPECT_EQ(stepped_price_table_start(0, -1, 5000), 4520);
    struct Case {
        int start, direction, grid_top, to;
    };
    for (const Case c : {Case{4540, +1, 5000, 4550}, Case{4540, -1, 5000, 4530}, Case{850, +1, 1000, 860},
                         Case{860, +1, 1000, 860}, Case{20, -1, 1000, 10}, Case{10, -1, 1000, 10}}) {
        EXPECT_EQ(stepped_price_table_start(c.start, c.direction, c.grid_top), c.to)
            << c.start << " by " << c.direction << ", top " << c.grid_top;
    }
    // A start on a multiple of ten stays there before the step.
    fund().slot_price[0] = fund().lead_option_price = 4540.0;
    compute_default_strikes();  // the strike above is 4550
    EXPECT_EQ(stepped_price_table_start(0, +1, 5000), 4560);
}

TEST_F(PriceTable, StartIsKeptForTheRunAndFifteenRowsAreDrawn) {
    platform::fill_rect(322, 1, 423, 217, colors::white);
    click(+1);
    draw_price_table();
    EXPECT_EQ(price_table_start(), 4540);
    ASSERT_TRUE(platform::save_area_png((std::filesystem::create_directories("shots"), "shots/price_table.png")));
    platform::select_font(shell().font_normal);
    // The edited trial has no entries: set 0's curve, 10 per point from 4600
    // in tens of money units, shown in thousands (curve divisor 100).
    // Bottom row 4540: -600 -> -6.0; top row 4680: 800 -> 8.0.
    EXPECT_TRUE(shows_text(326, 200, format_number(4540, 4, 0), colors::black));
    EXPECT_TRUE(shows_text(365, 200, format_number(-6.0, 7, 1), colors::black));
    EXPECT_TRUE(shows_text(326, 200 - 14 * 14, format_number(4680, 4, 0), colors::black));
    EXPECT_TRUE(shows_text(365, 200 - 14 * 14, format_number(8.0, 7, 1), colors::black));

    click(+1);
    draw_price_table();
    EXPECT_EQ(price_table_start(), 4550);
    click(-1);
    draw_price_table();
    draw_price_table();
    EXPECT_EQ(price_table_start(), 4530);
    for (int k = 0; k < 600; ++k) draw_price_table();
    EXPECT_EQ(price_table_start(), 10);
    reset_price_table();
    EXPECT_EQ(price_table_start(), 0);
}

TEST_F(PriceTable, ResultsKeepSignAndDigitsAndTheirOneDecimal) {
    // The edited trial with entries: its own curve. A value of 12345 tens is
    // 123.45 thousand: one real decimal, 123.5 (not 123.0).
    SetResult& trial = set_result(1);
    trial.has_entries = 1;
    trial.grid_top = 5000;
    trial.curve.fill(12345);
    trial.curve[4550] = -9999999;   // -99999.99 thousand: no room for a decimal
    trial.curve[4560] = -10000000;  // ten million units and more: no decimal
    trial.curve[4570] = -2000000000;  // far beyond seven characters: stars
    platform::fill_rect(322, 1, 423, 217, colors::white);
    click(+1);
    draw_price_table();  // rows from 4540
    platform::select_font(shell().font_normal);
    EXPECT_TRUE(shows_text(365, 200, format_number(123.5, 7, 1), colors::black));
    EXPECT_TRUE(shows_text(365, 200 - 14, format_number(-100000.0, 7, 0), colors::black));
    EXPECT_TRUE(shows_text(365, 200 - 28, format_number(-100000.0, 7, 0), colors::black));
    EXPECT_TRUE(shows_text(365, 200 - 42, "*******", colors::black));

    // In the what-if mode the table is red.
    warrant_state().what_if_mode = 1;
    trial.evaluated = 1;
    draw_price_table();
    EXPECT_TRUE(has_colour(365, 200, 423, 214, colors::red));
    EXPECT_FALSE(has_colour(365, 200, 423, 214, colors::black));
}

TEST_F(PriceTable, PricesOfFiveDigitsKeepTheirLeadingDigit) {
    // A share fund with a grid top of 12500: the top rows run past 9999.
    SetResult& s = set_result(0);
    s.grid_top = 12500;
    s.curve.fill(0);
    platform::fill_rect(322, 1, 423, 217, colors::white);
    for (int k = 0; k < 900; ++k) {
        click(+1);
        draw_price_table();
    }
    EXPECT_EQ(price_table_start(), 12360);
    platform::select_font(shell().font_normal);
    EXPECT_TRUE(shows_text(325, 200, format_number(12360, 5, 0), colors::black));
    EXPECT_TRUE(shows_text(325, 200 - 14 * 14, format_number(12500, 5, 0), colors::black));
    // It ends before the result column.
    EXPECT_LE(325 + platform::text_width(format_number(12500, 5, 0)), 365);
}

class ComparisonBox : public PriceTable {};

TEST_F(ComparisonBox, GraphOffWithSetZeroShowsOnlyItsHeading) {
    platform::fill_rect(0, 0, 639, 474, colors::light_grey);
    draw_comparison_display();
    EXPECT_EQ(get_pixel(10, 300), colors::black) << "frame";
    EXPECT_EQ(get_pixel(195, 300), colors::black) << "frame";
    platform::select_font(shell().font_normal);
    EXPECT_TRUE(shows_text(15, 221, "Vergleichs-Aufträge:", colors::black));
    EXPECT_FALSE(has_colour(12, 240, 193, 399, colors::black)) << "nothing below the heading";
}

TEST_F(ComparisonBox, TrialOrdersAndTradesKeepTheirRowsInsideTheFrame) {
    FundRecord& f = fund();
    run_state().comparison_set = 1;
    run_state().edited_trial = run_state().current_set = 2;
    compute_default_strikes();
    // Orders in rows 0, 3 and 5 of trial 1 show at y 242, 269 and 287.
    for (int r : {0, 3, 5}) {
        OrderRow& row = trial_orders().rows[1][size_t(r)];
        row.count = int16_t(10 + r);
        row.count_text = format_number(row.count, 5, 0);
        row.kind = OrderKind::sell_call;
        row.kind_text = "Verk.Call     ";
        row.strike_position = 66;
        row.strike_text = f.strike_text[66] + " ";
        row.month_slot = 9;
        row.price_whole = 9999;
        row.whole_text = format_number(9999, 4, 0);
        row.price_fraction = 5;
        row.fraction_text = ".5";
    }
    // Row 7 with the widest fraction text: it and the whole price move left
    // so that both stay whole and inside the frame.
    trial_orders().rows[1][7] = trial_orders().rows[1][5];
    trial_orders().rows[1][7].fraction_text = " 11/16";
    trial_orders().trades[1][2] = SecurityTrade{200, 2};
    f.security_name[2] = "Ca95";
    platform::fill_rect(0, 0, 639, 474, colors::light_grey);
    draw_comparison_display();
    ASSERT_TRUE(platform::save_area_png((std::filesystem::create_directories("shots"), "shots/comparison_box.png")));

    platform::select_font(shell().font_small);
    for (int r : {0, 3, 5}) {
        const int y = 242 + 9 * r;
        // The count, without its padding, ends a blank's width before the kind.
        const std::string count = std::to_string(10 + r);
        EXPECT_TRUE(shows_text(42 - platform::text_width(" ") - platform::text_width(count), y, count, colors::black))
            << "row " << r;
        EXPECT_TRUE(shows_text(120, y, f.month_text[9], colors::black)) << "row " << r;
        EXPECT_TRUE(shows_text(170, y, ".5", colors::black)) << "row " << r;
    }
    EXPECT_FALSE(has_colour(12, 254, 193, 267, colors::black)) << "rows 1 and 2 are empty";
    const int fraction_at = 194 - platform::text_width(" 11/16");
    EXPECT_TRUE(shows_text(fraction_at, 305, " 11/16", colors::black));
    EXPECT_TRUE(shows_text(fraction_at - platform::text_width(format_number(9999, 4, 0)), 305,
                           format_number(9999, 4, 0), colors::black));
    for (int y = 305; y < 316; ++y) EXPECT_EQ(get_pixel(196, y), colors::light_grey) << y;
    // The sale of 200 units of slot 2 at y 326.
    EXPECT_TRUE(shows_text(15, 326, "Verk", colors::black));
    EXPECT_TRUE(shows_text(40, 326, format_number(200, 6, 0), colors::black));
    EXPECT_TRUE(shows_text(80, 326, f.security_name[2], colors::black));
}

TEST_F(ComparisonBox, GraphOnShowsCoverRatioAndTotalsWithinTheFrame) {
    main_screen().graph_on = true;
    run_state().comparison_set = 0;
    SetResult& s = set_result(0);
    s.panel.cover_ratio = "  250 %";
    s.calls.total = -123456;
    s.puts.total = 42;
    // Ticks: a fraction text as wide as " 3/16 " also stays inside.
    platform::fill_rect(0, 0, 639, 474, colors::light_grey);
    draw_comparison_display();
    ASSERT_TRUE(platform::save_area_png((std::filesystem::create_directories("shots"), "shots/comparison_graph_on.png")));
    EXPECT_EQ(get_pixel(100, 241), colors::black) << "rule under the totals";
    platform::select_font(shell().font_normal);
    EXPECT_TRUE(shows_text(15, 221, "Marg:   250 %", colors::black));
    // Nothing of the totals lies on or beyond the frame.
    for (int y = 220; y < 241; ++y) {
        EXPECT_EQ(get_pixel(194, y), colors::black) << y;
        EXPECT_EQ(get_pixel(196, y), colors::light_grey) << y;
    }
    platform::select_font(shell().font_small);
    const std::string puts = format_number(42, 6, 0) + "  Puts";
    EXPECT_TRUE(shows_text(std::min(130, 194 - platform::text_width(puts)), 230, puts, colors::black));
    // The calls' text cell starts under the frame's second row, which stays whole.
    for (int x = 10; x <= 195; ++x) EXPECT_EQ(get_pixel(x, 220), colors::black) << x;
    const std::string calls = format_number_fitted(-123456, 6, 0) + "  Calls";
    EXPECT_EQ(calls.substr(0, 6), "******") << "no lost sign";
}

}  // namespace
