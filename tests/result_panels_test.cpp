// The result panels: the ladder of prices and results around the zone, the
// figure and holding texts, and the drawing of both panels with their
// highlights, the black box and the what-if colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "main/run_commands.h"
#include "evaluation/result_curve.h"
#include "main/result_panels.h"
#include "evaluation/run.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/warrants.h"
#include "ui/colors.h"
#include "main/main_state.h"
#include "test_support.h"
#include "ui/steppers.h"

namespace {

const std::string blank8(8, ' ');
const std::string blank14(14, ' ');

// A fund of the market whose set `set` has the grid top, zone and a curve
// that is `slope` x (p - middle) tens at every lead price p (strike units).
SetResult& panel_set(Market market, bool share, int top, int low, int high, int set = 0, int slope = 1) {
    open_test_fund(market, share);
    reset_run_state();
    reset_warrant_state();
    reset_main_screen();
    run_state().current_set = set;
    SetResult& s = set_result(set);
    s.grid_top = int16_t(top);
    s.zone_low = int16_t(low);
    s.zone_high = int16_t(high);
    const int middle = (low + high) / 2;
    for (int p = 0; p < curve_cells; ++p) s.curve[size_t(p)] = slope * (std::min(p, top) - middle);
    return s;
}

// What format_number gives for a ladder result: the curve value in thousands.
std::string result(double tens, int width = 7, int decimals = 1) { return format_number(tens / 100.0, width, decimals); }

}  // namespace

// Index fund of code 2, top 5000, zone 4320..4680: steps 20 ... 500, bases
// 4680 and 4330; the two farthest upper prices lie above the top.
TEST(ResultPanels, IndexLadder) {
    panel_set(Market::germany, false, 5000, 4320, 4680);
    build_panel_texts(run_state().current_set);
    const PanelTexts& t = set_result(0).panel;
    const std::array<std::string, 6> upper{blank8, blank8, "4980", "4880", "4780", "4700"};
    const std::array<std::string, 6> lower{"4310", "4230", "4130", "4030", "3930", "3830"};
    EXPECT_EQ(t.upper_price, upper);
    EXPECT_EQ(t.lower_price, lower);
    EXPECT_EQ(t.zone_high, "4680");
    EXPECT_EQ(t.zone_low, "4320");
    EXPECT_EQ(t.upper_result[0], blank14);
    EXPECT_EQ(t.upper_result[1], blank14);
    EXPECT_EQ(t.upper_result[2], result(4980 - 4500));
    EXPECT_EQ(t.upper_result[5], result(4700 - 4500));
    EXPECT_EQ(t.lower_result[0], result(4310 - 4500));
    EXPECT_EQ(t.lower_result[5], result(3830 - 4500));
}

// Tenth-scale fund, zone 45.3 .. 51.7: steps 1 ... 12 with one decimal, the
// upper base 51, the lower base 46; results read at the price x 10.
TEST(ResultPanels, TenthScaleLadder) {
    panel_set(Market::usa, true, 1000, 453, 517);
    build_panel_texts(run_state().current_set);
    const PanelTexts& t = set_result(0).panel;
    const std::array<std::string, 6> upper{"63.0", "59.0", "56.0", "54.0", "53.0", "52.0"};
    const std::array<std::string, 6> lower{"45.0", "44.0", "43.0", "41.0", "38.0", "34.0"};
    EXPECT_EQ(t.upper_price, upper);
    EXPECT_EQ(t.lower_price, lower);
    EXPECT_EQ(t.zone_high, "51.7");
    EXPECT_EQ(t.zone_low, "45.3");
    EXPECT_EQ(t.upper_result[0], result(630 - 485, 6));
    EXPECT_EQ(t.lower_result[5], result(340 - 485, 6));
}

// Prices above the top and below 0 are blank, with blank results; the zone
// texts always show.
TEST(ResultPanels, BlanksBeyondTheTopAndBelowZero) {
    panel_set(Market::usa, false, 200, 0, 195);  // code 1: steps 5 ... 60, bases the zone
    build_panel_texts(run_state().current_set);
    const PanelTexts& t = set_result(0).panel;
    for (int r = 0; r < 5; ++r) EXPECT_EQ(t.upper_price[size_t(r)], blank8) << r;  // 255 ... 205
    EXPECT_EQ(t.upper_price[5], format_number(200, 4, 0));
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(t.lower_price[size_t(r)], blank8) << r;
        EXPECT_EQ(t.lower_result[size_t(r)], blank14) << r;
    }
    EXPECT_EQ(t.zone_low, format_number(0, 4, 0));
    EXPECT_EQ(t.zone_high, format_number(195, 4, 0));
}

// Prices of 10000 and more keep their leading digit.
TEST(ResultPanels, FiveDigitPrices) {
    panel_set(Market::switzerland, false, 10000, 9000, 9800);  // steps 50 ... 1000, bases 9800 and 9010
    build_panel_texts(run_state().current_set);
    const PanelTexts& t = set_result(0).panel;
    EXPECT_EQ(t.upper_price[2], blank8);    // 10200
    EXPECT_EQ(t.upper_price[3], "10000");
    EXPECT_EQ(t.upper_price[4], "9900");
}

// No figure loses its sign or leading digits: a loss too wide for one
// decimal drops it, a negative target picks its decimals from its own size.
TEST(ResultPanels, FiguresKeepSignAndLeadingDigits) {
    SetResult& s = panel_set(Market::germany, false, 5000, 4320, 4680, 0, 0);
    s.curve[3830] = -12345678;             // -123456.78 thousand at the lowest rung
    s.best_result = 5000;
    s.figures.target_amount = -1040000;
    s.result_at_price = -123456789.0;
    build_panel_texts(run_state().current_set);
    const PanelTexts& t = s.panel;
    EXPECT_EQ(t.lower_result[5], format_number(-123456.78, 7, 0));
    EXPECT_EQ(t.lower_result[5].find('-'), t.lower_result[5].find_first_not_of(' '));
    EXPECT_EQ(t.best_result, format_number(5.0, 7, 2));
    EXPECT_EQ(t.target_amount, format_number(-1040.0, 7, 1));
    EXPECT_EQ(t.result_at_price, format_number(-123456.789, 8, 0));
}

TEST(ResultPanels, BestResultDecimalsByMagnitude) {
    struct Case {
        Market market;
        bool share;
        int32_t best;
        double shown;
        int decimals;
    };
    const Case cases[] = {
        {Market::germany, false, 999999, 999.999, 2},
        {Market::germany, false, 1000000, 1000.0, 1},
        {Market::germany, false, 10000000, 10000.0, 0},
        {Market::germany, false, -5000000, -5000.0, 1},
        {Market::great_britain, true, 5000000, 50.0, 1},       // pence: thousands of pounds
        {Market::great_britain, true, 200000000, 2000.0, 1},
        {Market::great_britain, true, 2000000000, 20000.0, 0},
    };
    for (const Case& c : cases) {
        SetResult& s = panel_set(c.market, c.share, 1000, 100, 200);
        s.best_result = c.best;
        build_panel_texts(run_state().current_set);
        EXPECT_EQ(s.panel.best_result, format_number(c.shown, 7, c.decimals)) << c.best;
    }
}

TEST(ResultPanels, FigureAndHoldingTexts) {
    SetResult& s = panel_set(Market::germany, false, 5000, 4320, 4680, 1);
    FundRecord& f = fund();
    f.working_balance = 1000;
    s.trial_cash = -1500;
    s.figures.cover = 1234567;
    s.figures.margin_shown = 250000;
    s.figures.present_value = -42000;
    s.figures.end_value = 99999999;
    s.figures.cover_ratio = 99999;
    s.figures.securities_share = 37;
    set_result(1).holdings[1] = -500;
    set_result(1).holdings[8] = 1234567;
    build_panel_texts(run_state().current_set);
    const PanelTexts& t = s.panel;
    EXPECT_EQ(t.cover, format_number(1234.567, 10, 2));
    EXPECT_EQ(t.margin, format_number(250.0, 10, 2));
    EXPECT_EQ(t.present_value, format_number(-42.0, 10, 2));
    EXPECT_EQ(t.end_value, format_number(99999.999, 10, 2));
    EXPECT_EQ(t.account_after_trial, -500);
    EXPECT_EQ(t.account, format_number(-0.5, 10, 2));
    EXPECT_EQ(t.cover_ratio, format_number(999.99, 7, 2));
    EXPECT_NE(t.cover_ratio.find("999.99"), std::string::npos);
    EXPECT_EQ(t.securities_share, format_number(37, 4, 0));
    EXPECT_EQ(t.holding[1], format_number(500, 6, 0));     // the sign is not shown
    EXPECT_EQ(t.holding[8], "******");                     // 7 digits in a field of 6
    EXPECT_EQ(t.holding[2], format_number(0, 6, 0));
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

// Both panels of a German index fund at lead price 4800: the comparison set 0
// on the left with today's price above its zone at a loss, the edited trial 1
// on the right in what-if mode, profitable at today's price.
void draw_two_panels() {
    start_screen_test();
    panel_set(Market::germany, false, 5000, 4320, 4680, 0, -3);
    FundRecord& f = fund();
    f.lead_option_price = 4800;
    f.working_balance = -30000;
    f.yield_target_control = 1;
    day_prices().price_text[0] = format_number(4800.0, 6, 1);
    SetResult& fund_set = set_result(0);
    fund_set.best_result = 1200000;
    fund_set.result_at_price = -3600000.0;
    fund_set.figures = FundFigures{};
    fund_set.figures.cover = 5400000;
    fund_set.figures.margin_shown = 5000000;
    fund_set.figures.cover_ratio = 108;
    fund_set.figures.present_value = 9990000;
    fund_set.figures.end_value = 10020000;
    fund_set.figures.securities_share = 12;
    fund_set.figures.target_amount = 1500000;
    f.slot_quantity[1] = 100;
    f.slot_quantity[5] = -20;
    build_panel_texts(run_state().current_set);

    run_state().current_set = 1;
    SetResult& trial = set_result(1);
    trial.grid_top = 5000;
    trial.zone_low = 4400;
    trial.zone_high = 4880;
    for (int p = 0; p < curve_cells; ++p) trial.curve[size_t(p)] = 2 * (std::min(p, 5000) - 4400);
    trial.best_result = 12000;
    trial.result_at_price = 8000.0;
    trial.trial_cash = 45000;
    trial.figures.cover = 6000000;
    trial.figures.margin_shown = 2000000;
    trial.figures.cover_ratio = 300;
    trial.figures.present_value = 10000000;
    trial.figures.end_value = 10100000;
    trial.figures.target_amount = -250000;
    set_result(1).holdings[1] = 150;
    build_panel_texts(run_state().current_set);

    run_state().comparison_set = 0;
    run_state().edited_trial = 1;
    warrant_state().what_if_mode = 1;
    platform::fill_rect(0, 0, platform::area_width - 1, platform::area_height - 1, colors::face);
    platform::fill_rect(217, 0, 319, 219, colors::white);
    platform::fill_rect(322, 0, 424, 219, colors::white);
    draw_panel_figures(Panel::left);
    draw_panel_figures(Panel::right);
}

// Whether any pixel of the rectangle has the colour.
bool any_pixel(int left, int top, int right, int bottom, platform::Color c) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (platform::get_pixel(x, y) == c) return true;
    return false;
}

}  // namespace

TEST(ResultPanels, DrawsHighlightsBoxAndWhatIfColour) {
    draw_two_panels();
    const std::string shot = test_path("result_panels.png");
    ASSERT_TRUE(platform::save_area_png(shot));
    std::printf("shot: %s\n", shot.c_str());

    // Left: today's 4800 lies above the zone at a loss: the zone high text is
    // white on red and the black box covers the lower end of the ladder with
    // today's price and the result in yellow.
    EXPECT_TRUE(any_pixel(219, 91, 250, 104, colors::red));
    EXPECT_FALSE(any_pixel(219, 112, 250, 124, colors::red));
    EXPECT_EQ(platform::get_pixel(217, 187), colors::black);
    EXPECT_EQ(platform::get_pixel(319, 217), colors::black);
    EXPECT_TRUE(any_pixel(219, 195, 250, 207, colors::yellow));
    EXPECT_TRUE(any_pixel(252, 195, 318, 207, colors::yellow));
    // The target above the best: the best result highlighted.
    EXPECT_TRUE(any_pixel(263, 96, 318, 108, colors::red));
    // Cover ratio 108 below 120 and the account below -100 in red.
    EXPECT_TRUE(any_pixel(34, 124, 100, 134, colors::red));
    EXPECT_TRUE(any_pixel(133, 190, 200, 198, colors::red));

    // Right: what-if mode draws the ladder red; the figures below stay black.
    EXPECT_TRUE(any_pixel(326, 1, 424, 85, colors::red));
    EXPECT_TRUE(any_pixel(559, 124, 620, 140, colors::black));
    EXPECT_FALSE(any_pixel(559, 124, 620, 140, colors::red));
    EXPECT_FALSE(any_pixel(322, 187, 424, 217, colors::yellow));  // profitable at today's price: no box
    EXPECT_TRUE(any_pixel(385, 112, 424, 122, colors::black));   // target text under target control
}

// Without target control the target text is not drawn; outside what-if mode
// the right ladder is black.
TEST(ResultPanels, TargetTextOnlyUnderTargetControl) {
    draw_two_panels();
    fund().yield_target_control = 0;
    warrant_state().what_if_mode = 0;
    platform::fill_rect(322, 0, 424, 219, colors::white);
    draw_panel_figures(Panel::right);
    EXPECT_FALSE(any_pixel(385, 112, 424, 122, colors::black));
    EXPECT_FALSE(any_pixel(326, 1, 424, 85, colors::red));
    EXPECT_TRUE(any_pixel(326, 1, 424, 85, colors::black));
}

TEST(ResultPanels, LeftPanelFillsItsCornerWhite) {
    draw_two_panels();
    platform::fill_rect(219, 201, 318, 217, colors::face);
    draw_panel(Panel::left);
    EXPECT_EQ(platform::get_pixel(219, 201), colors::black);  // under the black box
    warrant_state().what_if_mode = 0;
    set_result(0).result_at_price = 5.0;  // no box now
    platform::fill_rect(219, 201, 318, 217, colors::face);
    draw_panel(Panel::left);
    EXPECT_EQ(platform::get_pixel(318, 217), colors::white);
}

// The widest texts stay inside their places: a five-digit price before the
// result column, the widest results and figures inside the panel.
TEST(ResultPanels, WidestTextsFitTheirPlaces) {
    start_screen_test();
    SetResult& s = panel_set(Market::switzerland, false, 10000, 9000, 9800, 1, -4000);
    s.best_result = -2000000000;
    s.figures.end_value = -2000000000;
    s.figures.cover_ratio = 99999;
    s.result_at_price = -2.0e9;
    fund().lead_option_price = 9900;
    run_state().edited_trial = 1;
    build_panel_texts(run_state().current_set);
    const PanelTexts& t = s.panel;
    platform::select_font(shell().font_normal);
    EXPECT_EQ(t.upper_price[3], "10000");
    EXPECT_LE(219 + platform::text_width(t.upper_price[3]), 260);
    for (const std::string& r : t.lower_result) EXPECT_LE(260 + platform::text_width(r), 319) << r;
    EXPECT_LE(263 + platform::text_width(t.best_result), 319) << t.best_result;
    EXPECT_LE(34 + platform::text_width(t.cover_ratio), 133) << t.cover_ratio;
    platform::select_font(shell().font_smallest);
    EXPECT_LE(30 + platform::text_width(t.end_value), 133) << t.end_value;

    platform::fill_rect(0, 0, platform::area_width - 1, platform::area_height - 1, colors::face);
    platform::fill_rect(322, 0, 424, 219, colors::white);
    draw_panel_figures(Panel::right);
    const std::string shot = test_path("result_panels_wide.png");
    ASSERT_TRUE(platform::save_area_png(shot));
    std::printf("shot: %s\n", shot.c_str());
}

// Today's price below the zone at a loss: the zone low text is highlighted
// and the black box covers the upper end of the ladder, in the right panel too.
TEST(ResultPanels, BoxOverTheUpperEndBelowTheZone) {
    draw_two_panels();
    warrant_state().what_if_mode = 0;
    fund().lead_option_price = 4000;
    SetResult& trial = set_result(1);
    trial.result_at_price = -500000.0;
    run_state().current_set = 1;
    build_panel_texts(run_state().current_set);
    day_prices().price_text[0] = format_number(4000.0, 6, 1);
    platform::fill_rect(322, 0, 424, 219, colors::white);
    draw_panel_figures(Panel::right);
    EXPECT_EQ(platform::get_pixel(322, 1), colors::black);
    EXPECT_EQ(platform::get_pixel(424, 31), colors::black);
    EXPECT_TRUE(any_pixel(326, 9, 356, 21, colors::yellow));
    EXPECT_TRUE(any_pixel(357, 9, 423, 21, colors::yellow));
    EXPECT_TRUE(any_pixel(326, 112, 356, 124, colors::red));   // zone low 4400 above today's 4000
    EXPECT_FALSE(any_pixel(326, 91, 356, 104, colors::red));
    EXPECT_NE(platform::get_pixel(322, 187), colors::black);   // the lower end stays open
    const std::string shot = test_path("result_panels_below.png");
    ASSERT_TRUE(platform::save_area_png(shot));
    std::printf("shot: %s\n", shot.c_str());
}

// Today's price and a wide loss share the black box: a blank's width of
// black always stays between the two numbers, and neither leaves the box.
TEST(ResultPanels, BoxKeepsPriceAndResultApart) {
    for (const double loss : {-5.0, -40135.6, -401356.0, -4013560.0, -99999999.0}) {
        draw_two_panels();
        set_result(0).result_at_price = loss * std::max(market().amount_divisor, 1);
        build_panel_texts(run_state().current_set);
        platform::fill_rect(217, 0, 319, 219, colors::white);
        draw_panel_figures(Panel::left);
        platform::select_font(shell().font_normal);
        const int blank = platform::text_width(" ");
        // The yellow columns of the box's text rows, left to right: the first
        // run is the price, the last ink the result's end.
        std::vector<bool> ink(320, false);
        for (int x = 217; x <= 319; ++x) ink[size_t(x)] = any_pixel(x, 195, x, 209, colors::yellow);
        int widest_gap = 0, gap = 0;
        bool seen_ink = false;
        for (int x = 217; x <= 319; ++x) {
            if (ink[size_t(x)]) {
                if (seen_ink) widest_gap = std::max(widest_gap, gap);
                seen_ink = true;
                gap = 0;
            } else {
                ++gap;
            }
        }
        EXPECT_GE(widest_gap, blank) << loss;
        EXPECT_FALSE(any_pixel(320, 187, 321, 217, colors::yellow)) << loss;
    }
}

// The texts are formed again only when a value they show changed: after each
// change below they are what a fresh formation gives, and differ from before.
TEST(ResultPanels, KeptTextsFollowEveryChange) {
    struct Change {
        const char* what;
        void (*apply)(SetResult&);
    };
    const Change changes[] = {
        {"a result on the ladder", [](SetResult& s) { s.curve[4700] += 1000; }},
        {"the zone", [](SetResult& s) { s.zone_high = 4700; }},
        {"the grid top", [](SetResult& s) { s.grid_top = 4900; }},
        {"the working balance", [](SetResult&) { fund().working_balance += 5000; }},
        {"the trial's cash", [](SetResult& s) { s.trial_cash -= 7000; }},
        {"a holding", [](SetResult&) { fund().slot_quantity[3] += 12; }},
        {"the cover", [](SetResult& s) { s.figures.cover += 20000; }},
        {"the margin", [](SetResult& s) { s.figures.margin_shown += 20000; }},
        {"the best result", [](SetResult& s) { s.best_result += 20000; }},
        {"the result at price", [](SetResult& s) { s.result_at_price = -2500.0; }},
        {"the cover ratio", [](SetResult& s) { s.figures.cover_ratio += 150; }},
        {"the securities share", [](SetResult& s) { s.figures.securities_share += 3; }},
    };
    const auto all_texts = [](const PanelTexts& t) {
        std::string out;
        for (const auto* a : {&t.upper_price, &t.upper_result, &t.lower_price, &t.lower_result})
            for (const std::string& x : *a) out += x + "|";
        for (const std::string* x : {&t.zone_high, &t.zone_low, &t.result_at_price, &t.best_result, &t.target_amount,
                                     &t.margin, &t.cover, &t.present_value, &t.end_value, &t.account, &t.cover_ratio,
                                     &t.securities_share})
            out += *x + "|";
        for (const std::string& x : t.holding) out += x + "|";
        return out;
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        SetResult& s = panel_set(Market::germany, false, 5000, 4320, 4680);
        s.result_at_price = 0.0;
        build_panel_texts(0);
        const std::string before = all_texts(s.panel);
        c.apply(s);
        build_panel_texts(0);
        const std::string kept = all_texts(s.panel);
        s.panel = PanelTexts{};
        build_panel_texts(0);
        EXPECT_EQ(kept, all_texts(s.panel));
        EXPECT_NE(kept, before);
    }
}
