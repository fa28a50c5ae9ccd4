// Profit-zone manipulation: shifts by the step size (whole currency units also
// in pence), restore, the bounds of the shift, and what the screen gives back.

#include "main/zone_manipulation_screen.h"

#include <gtest/gtest.h>


#include "evaluation/result_curve.h"
#include "main/run_commands.h"
#include "evaluation/run.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/expiry_calendar.h"
#include "main/main_state.h"
#include "test_support.h"

namespace {

// The screen's regions.
const std::string raise = click_line(zone_raise_rect), lower = click_line(zone_lower_rect),
                  restore = click_line(zone_restore_rect);
const std::string ok = click_line(zone_ok_rect);
// Boxes of the wide step selector at (445, 287): 1000, 10000, 100000.
const std::string step_1000 = "click 480 377\n", step_10000 = "click 480 401\n", step_100000 = "click 480 427\n";
const std::string zoom_up = click_line(zone_zoom_up_region), shift_left = click_line(zone_shift_left_region),
                  shift_right = click_line(zone_shift_right_region);

// A US index fund at 400 with written puts and a working balance, so that the
// fund's curve crosses zero and the zone has bounds to move.
class ZoneManipulation : public ::testing::Test {
protected:
    void SetUp() override { open(Market::usa, false, 400.0); }

    static void open(Market market_code, bool share, double lead) {
        start_screen_test();
        open_test_fund(market_code, share, 100);
        FundRecord& f = fund();
        f.slot_price[0] = f.slot_price[1] = f.lead_option_price = lead;
        if (!share) f.slot_price[1] = lead / 10;
        f.margin_normal_pct = 20;
        f.margin_min_otm_pct = 10;
        f.working_balance = 250000;
        f.zone_base = 1200;
        f.zone_shift_total = -300;
        build_market_tables(false);
        start_runs_on_15_march();
        run_state().comparison_set = 2;
        evaluate_all(run_inputs());
    }
};

TEST_F(ZoneManipulation, RaisingFiveThousandsAddsThemToTheBaseAndTheTotal) {
    load_script(step_1000 + repeat(raise, 5) + shot_line("zone-raised") + ok);
    zone_manipulation_screen();
    EXPECT_TRUE(script_used_up());
    EXPECT_EQ(fund().zone_base, 1200 + 5000);
    EXPECT_EQ(fund().zone_shift_total, -300 + 5000);
}

TEST_F(ZoneManipulation, RestoreBringsTheZoneBack) {
    load_script(step_10000 + raise + raise + lower + restore + shot_line("zone-restored") + ok);
    zone_manipulation_screen();
    EXPECT_EQ(fund().zone_base, 1200);
    EXPECT_EQ(fund().zone_shift_total, -300);
}

TEST_F(ZoneManipulation, TheShiftStopsAtTenMillionEitherWay) {
    load_script(step_100000 + repeat(raise, 103) + ok);
    zone_manipulation_screen();
    EXPECT_EQ(fund().zone_base, 1200 + max_zone_shift);
    EXPECT_EQ(fund().zone_shift_total, -300 + max_zone_shift);

    fund().zone_shift_total = 0;
    const int32_t base = fund().zone_base;
    load_script(step_100000 + repeat(lower, 101) + ok);
    zone_manipulation_screen();
    EXPECT_EQ(fund().zone_base, base - max_zone_shift);
    EXPECT_EQ(fund().zone_shift_total, -max_zone_shift);

    EXPECT_EQ(stepped_zone_shift(9'999'999, 100000), max_zone_shift);
    EXPECT_EQ(stepped_zone_shift(-9'999'999, -2'000'000'000'000), -max_zone_shift);
    EXPECT_EQ(stepped_zone_shift(0, -100), -100);
}

TEST_F(ZoneManipulation, PenceStepsAreWholePounds) {
    open(Market::great_britain, true, 400.0);
    ASSERT_EQ(fund().amount_factor, 100);
    const int32_t base = fund().zone_base;
    load_script("wait 1\n" + raise + shot_line("zone-pence") + ok);  // the step opens at 100
    zone_manipulation_screen();
    EXPECT_EQ(fund().zone_base, base + 10000);
}

TEST_F(ZoneManipulation, PreviewMovesSetZeroAndTheViewComesBack) {
    MainScreen& m = main_screen();
    m.graph_on = false;
    m.fast_mode = true;
    m.graph_offset = 0;
    // Raising by 100,000 moves every value of set 0's curve by 10,000 tens
    // against the curve of the same screen left unshifted.
    load_script(step_100000 + raise + restore + "wait 1\n" + ok);
    zone_manipulation_screen();
    const SetResult unshifted = set_result(0);
    const int32_t base = fund().zone_base;
    load_script(step_100000 + raise + "wait 1\n" + ok);
    zone_manipulation_screen();
    EXPECT_EQ(fund().zone_base, base + 100000);
    for (int p : {0, 100, 400, 800})
        EXPECT_EQ(curve_value(set_result(0), p), curve_value(unshifted, p) + 10000) << p;
    EXPECT_FALSE(m.zone_screen_open);
    EXPECT_FALSE(m.graph_on);
    EXPECT_TRUE(m.fast_mode);
    EXPECT_EQ(m.graph_offset, -200);  // opened at 0: shown from -200 on, and kept
    EXPECT_EQ(run_state().comparison_set, 2);
    EXPECT_EQ(run_state().current_set, 0);

    // An offset set before is kept; the strip's arrows move it.
    m.graph_offset = -100;
    load_script(shift_left + shift_left + shift_right + zoom_up + ok);
    zone_manipulation_screen();
    EXPECT_EQ(m.graph_offset, -102);
}

}  // namespace
