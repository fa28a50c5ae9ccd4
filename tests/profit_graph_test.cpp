// The profit graph drawn from hand-made results: the scale, the axis labels,
// today's marker, both sets' curves and target lines in their colours, the
// confinement to the filled area, the controls, zoom and shift. The shots of
// an index fund and a tenth-scale share fund are saved for looking at.
#include "main/run_commands.h"
#include "main/profit_graph.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "fund/order_rows.h"
#include "evaluation/result_curve.h"
#include "evaluation/run.h"
#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/warrants.h"
#include "ui/colors.h"
#include "main/main_clicks.h"
#include "main/main_layout.h"
#include "main/main_state.h"
#include "pricing/option_prices.h"
#include "test_support.h"
#include "ui/steppers.h"

namespace {

using platform::get_pixel;

// Every cell of a set's curve from a rule of the lead price.
template <typename F>
void fill_curve(SetResult& s, int16_t grid_top, F value) {
    s.grid_top = grid_top;
    for (int p = 0; p < curve_cells; ++p) s.curve[size_t(p)] = value(std::min(p, int(grid_top)));
}

class ProfitGraph : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        main_screen() = MainScreen{};
        reset_run_state();
        warrant_state().what_if_mode = 0;
        trial_orders() = TrialOrders{};
    }

    // A DAX fund at 4500 with grid top 5000: R = 5000, 0.128 pixels per
    // point. Set 0 (compared, black) holds written calls at 4500: 1000 up to
    // 4500, then 10 less per point. Trial 1 (edited, red) rises by 4 per
    // point from 0 at 4200. Target control on with targets 30000 and
    // -25000: D = 3000 / 30 = 100, the black target line at y 70, the red
    // one at y 125.
    static void index_fund() {
        open_test_fund(Market::germany, false);
        FundRecord& f = fund();
        f.lead_name = "DAX";
        f.slot_price[0] = f.lead_option_price = 4500.0;
        keep_price_texts();
        f.yield_target_control = 1;
        SetResult& fund_set = set_result(0);
        fill_curve(fund_set, 5000, [](int p) { return p <= 4500 ? 1000 : 1000 - 10 * (p - 4500); });
        fund_set.figures.target_amount = 30000;
        SetResult& trial = set_result(1);
        fill_curve(trial, 5000, [](int p) { return (p - 4200) * 4; });
        trial.figures.target_amount = -25000;
        trial.has_entries = 1;
        run_state().comparison_set = 0;
        run_state().edited_trial = run_state().current_set = 1;
    }

    // A US share fund in tenths at 45.5: grid top 2000 tenths, R = 910,
    // 640 / 910 pixels per tenth. Set 0 (compared) flat at 60; trial 1
    // (edited) a short straddle at 45.0 (450 tenths, a strike of the grid):
    // 150 at the strike, 1 less per tenth on either side. Target control
    // off: D = 100 / 30 = 3.
    static void share_fund() {
        open_test_fund(Market::usa, true);
        FundRecord& f = fund();
        f.lead_name = "IBM     ";
        f.slot_price[0] = f.slot_price[1] = f.lead_option_price = 45.5;
        keep_price_texts();
        f.yield_target_control = 0;
        fill_curve(set_result(0), 2000, [](int) { return 60; });
        SetResult& trial = set_result(1);
        fill_curve(trial, 2000, [](int p) { return 150 - std::abs(p - 450); });
        trial.has_entries = 1;
        run_state().comparison_set = 0;
        run_state().edited_trial = run_state().current_set = 1;
    }

    static std::string shot_path(const std::string& name) {
        std::filesystem::create_directories(test_path("shots"));
        return test_path("shots/" + name);
    }
};

TEST_F(ProfitGraph, ZoomStepsByItsSizeAndStaysWithinItsBounds) {
    struct Case {
        double from;
        int direction;
        double to;
    };
    const Case cases[] = {
        {5.0, +1, 5.1},   {50.0, +1, 51.0}, {51.0, +1, 56.0}, {299.0, +1, 300.0}, {300.0, +1, 300.0},
        {0.1, -1, 0.1},   {0.2, -1, 0.1},   {5.1, -1, 4.1},   {5.0, -1, 4.9},     {56.0, -1, 51.0},
        {51.0, -1, 46.0}, {6.0, -1, 5.0},   {30.0, +1, 31.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(stepped_graph_zoom(c.from, c.direction), c.to) << c.from << " by " << c.direction;

    // Fifty tenth steps up from 0.1 meet 5 exactly, so the next step is a whole one.
    double zoom = 0.1;
    for (int k = 0; k < 49; ++k) zoom = stepped_graph_zoom(zoom, +1);
    EXPECT_DOUBLE_EQ(zoom, 5.0);
    EXPECT_DOUBLE_EQ(stepped_graph_zoom(zoom, +1), 5.1);
}

TEST_F(ProfitGraph, ShiftMovesByTwoWithinTheHalfWidthAndRedraws) {
    index_fund();
    main_screen().graph_on = true;
    struct Case {
        int from, direction, to;
    };
    for (const Case c : {Case{-200, -1, -202}, Case{-200, +1, -198}, Case{-320, -1, -320}, Case{0, +1, 0},
                         Case{-1, +1, 0}, Case{-319, -1, -320}}) {
        main_screen().graph_offset = c.from;
        shift_graph(c.direction);
        EXPECT_EQ(main_screen().graph_offset, c.to) << c.from << " by " << c.direction;
    }
    main_screen().graph_zoom = 50.0;
    zoom_graph(+1);
    EXPECT_DOUBLE_EQ(main_screen().graph_zoom, 51.0);
}

TEST_F(ProfitGraph, IndexFundCurvesTargetsAxisAndMarker) {
    index_fund();
    MainScreen& m = main_screen();
    m.graph_offset = -320;  // the right half: prices 2500 to 5000
    platform::fill_rect(0, 0, 639, 474, colors::light_grey);
    draw_graph();
    ASSERT_TRUE(platform::save_area_png(shot_path("graph_index.png")));

    EXPECT_TRUE(m.graph_on);
    EXPECT_DOUBLE_EQ(m.graph_zoom, 30.0) << "a first drawing sets the zoom";
    // Black: the zero line, the comparison target 30000 at y 70, the
    // compared curve's vertex at 4800 (x 614 - 320, 1000 - 3000 -> y 120).
    EXPECT_EQ(get_pixel(10, 100), colors::black);
    EXPECT_EQ(get_pixel(10, 70), colors::black);
    EXPECT_EQ(get_pixel(294, 120), colors::black);
    // The flat part of the compared curve at 1000 -> y 90, e.g. at 4000 (x 192).
    EXPECT_EQ(get_pixel(150, 90), colors::black);
    // Red: the trial's target -25000 at y 125 and its vertex at 4400
    // (x 563 - 320 = 243, 800 -> y 92).
    EXPECT_EQ(get_pixel(10, 125), colors::red);
    EXPECT_EQ(get_pixel(243, 92), colors::red);
    // Today's marker at 4500: x 576 - 320 = 256, from the top.
    EXPECT_EQ(get_pixel(256, 5), colors::black);
    EXPECT_EQ(get_pixel(256, 150), colors::black);
    // The axis dot of 4000 at (512 - 320, 101).
    EXPECT_EQ(get_pixel(192, 101), colors::black);
    // The area is white where nothing is drawn, and nothing beyond it changed.
    EXPECT_EQ(get_pixel(100, 20), colors::white);
    EXPECT_EQ(get_pixel(319, 100), colors::light_grey);
    EXPECT_EQ(get_pixel(100, 200), colors::light_grey);
    // The control strip: framed boxes and arrows.
    EXPECT_EQ(get_pixel(217, 210), colors::black);
    EXPECT_EQ(get_pixel(229, 206), colors::black) << "up arrow below its tip";
    EXPECT_EQ(get_pixel(240, 210), colors::white);
}

TEST_F(ProfitGraph, FastModeDrawsStraightAndKeepsToTheFilledArea) {
    index_fund();
    MainScreen& m = main_screen();
    m.fast_mode = true;
    m.graph_offset = 0;
    // The divider column and the row below the area keep what they show.
    platform::fill_rect(319, 0, 319, 200, colors::grey);
    platform::fill_rect(0, 200, 318, 200, colors::grey);
    draw_graph();
    for (int y = 0; y <= 200; ++y) ASSERT_EQ(get_pixel(319, y), colors::grey) << "y " << y;
    for (int x = 0; x <= 318; ++x) ASSERT_EQ(get_pixel(x, 200), colors::grey) << "x " << x;
    EXPECT_EQ(get_pixel(10, 100), colors::black);
}

TEST_F(ProfitGraph, ZoneScreenShowsTheGraphAt21And20) {
    index_fund();
    MainScreen& m = main_screen();
    m.graph_on = true;  // no control strip
    m.graph_offset = -320;
    m.zone_screen_open = true;
    m.fast_mode = true;  // still drawn off-screen and moved
    platform::fill_rect(0, 0, 639, 474, colors::light_grey);
    draw_graph();
    EXPECT_EQ(get_pixel(21 + 294, 20 + 120), colors::black);
    EXPECT_EQ(get_pixel(21 + 243, 20 + 92), colors::red);
    EXPECT_EQ(get_pixel(5, 5), colors::light_grey);
    EXPECT_EQ(get_pixel(345, 100), colors::light_grey);
    EXPECT_EQ(get_pixel(250, 225), colors::light_grey) << "no strip";
}

TEST_F(ProfitGraph, SetsWithoutEntriesAreLeftOutUnlessWhatIf) {
    index_fund();
    MainScreen& m = main_screen();
    m.graph_offset = -320;
    set_result(1).has_entries = 0;
    draw_graph();
    EXPECT_NE(get_pixel(243, 92), colors::red);
    EXPECT_NE(get_pixel(10, 125), colors::red);

    warrant_state().what_if_mode = 1;
    draw_graph();
    EXPECT_EQ(get_pixel(243, 92), colors::red);

    // A compared trial without entries is not drawn; set 0 always is.
    warrant_state().what_if_mode = 0;
    run_state().comparison_set = 2;
    run_state().edited_trial = run_state().current_set = 1;
    set_result(1).has_entries = 1;
    set_result(2) = set_result(0);
    set_result(2).has_entries = 0;
    draw_graph();
    EXPECT_NE(get_pixel(294, 120), colors::black);
    EXPECT_NE(get_pixel(10, 70), colors::black);
}

TEST_F(ProfitGraph, WithoutTargetControlTheScaleFollowsTheZoom) {
    // Both targets 0: D starts at 100, 3 at zoom 30, 1 at zoom 300. A
    // compared curve flat at 30 lies 10 pixels (zoom 30) or 30 pixels
    // (zoom 300) above the zero line; the trial has no target line.
    index_fund();
    fund().yield_target_control = 0;
    set_result(0).figures.target_amount = 0;
    set_result(1).figures.target_amount = 0;
    fill_curve(set_result(0), 5000, [](int) { return 30; });
    MainScreen& m = main_screen();
    m.graph_offset = -320;
    draw_graph();
    EXPECT_EQ(get_pixel(50, 90), colors::black);
    EXPECT_NE(get_pixel(10, 125), colors::red);
    m.graph_zoom = 300.0;
    draw_graph();
    EXPECT_EQ(get_pixel(50, 70), colors::black);
}

// Switched on without target control, the graph takes the smallest zoom
// step of the finest scale D at which the shown curves stay within 99
// pixels of the zero line over the prices the area shows (v div D at most
// 99; both targets are 0, so D = trunc(100 / zoom), at least 1). At offset
// -200 on the DAX fund at 4500 (R 5000) the area shows 1571 to 4054: the
// trial reaches (1571 - 4200) x 4 = -10516 there, so D is at least 106
// (10516 div 105 is 100), and the largest step with D >= 106 is 0.9 (D 111).
// A curve flat at 150 needs D 2: 34 (100 / 34 is 2.9), not 33 (3.03); one
// flat at 50 fits at D 1, which the arrows' steps above 50 give: 55, 60, ...
TEST_F(ProfitGraph, SwitchedOnWithoutTargetControlTheCurvesFitTheHeight) {
    struct Case {
        const char* what;
        uint8_t control;
        int32_t flat;        // the fund's curve flat at this value; 0: the fixture's curve
        bool trial_shown;
        double zoom;
    };
    const Case cases[] = {
        {"the fund and a trial", 0, 0, true, 0.9},
        {"the fund alone, flat at 150", 0, 150, false, 34.0},
        {"the fund alone, flat at 50", 0, 50, false, 55.0},
        {"flat at 0: the zoom stays", 0, -1, false, 12.0},
        {"too far off for the coarsest step", 0, 10000000, false, 0.1},
        {"under target control the zoom stays", 1, 0, true, 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        index_fund();
        fund().yield_target_control = c.control;
        if (c.control == 0) set_result(0).figures.target_amount = set_result(1).figures.target_amount = 0;
        if (c.flat != 0) fill_curve(set_result(0), 5000, [&](int) { return std::max(c.flat, 0); });
        set_result(1).has_entries = c.trial_shown ? 1 : 0;
        MainScreen& m = main_screen();
        m.graph_zoom = 12.0;
        m.graph_offset = 0;
        toggle_graph();
        EXPECT_TRUE(m.graph_on);
        EXPECT_EQ(m.graph_offset, -200);
        EXPECT_DOUBLE_EQ(m.graph_zoom, c.zoom);
    }
    // The trial's curve enters the area at its left edge 10516 div 111 = 94
    // pixels below the zero line, inside the area.
    SetUp();
    index_fund();
    fund().yield_target_control = 0;
    set_result(0).figures.target_amount = set_result(1).figures.target_amount = 0;
    main_screen().graph_zoom = 30.0;
    toggle_graph();
    EXPECT_TRUE(any_pixel(colors::red, 1, 192, 3, 196));
    EXPECT_FALSE(any_pixel(colors::red, 1, 100, 3, 190));
    ASSERT_TRUE(platform::save_area_png(shot_path("graph_first_scale.png")));
}

TEST_F(ProfitGraph, ExtremeCurveValuesCoarsenTheScale) {
    index_fund();
    fill_curve(set_result(0), 5000, [](int p) { return p == 0 ? INT_MIN : (p >= 5000 ? INT_MAX : 0); });
    set_result(1).has_entries = 0;
    fund().lead_option_price = 0.2;  // R would be 0: held to 1
    main_screen().graph_offset = 0;
    draw_graph();
    EXPECT_EQ(get_pixel(10, 100), colors::black);
}

TEST_F(ProfitGraph, TenthScaleShareFundLabelsAndStraddle) {
    share_fund();
    MainScreen& m = main_screen();
    m.graph_offset = -200;
    platform::fill_rect(0, 0, 639, 474, colors::light_grey);
    draw_graph();
    ASSERT_TRUE(platform::save_area_png(shot_path("graph_share_tenths.png")));

    // The straddle through the strikes 400 (x trunc(281.3) - 200 = 81,
    // 100 -> y 100 - 33 = 67) and 450 (x 316 - 200 = 116, 150 -> y 50).
    EXPECT_EQ(get_pixel(81, 67), colors::red);
    EXPECT_EQ(get_pixel(116, 50), colors::red);
    // Set 0 flat at 60 -> y 80, in black.
    EXPECT_EQ(get_pixel(30, 80), colors::black);
    // The marker at 455 tenths: x 320 - 200 = 120.
    EXPECT_EQ(get_pixel(120, 10), colors::black);
    // The axis dot of 500 tenths: trunc(351.6) - 200 = 151.
    EXPECT_EQ(get_pixel(151, 101), colors::black);
}

TEST_F(ProfitGraph, TenthScaleShareFundWithATrialEvaluatedByTheRun) {
    // A US share fund at 45.5 (tenths: 455), contract size 100 (factor 10),
    // no fees, zone base 0. Trial 1 writes 10 puts at 45.0 (450 tenths, a
    // strike) for 2.0: cash 10 x 2.0 x 100 = 2000, so the curve is 200 (tens)
    // from 450 up and falls by 10 x 10 / 10 = 10 per tenth below it: 0 at
    // 430, -300 at the strike 400.
    open_test_fund(Market::usa, true, 100);
    FundRecord& f = fund();
    f.lead_name = "IBM     ";
    f.slot_price[0] = f.slot_price[1] = f.lead_option_price = 45.5;
    f.fee_stock_pct = f.fee_option_flat = f.fee_option_base = f.fee_class_base = f.fee_order_base = 0;
    f.fee_tier.fill(0);
    f.zone_base = 0;
    f.yield_target_control = 0;
    f.unlimited_buying = 1;
    keep_price_texts();
    current_date() = {15, 3, 2026};
    compute_expiry_times();
    ASSERT_EQ(f.strike_value[14], 450);
    OrderRow& r = trial_orders().rows[1][0];
    r.kind = OrderKind::sell_put;
    r.count = 10;
    r.strike_position = 14;
    r.month_slot = 6;
    r.price_whole = 2;
    r.price = 2;
    set_result(1).has_entries = 1;
    run_state().comparison_set = 0;
    run_state().edited_trial = run_state().current_set = 1;
    evaluate_all(run_inputs());
    ASSERT_EQ(curve_value(set_result(1), 500), 200);
    ASSERT_EQ(curve_value(set_result(1), 430), 0);
    ASSERT_EQ(curve_value(set_result(1), 400), -300);

    MainScreen& m = main_screen();
    m.graph_offset = -200;
    platform::fill_rect(0, 0, 639, 474, colors::light_grey);
    draw_graph();
    ASSERT_TRUE(platform::save_area_png(shot_path("graph_share_tenths_run.png")));
    // D = 3: the flat part at y 100 - 66 = 34 from the strike 450 (x 316 -
    // 200 = 116) on; from the strike 400 (x 81, y 200) the line rises 166
    // pixels over 35, through y 150 at x 91.5.
    EXPECT_EQ(get_pixel(116, 34), colors::red);
    EXPECT_EQ(get_pixel(140, 34), colors::red);
    EXPECT_EQ(get_pixel(250, 34), colors::red);
    EXPECT_TRUE(get_pixel(91, 150) == colors::red || get_pixel(92, 150) == colors::red);
    EXPECT_NE(get_pixel(70, 150), colors::red);
    // Set 0 holds nothing: its curve lies on the zero line.
    EXPECT_EQ(get_pixel(60, 100), colors::black);
    EXPECT_EQ(get_pixel(120, 10), colors::black) << "marker at 455 tenths";
}

TEST_F(ProfitGraph, ButtonStatesFollowTheModes) {
    index_fund();
    open_step_selector(StepKind::narrow, 250, 271, 1);
    MainScreen& m = main_screen();
    auto pressed = [](const Button& b) { return get_pixel(b.rect.left + 5, b.rect.top + 5) == colors::red; };
    auto raised = [](const Button& b) { return get_pixel(b.rect.left + 5, b.rect.top + 5) == colors::face; };

    trial_orders().auto_run = 1;
    fund().unlimited_buying = 1;
    m.fast_mode = true;
    m.iso_mode = true;
    m.graph_on = true;
    run_state().comparison_set = 2;
    redraw_button_states();
    ASSERT_TRUE(platform::save_area_png(shot_path("button_states.png")));
    EXPECT_TRUE(pressed(auto_button));
    EXPECT_TRUE(pressed(graph_button));
    EXPECT_TRUE(pressed(unlimited_button));
    EXPECT_TRUE(pressed(fast_button));
    EXPECT_TRUE(pressed(iso_button));
    EXPECT_TRUE(raised(info1_button));
    EXPECT_TRUE(raised(info2_button));
    EXPECT_EQ(get_pixel(217, 210), colors::black) << "the graph controls";
    EXPECT_TRUE(m.graph_on);
    // The comparison set number, yellow on grey.
    bool yellow = false;
    for (int x = 162; x < 175; ++x)
        for (int y = 201; y < 216; ++y) yellow = yellow || get_pixel(x, y) == colors::yellow;
    EXPECT_TRUE(yellow);
    EXPECT_EQ(get_pixel(162, 201), colors::grey);

    // Off: Unl. and Fast are drawn raised; Auto, Graph and Iso. are left as they were.
    trial_orders().auto_run = 0;
    fund().unlimited_buying = 0;
    m.fast_mode = false;
    m.iso_mode = false;
    m.graph_on = false;
    redraw_button_states();
    EXPECT_TRUE(raised(unlimited_button));
    EXPECT_TRUE(raised(fast_button));
    EXPECT_TRUE(pressed(auto_button));
    EXPECT_TRUE(pressed(iso_button));
}

// "Kurve heute" over a fund writing 3 straddles at 1600 in June (the
// fund's curve in black): off, the graph is as before; on, dotted pixels
// where the curve today runs below the expiry curve, and nothing outside the
// graph's area. With no time left the curve today is the expiry curve, so
// its dots fall on the expiry curve's own pixels: the curve today's money
// units meet the curve's tens on the same scale.
TEST(ProfitGraphToday, DottedCurvesTodayOverTheExpiryCurves) {
    open_dax_fund_at_1600();
    start_runs_on_15_march();
    FundRecord& f = fund();
    f.lead_option_price = 1600.0;
    f.yield_target_control = 0;
    keep_price_texts();
    const int at_1600 = 1600 / market().strike_step, june = 6;
    hold_fund_class(false, 3, june, at_1600);
    hold_fund_class(true, 3, june, at_1600);
    f.zone_base = 6000;
    for (int j = 0; j <= f.strike_count; ++j)
        f.fund_payoff_by_position[size_t(j)] =
            int32_t(-3 * market().contract_size_factor * std::abs(f.strike_value[size_t(j)] - 1600));
    evaluate_fund_set(RunInputs{});
    run_state().comparison_set = run_state().current_set = 0;
    MainScreen& m = main_screen();
    m.graph_zoom = 30.0;
    m.graph_offset = -200;

    auto drawn = [&](bool today) {
        m.today_curves = today;
        draw_graph();
        return platform::grab(0, 0, 639, 474);
    };
    auto differing = [](const platform::Picture& a, const platform::Picture& b, bool& outside) {
        int n = 0;
        outside = false;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                if (a.pixels[size_t(y * a.width + x)] == b.pixels[size_t(y * a.width + x)]) continue;
                ++n;
                if (x < 1 || x > 318 || y < 1 || y > 199) outside = true;
            }
        return n;
    };
    bool outside = false;
    const platform::Picture off = drawn(false);
    EXPECT_EQ(differing(off, drawn(false), outside), 0);
    EXPECT_GT(differing(off, drawn(true), outside), 20);
    EXPECT_FALSE(outside);

    expiry_calendar().month_time[june] = 0.0;
    const platform::Picture expired_off = drawn(false);
    EXPECT_EQ(differing(expired_off, drawn(true), outside), 0);
    m.today_curves = false;
}

}  // namespace

// The marker's text keeps the lead value's name apart from today's price,
// whether or not the price text brings blanks of its own.
TEST(ProfitGraphMarker, NameAndPriceNeverRunTogether) {
    struct Case {
        double price;
        const char* expected;
    };
    const Case cases[] = {
        {1601.0, " DAX-Index 1601.0"},   // four digits: the text has no padding
        {12345.6, " DAX-Index 12345.6"}, // five digits, the wider field
        {455.0, " DAX-Index  455.0"},    // three digits: the price's own blanks
    };
    for (const Case& c : cases) {
        const int width = c.price < 10000 ? 6 : 7;
        const std::string price_text = format_number_fitted(c.price, width, 1);
        EXPECT_EQ(today_marker_text("DAX-Index", price_text), c.expected) << price_text;
    }
}
