// The warrant screen: wrapping and held fields, and the completeness rule
// applied when the screen is left.
#include "pricing/warrant_screen.h"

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

// The one slot that the stepping tests work on. Its strike and ratio must start at 0 in a fresh
// fund, which the drift test relies on.
constexpr int slot = 3;

// Gives each caller a fresh screen and fund, so nothing stepped in one case reaches the next. Take
// the reference from fund() after this call, as the callers do.
void make_fund() {
    start_screen_test();
    open_test_fund(Market::germany, false);
    FundRecord& f = fund();
    f.slot_price[0] = 1612.0;
}

// A complete call warrant in `s`: 20 June 1995, strike 1700, ratio 0.01.
void make_complete(int s) {
    // Sets only what a user would enter. slot_active and security_name are left alone, so what a
    // test reads there afterwards was put there by leaving the screen.
    FundRecord& f = fund();
    f.warrant_expiry_day[s] = 20;
    f.warrant_expiry_month[s] = 6;
    f.warrant_expiry_year[s] = 1995;
    f.warrant_strike[s] = 1700.0;
    f.warrant_ratio[s] = 0.01;
    f.warrant_kind[s] = WarrantKind::call;
}

// The script must end with the click that leaves the screen, as both callers' scripts do with 450,
// 412. A failed ASSERT_TRUE returns from this helper only, so the calling test still runs its own
// checks.
void run_screen(const std::string& clicks) {
    std::string error;
    ASSERT_TRUE(platform::script_load(clicks, error)) << error;
    warrant_screen();
}

TEST(WarrantScreen, FieldsWrapOrAreHeldAtTheirLimits) {
    struct Case {
        const char* what;
        WarrantField field;
        double from;
        int direction;
        // Counts for the whole strike and ratio fields only. The tenth and hundredth fields, the
        // date and the kind move by their own unit: ratio_tenth with a step of 100 goes from 1 to
        // 1.1.
        int32_t step;
        double to;
    };
    const Case cases[] = {
        {"day 31 up: 1", WarrantField::day, 31, +1, 1, 1},
        {"day 1 down: 31", WarrantField::day, 1, -1, 1, 31},
        {"day 0 (new warrant) up: 1", WarrantField::day, 0, +1, 1, 1},
        {"day 0 (new warrant) down: stays, not round to 31", WarrantField::day, 0, -1, 1, 0},
        {"day 15 down", WarrantField::day, 15, -1, 1, 14},
        {"month 0 (new warrant) down: stays", WarrantField::month, 0, -1, 1, 0},
        {"month 0 (new warrant) up: 1", WarrantField::month, 0, +1, 1, 1},
        {"month 1 down: 12", WarrantField::month, 1, -1, 1, 12},
        {"month 12 up: 1", WarrantField::month, 12, +1, 1, 1},
        {"year 2050 up: held", WarrantField::year, 2050, +1, 1, 2050},
        {"year 1990 down: held", WarrantField::year, 1990, -1, 1, 1990},
        {"year 0 (new warrant) up: 1990", WarrantField::year, 0, +1, 1, 1990},
        {"year 0 (new warrant) down: stays", WarrantField::year, 0, -1, 1, 0},
        {"year 2060 from a file up: stays", WarrantField::year, 2060, +1, 1, 2060},
        {"year 2060 from a file down: 2050", WarrantField::year, 2060, -1, 1, 2050},
        {"year ignores the step size", WarrantField::year, 1995, +1, 100, 1996},
        {"kind 3 up: 0, no warrant", WarrantField::kind, 3, +1, 1, 0},
        {"kind 0 down: 3", WarrantField::kind, 0, -1, 1, 3},
        {"strike 0.05 minus 0.1: 0", WarrantField::strike_tenth, 0.05, -1, 1, 0},
        {"strike by the step size", WarrantField::strike, 1700, +1, 50, 1750},
        {"strike 9990 plus 100: 9999", WarrantField::strike, 9990, +1, 100, 9999},
        {"strike below 0: 0", WarrantField::strike, 20, -1, 50, 0},
        {"ratio 9998.5 plus 100: 9999", WarrantField::ratio, 9998.5, +1, 100, 9999},
        {"ratio tenth", WarrantField::ratio_tenth, 1, +1, 100, 1.1},
        {"ratio hundredth", WarrantField::ratio_hundredth, 0.1, -1, 100, 0.09},
        {"ratio 0.005 minus a hundredth: 0", WarrantField::ratio_hundredth, 0.005, -1, 1, 0},
    };
    for (const Case& c : cases) {
        make_fund();
        FundRecord& f = fund();
        // The start value goes into every field, so a case needs no setter of its own. The integer
        // fields lose the fraction (9998.5 becomes 9998), which does not matter because only the
        // field under test is read back.
        f.warrant_expiry_day[slot] = static_cast<int16_t>(c.from);
        f.warrant_expiry_month[slot] = static_cast<int16_t>(c.from);
        f.warrant_expiry_year[slot] = static_cast<int16_t>(c.from);
        f.warrant_strike[slot] = c.from;
        f.warrant_ratio[slot] = c.from;
        f.warrant_kind[slot] = static_cast<WarrantKind>(c.from);
        // step_warrant_field takes direction and step size from this shared state, not as
        // arguments, so both have to be set before the call.
        shell().step_direction = c.direction;
        step_selector().step_size = c.step;
        step_warrant_field(slot, c.field);
        double value = 0;
        // Several screen fields share one stored value: a step on the tenths of the strike is read
        // back from the same warrant_strike as a step on the whole strike.
        switch (c.field) {
        case WarrantField::day: value = f.warrant_expiry_day[slot]; break;
        case WarrantField::month: value = f.warrant_expiry_month[slot]; break;
        case WarrantField::year: value = f.warrant_expiry_year[slot]; break;
        case WarrantField::strike:
        case WarrantField::strike_tenth: value = f.warrant_strike[slot]; break;
        case WarrantField::ratio:
        case WarrantField::ratio_tenth:
        case WarrantField::ratio_hundredth: value = f.warrant_ratio[slot]; break;
        case WarrantField::kind: value = static_cast<int>(f.warrant_kind[slot]); break;
        }
        // Allows for the last bits of a double, which a result such as 0.1 - 0.01 needs. The drift
        // test below compares exactly instead.
        EXPECT_DOUBLE_EQ(value, c.to) << c.what;
    }
}

// Adding 0.1 three times in plain doubles and taking it off three times leaves about 2.8e-17, not
// 0. A strike like that would no longer count as missing, so the steps have to land on clean
// decimals.
TEST(WarrantScreen, TenthStepsAddUpWithoutDrift) {
    make_fund();
    FundRecord& f = fund();
    shell().step_direction = +1;
    for (int i = 0; i < 3; ++i) step_warrant_field(slot, WarrantField::strike_tenth);
    shell().step_direction = -1;
    for (int i = 0; i < 3; ++i) step_warrant_field(slot, WarrantField::strike_tenth);
    EXPECT_EQ(f.warrant_strike[slot], 0.0);  // exactly: the warrant is incomplete again
    shell().step_direction = +1;
    for (int i = 0; i < 10; ++i) step_warrant_field(slot, WarrantField::ratio_hundredth);
    // Ten plain additions of 0.01 end just below 0.1, so this exact comparison fails unless each
    // step is rounded.
    EXPECT_EQ(f.warrant_ratio[slot], 0.1);
}

TEST(WarrantScreen, KindTexts) {
    // The trailing blanks are part of the text, and a trimmed string fails here.
    EXPECT_EQ(warrant_kind_text(WarrantKind::none), "               ");
    EXPECT_EQ(warrant_kind_text(WarrantKind::american_put), "Put amer ");
    EXPECT_EQ(warrant_kind_text(WarrantKind::call), "Call a/e   ");
    EXPECT_EQ(warrant_kind_text(WarrantKind::european_put), "Put euro ");
}

TEST(WarrantScreen, LeavingAppliesTheCompletenessRule) {
    make_fund();
    FundRecord& f = fund();
    // Every slot starts complete and then 3, 4 and 6 lose one thing each, so a slot that ends up
    // inactive has a single cause.
    for (int s : warrant_slot_numbers) make_complete(s);
    f.warrant_kind[3] = WarrantKind::none;     // no kind
    f.warrant_ratio[4] = 0.0;                    // no ratio
    // Slot 6's own entries stay complete. It is the missing price of its reference that rules it
    // out, while slot 8 passes because Ref2 has one.
    f.slot_price[ref1_slot] = 0.0;               // slot 6: Ref1 has no price
    f.slot_price[ref2_slot] = 48.5;
    f.warrant_kind[8] = WarrantKind::european_put;
    f.warrant_expiry_year[8] = 2001;
    // The script holds nothing but the leaving click, so the rule works on the stored fields even
    // when nothing was edited.
    run_screen("click 450 412\n");
    struct Expect {
        int slot;
        uint8_t active;
        const char* label;
    };
    // A label is Ca or Pu with the last two digits of the expiry year, so 2001 gives 01 with its
    // zero. An incomplete warrant gets a blank label.
    const Expect expected[] = {
        {2, 1, "Ca95"}, {3, 0, "        "}, {4, 0, "        "}, {6, 0, "        "}, {8, 1, "Pu01"},
    };
    for (const Expect& e : expected) {
        EXPECT_EQ(f.slot_active[e.slot], e.active) << "slot " << e.slot;
        EXPECT_EQ(f.security_name[e.slot], e.label) << "slot " << e.slot;
    }
}

TEST(WarrantScreen, ClicksDescribeAWarrantFromScratch) {
    make_fund();
    FundRecord& f = fund();
    // Slot 4 (row y 192..218): 2 May 1991, strike 10.1, ratio 2.01, European put.
    std::string clicks;
    for (int i = 0; i < 2; ++i) clicks += "click 100 200\n";    // day 0 -> 2
    for (int i = 0; i < 5; ++i) clicks += "click 140 200\n";    // month 0 -> 5
    for (int i = 0; i < 2; ++i) clicks += "click 180 200\n";    // year 0 -> 1990 -> 1991
    // The step must be 10 for the strike and back at 1 before the ratio, or two clicks there would
    // give 20 instead of 2.
    clicks += "click 581 190\n";                                // step 10 (fourth box of the selector at 550, 100)
    clicks += "click 270 200\nclick 310 200\n";                 // strike 10, then 10.1
    clicks += "click 581 124\n";                                // step 1
    for (int i = 0; i < 2; ++i) clicks += "click 370 200\n";    // ratio 2
    clicks += "click 395 200\nclick 395 200 right\n";           // a tenth up and down again
    clicks += "click 410 200\n";                                // ratio 2.01
    clicks += "click 480 200 right\n";                          // kind 0 -> 3
    // If one of these hit a neighbouring field, a value checked below would be off by a step.
    clicks += "click 124 200\nclick 299 200\nclick 445 200\n";  // borders and the gap: nothing
    clicks += "click 100 158\nclick 100 240\n";                 // between the rows: nothing
    clicks += "click 100 285\n";                                // slot 6's band reaches to 288: day 1
    run_screen(clicks + "click 450 412\n");
    EXPECT_EQ(f.warrant_expiry_day[4], 2);
    EXPECT_EQ(f.warrant_expiry_month[4], 5);
    EXPECT_EQ(f.warrant_expiry_year[4], 1991);
    EXPECT_DOUBLE_EQ(f.warrant_strike[4], 10.1);
    EXPECT_DOUBLE_EQ(f.warrant_ratio[4], 2.01);
    EXPECT_EQ(f.warrant_kind[4], WarrantKind::european_put);
    EXPECT_EQ(f.slot_active[4], 1);
    EXPECT_EQ(f.security_name[4], "Pu91");
    EXPECT_EQ(f.warrant_expiry_day[2], 0);  // the other rows are untouched
    EXPECT_EQ(f.warrant_expiry_day[3], 0);
    EXPECT_EQ(f.warrant_expiry_day[6], 1);
    // A day alone does not make a warrant, so slot 6 keeps its entry but stays inactive.
    EXPECT_EQ(f.slot_active[6], 0);
}

}  // namespace
