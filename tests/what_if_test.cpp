// The what-if scenario and its panel: the snapshots, what "OK, Rechnen" marks
// and values, the restore, the ranges of the fields, and the two information
// panels as drawn.
#include "pricing/what_if_screen.h"

#include <gtest/gtest.h>

#include <QImage>

#include "evaluation/set_result.h"
#include "fund/expiry_cycle_screen.h"
#include "pricing/warrants.h"
#include "pricing/what_if_scenario.h"
#include "test_support.h"
#include "ui/date_entry_screen.h"
#include "ui/steppers.h"

namespace {

// Every test starts from warrants already valued with the real inputs: a call and a European put
// on the lead value, and a call on Ref1. Tests copy that state and compare it with what a scenario
// leaves behind.
class WhatIf : public ::testing::Test {
protected:
    void SetUp() override {
        start_screen_test();
        open_test_fund(Market::germany, false);
        // These states are global and outlive a test. Without the resets, a scenario left running
        // by one test would keep its old base in the next.
        reset_warrant_state();
        reset_what_if_state();
        reset_run_state();
        FundRecord& f = fund();
        f.slot_price[0] = 2000;
        f.slot_price[1] = 200;
        f.market_rate = 50;
        f.call_opn = 18;
        f.put_opn = 21;
        // The date and the calendar's day number must name the same day. The warrants expire on 20
        // December, 280 days or 40 weeks later.
        current_date() = CurrentDate{.day = 15, .month = 3, .year = 2027};
        expiry_calendar().day_number = warrant_day_number(15, 3);
        put_warrant(2, WarrantKind::call, 2000, 25.0);
        put_warrant(3, WarrantKind::european_put, 1900, 8.0);
        // With the lead value at 2000, a Ref1 price of 40 gives a price factor of 2000 / 40 = 50,
        // which the panel shows as a ratio of 100 / 50 = 2.00 %.
        f.slot_price[ref1_slot] = 40;
        f.slot_active[ref1_slot] = 1;
        f.security_name[ref1_slot] = "REF-EINS";
        put_warrant(6, WarrantKind::call, 40, 0.9);
        apply_preferences();
        mark_complete_warrants();
        // Marks every slot, Ref1 and Ref2 included, so that the valuation below fills all the
        // grids the tests later compare with. The preferences and the completeness check have to
        // come before it.
        for (int slot = 2; slot <= last_slot; ++slot) warrant_state().revalue[slot] = 1;
        value_warrants();
    }
    static void put_warrant(int slot, WarrantKind kind, double strike, double price) {
        FundRecord& f = fund();
        f.slot_active[slot] = 1;
        f.slot_price[slot] = price;
        f.warrant_kind[slot] = kind;
        f.warrant_strike[slot] = strike;
        f.warrant_ratio[slot] = 0.1;
        f.warrant_expiry_day[slot] = 20;
        f.warrant_expiry_month[slot] = 12;
        f.warrant_expiry_year[slot] = 2027;
    }
    // Compares exactly, with no tolerance: a slot that was left alone keeps the very same target
    // value and grid, and a restored one has to reach them again.
    static bool same_values(const WarrantState& a, const WarrantState& b, int slot) {
        return a.target_value[slot] == b.target_value[slot] && a.grid_value[slot] == b.grid_value[slot];
    }
};

TEST(WhatIfInputs, PriceRatiosCompareAsShownWithTwoDecimals) {
    WhatIfInputs a, b;
    a.price_factor[ref1_slot] = 100.0 / 2.5;
    // Stands for the rounding noise that stepping a ratio up and down can leave. Both ratios read
    // 2.50 and must count as equal, while 2.51 below must not.
    b.price_factor[ref1_slot] = 100.0 / (2.5 + 0.01 - 0.01 + 1e-9);
    EXPECT_TRUE(same_what_if_inputs(a, b));
    b.price_factor[ref1_slot] = 100.0 / 2.51;
    EXPECT_FALSE(same_what_if_inputs(a, b));
    // A factor of 0 must give a ratio of 0, not a division by zero.
    EXPECT_EQ(price_ratio_of(0.0), 0.0);
}

TEST_F(WhatIf, BaseTakesTheStoredPreferencesAndTheRealValuation) {
    FundRecord& f = fund();
    f.preferences[7] = 4;    // expiry shortening
    f.preferences[5] = 30;   // time target
    f.preferences[4] = 1;    // iso-curves gross
    // The live values differ from the stored preferences on purpose, so the checks can tell which
    // of the two each snapshot was taken from.
    f.expiry_shortening = 2;
    f.time_target = 25;
    f.iso_curve_display = 0;
    open_what_if_scenario();
    const WhatIfState& s = what_if_state();
    EXPECT_EQ(s.base.expiry_shortening, 4);
    EXPECT_EQ(s.base.time_target, 30);
    EXPECT_EQ(s.base.iso_curve_display, 1);
    EXPECT_EQ(s.base.market_rate, 50);
    EXPECT_EQ(s.base.warrant_opn[2], warrant_state().warrant_opn[2]);
    EXPECT_DOUBLE_EQ(s.base.price_factor[ref1_slot], 50.0);  // 2000 / 40
    EXPECT_EQ(s.last_applied.expiry_shortening, 2);           // the live values
    EXPECT_EQ(s.base_grid_value[6], warrant_state().grid_value[6]);

    // With what-if mode on, opening again keeps the base.
    warrant_state().what_if_mode = 1;
    // A preference changed while a scenario runs must not reach the base, or a restore would no
    // longer lead back to the inputs the scenario began with.
    f.preferences[7] = 9;
    open_what_if_scenario();
    EXPECT_EQ(what_if_state().base.expiry_shortening, 4);
}

TEST_F(WhatIf, AChangedOpnRevaluesThatWarrantAloneWithTheEnteredOpn) {
    open_what_if_scenario();
    // This has to be a copy. A reference would follow the live state and the comparisons below
    // would always agree.
    const WarrantState before = warrant_state();
    // The edit comes after opening, because opening records the live values as the last applied
    // ones. Made earlier, it would not stand out as a change.
    warrant_state().warrant_opn[2] = before.warrant_opn[2] + 10;
    apply_what_if();
    const WarrantState& w = warrant_state();
    EXPECT_EQ(w.what_if_mode, 1);
    EXPECT_EQ(w.warrant_opn[2], before.warrant_opn[2] + 10);
    // Grid cells are whole numbers, so a single cell may stay the same even though the warrant
    // gained. The sum over all strikes shows the gain, and 64 bits keep it from overflowing.
    int64_t grid_before = 0, grid_after = 0;  // a higher volatility is worth more
    for (int j = 1; j <= fund().strike_count; ++j) {
        grid_before += before.grid_value[2][j];
        grid_after += w.grid_value[2][j];
    }
    EXPECT_GT(grid_after, grid_before);
    EXPECT_TRUE(same_values(w, before, 3));
    EXPECT_TRUE(same_values(w, before, 6));
    EXPECT_EQ(what_if_state().last_applied.warrant_opn[2], before.warrant_opn[2] + 10);
}

TEST_F(WhatIf, AChangedRatioRevaluesTheReferenceGridAndItsWarrant) {
    open_what_if_scenario();
    const WarrantState before = warrant_state();
    warrant_state().price_factor[ref1_slot] = 100.0 / 2.5;  // Ref1 at 2.5 % of the lead value: 50
    apply_what_if();
    const WarrantState& w = warrant_state();
    EXPECT_EQ(w.what_if_mode, 1);
    EXPECT_DOUBLE_EQ(w.price_factor[ref1_slot], 40.0);
    const FundRecord& f = fund();
    // Samples every 37th strike. The reference's grid is the lead value divided by the factor and
    // cut to a whole number, so a lead value of 2000 gives 2000 / 40 = 50.
    for (int j = 1; j <= f.strike_count; j += 37)
        EXPECT_EQ(w.grid_value[ref1_slot][j], int32_t(f.strike_value[j] / 40.0)) << j;
    // Slot 6 is priced on Ref1 and has to follow it. Slot 2 depends on the lead value and must
    // keep its figures.
    EXPECT_FALSE(same_values(w, before, 6));
    EXPECT_TRUE(same_values(w, before, 2));
}

TEST_F(WhatIf, RateOrShorteningRevaluesEveryWarrantAndTheTimeTargetNone) {
    open_what_if_scenario();
    const WarrantState before = warrant_state();
    // The time target is one of the scenario's inputs, so changing it turns what-if mode on, but
    // no warrant's value depends on it.
    fund().time_target = 12;
    apply_what_if();
    EXPECT_EQ(warrant_state().what_if_mode, 1);
    for (int slot : {2, 3, 6}) EXPECT_TRUE(same_values(warrant_state(), before, slot)) << slot;

    // Opening again takes the new time target as already applied, which leaves the rate as the
    // only change. Nothing was revalued so far, so the first copy still serves for comparison.
    open_what_if_scenario();
    fund().market_rate = 80;
    apply_what_if();
    for (int slot : {2, 3, 6}) EXPECT_FALSE(same_values(warrant_state(), before, slot)) << slot;
}

TEST_F(WhatIf, RestoreThenApplyEndsTheScenarioWithTheRealValuesExactly) {
    open_what_if_scenario();
    const WarrantState before = warrant_state();
    const WhatIfInputs real = live_what_if_inputs();
    FundRecord& f = fund();
    // Changes one input of each kind: rate, shortening, an OPN and a reference ratio. The factor
    // 100 / 7 has no exact decimal form, which makes the exact return below a real test.
    f.market_rate = 120;
    f.expiry_shortening = 8;
    warrant_state().warrant_opn[3] = 5;
    warrant_state().price_factor[ref1_slot] = 100.0 / 7.0;
    apply_what_if();
    // Without these two checks the test would also pass if the scenario had never taken effect.
    ASSERT_EQ(warrant_state().what_if_mode, 1);
    ASSERT_FALSE(same_values(warrant_state(), before, 2));

    // The same order as on the panel: open, restore, OK. The restore only puts the inputs back; it
    // is the apply that revalues the warrants and, finding the inputs equal to the base, ends
    // what-if mode.
    open_what_if_scenario();
    restore_what_if_base();
    apply_what_if();
    const WarrantState& w = warrant_state();
    EXPECT_EQ(w.what_if_mode, 0);
    for (int slot = 2; slot <= last_slot; ++slot) EXPECT_TRUE(same_values(w, before, slot)) << slot;
    EXPECT_TRUE(same_what_if_inputs(live_what_if_inputs(), real));
    // same_what_if_inputs compares ratios to two decimals only, so the factor is checked once more
    // for exact equality.
    EXPECT_EQ(w.price_factor[ref1_slot], real.price_factor[ref1_slot]);
    EXPECT_EQ(f.market_rate, 50);
}

TEST_F(WhatIf, AShorteningPastAWarrantsLifeKeepsTheScenariosOpn) {
    open_what_if_scenario();
    // With no life left, no volatility can be worked out from a price, so the entered 33 has to
    // survive the revaluation.
    warrant_state().warrant_opn[2] = 33;
    fund().expiry_shortening = 520;  // ten years: past every expiry
    apply_what_if();
    const WarrantState& w = warrant_state();
    EXPECT_EQ(w.warrant_opn[2], 33);
    // Valued at the intrinsic value: (2000 - 2000) x 0.1 today.
    EXPECT_EQ(w.target_value[2], 0.0);
}

TEST_F(WhatIf, ActualValuesShowTheRealValuesAndLeaveTheScenarioLive) {
    open_what_if_scenario();
    const int32_t real_opn = warrant_state().warrant_opn[2];
    warrant_state().warrant_opn[2] = 77;
    fund().market_rate = 90;
    apply_what_if();
    // Neither the base nor the last applied values hold this 91, so it is lost once the real
    // values have been shown. The rate comes back as 90.
    fund().market_rate = 91;  // edited on the panel, not applied
    {
        // What the panel draws from: the base, with the last applied values back afterwards.
        const RealWhatIfInputs real;
        EXPECT_EQ(warrant_state().warrant_opn[2], real_opn);
        EXPECT_EQ(fund().market_rate, 50);
    }
    // The object put the base into the live state when it was created, and its destructor at the
    // brace above put the last applied values back.
    EXPECT_EQ(warrant_state().warrant_opn[2], 77);
    actual_values_panel();
    EXPECT_EQ(warrant_state().warrant_opn[2], 77);
    EXPECT_EQ(fund().market_rate, 90);
}

// The panel driven by clicks. Field tops: OPN of slot 2 at 103, slot 3 at
// 153, slot 4 at 203 (not in use), Ref1's ratio at 245, slot 6 at 280.
TEST_F(WhatIf, PanelClicksStepTheFieldsAndOkApplies) {
    FundRecord& f = fund();
    const int32_t opn2 = warrant_state().warrant_opn[2];
    const int32_t opn3 = warrant_state().warrant_opn[3];
    // Shows how a value outside the range behaves: a step further away leaves it at 5, a step
    // towards the range brings it to the limit 10, and there it is held.
    f.market_rate = 5;  // below the panel's range 10..400
    // A plain click steps up and a right click steps down. The picture has to be taken before the
    // click on OK, which closes the panel.
    load_script(
        "click 380 113\n"          // OPN 2 + 1
        "click 380 113\n"          // OPN 2 + 1
        "click 380 163 right\n"    // OPN 3 - 1
        "click 380 213\n"          // slot 4 not in use: nothing
        "click 370 255\n"          // Ref1 ratio + 1: 2.00 -> 3.00
        "click 400 255 right\n"    // Ref1 ratio - 0.01: 2.99
        + click_line(what_if_shortening_field)                // shortening + 1
        + click_line(what_if_rate_field, Half::left, "right")  // rate - 10: below the range, stays 5
        + click_line(what_if_rate_field, Half::right)          // rate + 1: into the range, 10
        + click_line(what_if_rate_field, Half::left, "right")  // rate - 10: held at 10
        + click_line(what_if_gross_box)                        // iso gross
        + click_line(what_if_target_field, Half::left)         // time target + 1
        + click_line(what_if_target_field, Half::right)        // time target + 1 (years half)
        + "shot " + test_path("tessaro-what-if.png") + "\n" + click_line(what_if_apply_rect));
    what_if_panel();
    // A click left over would mean that the panel closed before the script reached its end.
    EXPECT_TRUE(script_used_up());
    const WarrantState& w = warrant_state();
    EXPECT_EQ(w.warrant_opn[2], opn2 + 2);
    EXPECT_EQ(w.warrant_opn[3], opn3 - 1);
    // The state stores the factor, not the ratio, so 2.99 has gone through 100 / x twice and may
    // differ in its last bits.
    EXPECT_NEAR(price_ratio_of(w.price_factor[ref1_slot]), 2.99, 1e-9);
    EXPECT_EQ(f.expiry_shortening, 1);
    EXPECT_EQ(f.market_rate, 10);
    EXPECT_EQ(f.iso_curve_display, 1);
    EXPECT_EQ(f.time_target, 2);
    EXPECT_EQ(w.what_if_mode, 1);

    const QImage shot(test_qpath("tessaro-what-if.png"));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixelColor(22, 300), QColor(0, 0, 128));     // the dark blue box
    EXPECT_EQ(shot.pixelColor(360, 30), QColor(190, 190, 190)); // the settings area
    EXPECT_EQ(shot.pixelColor(500, 220), QColor(0, 0, 0));      // gross chosen: black
    EXPECT_EQ(shot.pixelColor(590, 220), QColor(255, 255, 255));
}

TEST_F(WhatIf, RestoreButtonBringsBackTheBaseAndOkEndsWhatIfMode) {
    // The test does not open a scenario itself; the panel does that, and takes the values copied
    // here as its base.
    const WarrantState before = warrant_state();
    load_script(
        "click 380 113\n"          // OPN 2 + 1
        + click_line(what_if_shortening_field) + click_line(what_if_restore_rect) + click_line(what_if_apply_rect));
    what_if_panel();
    EXPECT_TRUE(script_used_up());
    EXPECT_EQ(warrant_state().what_if_mode, 0);
    EXPECT_EQ(warrant_state().warrant_opn[2], before.warrant_opn[2]);
    EXPECT_EQ(fund().expiry_shortening, 0);
}

TEST_F(WhatIf, TargetPanelShowsTheEditedTrialsOwnFigures) {
    FundRecord& f = fund();
    f.yield_rate = 40;
    f.surplus_yield = 20;
    // Selects the set whose figures the panel shows. They are written in directly, without an
    // evaluation, so each expected line can be traced to one number here.
    run_state().edited_trial = 2;
    SetResult& s = set_result(2);
    s.trial_cash = 1500;
    s.figures.horizon = 13.5;
    s.figures.total_exposure = 1234560;
    s.figures.fund_value = 100000;
    s.figures.present_value = 101000;
    s.figures.annual_debit_interest = -2000;
    s.figures.annual_credit_interest = 1000;
    s.figures.annual_target_yield = 6000;  // 100000 x (20 + 40) / 1000
    s.figures.weekly_target = 99;
    s.figures.annual_dividends = 300;
    // Makes the dividends count in the yield still required, where they are taken off below.
    fund().include_dividends = 1;
    set_result(1).figures.horizon = 77.0;  // another set's figures are not shown
    const std::array<std::string, target_panel_lines> v = target_panel_values(2);
    EXPECT_EQ(v[0], format_number_fitted(13.5, 10, 1));
    EXPECT_EQ(v[1], format_amount(1234560, 10));
    EXPECT_EQ(v[3], format_amount(1500, 10));
    EXPECT_EQ(v[4], format_amount(-2000, 10));
    EXPECT_EQ(v[7], format_amount(101000, 10));
    EXPECT_EQ(v[8], format_number_fitted(6.0, 10, 1));        // (20 + 40) / 10 %
    EXPECT_EQ(v[9], format_amount(6000, 10));
    // Debit interest is stored as a negative number, so taking it off raises the amount: 6000 +
    // 2000 - 1000 - 300 = 6700.
    EXPECT_EQ(v[10], format_amount(6000 + 2000 - 1000 - 300, 10));  // less interest and dividends
    EXPECT_EQ(v[11], format_amount(99, 10));
    EXPECT_EQ(v[12], format_number_fitted(5.0, 10, 1));
    // Clears the drawing area so that nothing drawn earlier shows in the saved picture. The
    // picture's content is not compared, only that it can be written.
    platform::fill_rect(0, 0, 639, 474, platform::Color{255, 255, 255});
    target_panel();
    ASSERT_TRUE(platform::save_area_png(test_path("tessaro-target-panel.png")));
}

}  // namespace

namespace {

// The two information panels in the frames that the main screen draws for
// "Info 1" (20, 20)-(350, 432) and "Info 2" (20, 204)-(330, 432): white,
// framed in grey with a pen of 8 along the edge.
TEST_F(WhatIf, InformationPanelsFitTheirFrames) {
    set_result(1).figures.present_value = 250000;
    run_state().edited_trial = 1;
    fund().warrant_strike[3] = 9999.9;  // the widest strike and ratio the warrant screen allows
    fund().warrant_ratio[3] = 9999.99;
    // The background differs from both the grey frame and the white panel, so the three can be
    // told apart in the picture.
    platform::fill_rect(0, 0, 639, 474, platform::Color{0, 120, 150});
    platform::set_pen(platform::Color{130, 130, 130}, 8);
    platform::set_brush_solid(platform::Color{255, 255, 255});
    platform::draw_rect(16, 16, 354, 436);
    actual_values_panel();
    ASSERT_TRUE(platform::save_area_png(test_path("tessaro-info-1.png")));
    platform::fill_rect(0, 0, 639, 474, platform::Color{0, 120, 150});
    // Sets no pen or brush of its own and so counts on actual_values_panel leaving both as they
    // were set for the first frame.
    platform::draw_rect(16, 200, 334, 436);
    target_panel();
    ASSERT_TRUE(platform::save_area_png(test_path("tessaro-info-2.png")));
    // Pen and brush are shared drawing state, so the wide grey pen is not left behind for whatever
    // draws next.
    platform::set_brush_hollow();
    platform::set_pen(platform::Color{0, 0, 0});
    // Nothing is written over the frames or beyond them.
    const QImage one(test_qpath("tessaro-info-1.png")), two(test_qpath("tessaro-info-2.png"));
    const QColor grey(130, 130, 130);
    // The frame lies inside its rectangle: from 16 with a pen of 8 it covers columns 16 to 23, and
    // on the right it begins at 347. These are the innermost grey columns, the first to be
    // overwritten by text that is too wide.
    for (int y = 24; y < 429; y += 2) {
        EXPECT_EQ(one.pixelColor(23, y), grey) << y;
        EXPECT_EQ(one.pixelColor(347, y), grey) << y;
    }
    // This frame starts at y 200, so its top edge covers rows 200 to 207, and 207 is the row next
    // to the panel's first line.
    for (int x = 24; x < 327; x += 2) EXPECT_EQ(two.pixelColor(x, 207), grey) << x;
    for (int y = 208; y < 429; y += 2) {
        EXPECT_EQ(two.pixelColor(23, y), grey) << y;
        EXPECT_EQ(two.pixelColor(327, y), grey) << y;
    }
}

}  // namespace
