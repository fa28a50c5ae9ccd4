// The expiry calendar (weeks, traded months, times to expiry), the cycle
// months with the default month slot, and the cycle screen driven by clicks.
#include "fund/expiry_cycle_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "fund/fund_record.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "fund/fund_date_screen.h"
#include "ui/date_entry_screen.h"

namespace {

const ExpiryCalendar& calendar_on(int day, int month, Market market) {
    fund().market_code = market;
    current_date() = CurrentDate{static_cast<int16_t>(day), static_cast<int16_t>(month), 1995};
    compute_expiry_times();
    return expiry_calendar();
}

// Months 1..12 as a text of 0 and 1, January first.
std::string traded_months(const ExpiryCalendar& cal) {
    std::string s;
    for (int m = 1; m <= 12; ++m) s += cal.month_traded[m] ? '1' : '0';
    return s;
}

constexpr double tolerance = 1e-12;

// Expected times in years, month by month (index 0 unused).
using MonthTimes = std::array<double, month_columns>;
void expect_times(const ExpiryCalendar& cal, const MonthTimes& expected, const char* what) {
    for (int m = 1; m <= 12; ++m) EXPECT_NEAR(cal.month_time[m], expected[m], tolerance) << what << ", month " << m;
}
constexpr double w(int weeks) { return weeks / 52.0; }
constexpr double none = 0.001;

TEST(ExpiryTimes, FifteenthOfMarch) {
    // Week trunc(2 x 4.345 + 15 / 7) = trunc(10.83) = 10; day number
    // 2 x 30.43 + 15 = 75.86. Market 1 trades ten months from March: March to
    // December; January and February are not traded. Each traded month has
    // its expiry week less 10 weeks left: March 11 - 10 = 1, June 24 - 10 =
    // 14, December 50 - 10 = 40.
    const ExpiryCalendar& cal = calendar_on(15, 3, Market::usa);
    EXPECT_EQ(cal.current_week, 10);
    EXPECT_NEAR(cal.day_number, 75.86, 1e-9);
    EXPECT_EQ(traded_months(cal), "001111111111");
    expect_times(cal, {0, none, none, w(1), w(5), w(10), w(14), w(18), w(23), w(27), w(31), w(35), w(40)},
                 "15 March");
    EXPECT_NEAR(cal.month_time[3], 0.0192, 5e-5);
    EXPECT_NEAR(cal.month_time[6], 0.2692, 5e-5);
}

TEST(ExpiryTimes, FifteenthOfApril) {
    // Week trunc(3 x 4.345 + 15 / 7) = trunc(15.18) = 15, April's own expiry
    // week: April is at 0 weeks, the day 15 is above 10 and not above 21, so
    // 0.01. The ten months from April wrap into January of the next year,
    // whose week 3 has passed: 3 - 15 + 52 = 40 weeks. February and March are
    // not traded.
    const ExpiryCalendar& cal = calendar_on(15, 4, Market::usa);
    EXPECT_EQ(cal.current_week, 15);
    EXPECT_EQ(traded_months(cal), "100111111111");
    expect_times(cal, {0, w(40), none, none, 0.01, w(5), w(9), w(13), w(18), w(22), w(26), w(30), w(35)},
                 "15 April");
    EXPECT_NEAR(cal.month_time[1], 0.7692, 5e-5);
}

TEST(ExpiryTimes, TwentyFifthOfMay) {
    // Week trunc(4 x 4.345 + 25 / 7) = trunc(20.95) = 20 = May's expiry week;
    // the day 25 is above 21, so May gets 0.001. Under market 1 the window
    // May..February holds January 3 - 20 + 52 = 35 and February 7 - 20 + 52 =
    // 39 weeks; under market 4 it is May..November only.
    const ExpiryCalendar& usa = calendar_on(25, 5, Market::usa);
    EXPECT_EQ(usa.current_week, 20);
    EXPECT_EQ(traded_months(usa), "110011111111");
    expect_times(usa, {0, w(35), w(39), none, none, none, w(4), w(8), w(13), w(17), w(21), w(25), w(30)},
                 "25 May, market 1");

    const ExpiryCalendar& france = calendar_on(25, 5, Market::france);
    EXPECT_EQ(traded_months(france), "000011111110");
    expect_times(france, {0, none, none, none, none, none, w(4), w(8), w(13), w(17), w(21), w(25), none},
                 "25 May, market 4");
}

TEST(ExpiryTimes, FifthOfJanuary) {
    // Week trunc(5 / 7) = 0, day number 5. Market 1 trades January to
    // October (3 and 41 weeks left), market 4 January to July (28 weeks).
    const ExpiryCalendar& usa = calendar_on(5, 1, Market::usa);
    EXPECT_EQ(usa.current_week, 0);
    EXPECT_NEAR(usa.day_number, 5.0, 1e-12);
    EXPECT_EQ(traded_months(usa), "111111111100");
    expect_times(usa, {0, w(3), w(7), w(11), w(15), w(20), w(24), w(28), w(33), w(37), w(41), none, none},
                 "5 January, market 1");

    const ExpiryCalendar& france = calendar_on(5, 1, Market::france);
    EXPECT_EQ(traded_months(france), "111111100000");
    EXPECT_NEAR(france.month_time[7], w(28), tolerance);
    EXPECT_NEAR(france.month_time[8], none, tolerance);
}

TEST(ExpiryTimes, EveryMarketTradesItsWindow) {
    // Ten months from the current month for markets 1, 2, 3 and 6, seven for
    // 4 and 5, wrapping into the next year.
    struct Case {
        Market market;
        int month;
        const char* traded;
    };
    const Case cases[] = {
        {Market::usa, 8, "111110011111"},           {Market::germany, 8, "111110011111"},
        {Market::great_britain, 8, "111110011111"}, {Market::netherlands, 8, "111110011111"},
        {Market::france, 8, "110000011111"},        {Market::switzerland, 8, "110000011111"},
        {Market::germany, 2, "011111111110"},       {Market::switzerland, 6, "000001111111"},
        {Market::great_britain, 12, "111111111001"}, {Market::switzerland, 12, "111111000001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(traded_months(calendar_on(10, c.month, c.market)), c.traded)
            << "market " << int(c.market) << ", month " << c.month;
    }
}

TEST(ExpiryTimes, StayWithinOneYearAndAboveTheFloorOnEveryDay) {
    // Whatever the date, no month is left with less than 0.001 years or more
    // than a year, and a new calculation forgets the last one.
    for (Market market : {Market::usa, Market::switzerland}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const ExpiryCalendar& cal = calendar_on(day, month, market);
                for (int m = 1; m <= 12; ++m) {
                    EXPECT_GE(cal.month_time[m], min_time_to_expiry) << day << "." << month << " month " << m;
                    EXPECT_LE(cal.month_time[m], 1.0) << day << "." << month << " month " << m;
                    if (!cal.month_traded[m]) {
                        EXPECT_EQ(cal.month_time[m], min_time_to_expiry);
                    }
                }
            }
        }
    }
}

TEST(ExpiryTimes, CurrentMonthAfterItsExpiryWeek) {
    // 21 and 22 March: week trunc(8.69 + 3) = 11 and trunc(8.69 + 3.14) = 11,
    // March's expiry week. Day 21 is not above 21 (0.01), day 22 is (0.001).
    // 22 May: week trunc(17.38 + 3.14) = 20, May's expiry week; 0.001.
    EXPECT_NEAR(calendar_on(21, 3, Market::usa).month_time[3], 0.01, tolerance);
    EXPECT_NEAR(calendar_on(22, 3, Market::usa).month_time[3], none, tolerance);
    EXPECT_NEAR(calendar_on(22, 5, Market::germany).month_time[5], none, tolerance);
    // 10 March: week trunc(8.69 + 1.43) = 10, a week before the expiry.
    EXPECT_NEAR(calendar_on(10, 3, Market::usa).month_time[3], w(1), tolerance);
}

TEST(ExpiryTimes, FollowTheDateLeftByTheDateEntry) {
    // The date screen opens on 14 April and "Tag" plus moves it to 15 April
    // before "OK und weiter": week 15, April at its expiry week, so 0.01.
    platform::script_reset();
    fill_text_tables();
    fund().last_save_date.clear();
    fund().market_code = Market::usa;
    expiry_calendar() = ExpiryCalendar{};
    std::string error;
    ASSERT_TRUE(platform::script_load("clock 14.04.1995 10:00:00\nclick 50 215\nclick 320 372\n", error)) << error;
    enter_fund_date();
    const ExpiryCalendar& cal = expiry_calendar();
    EXPECT_EQ(cal.current_week, 15);
    EXPECT_NEAR(cal.day_number, 3 * 30.43 + 15, 1e-9);
    EXPECT_NEAR(cal.month_time[4], 0.01, tolerance);
    EXPECT_NEAR(cal.month_time[1], w(40), tolerance);
}

// ---------------------------------------------------------------------------

std::string cycle_slots(const ExpiryCalendar& cal) {
    std::string s;
    for (int slot = 1; slot <= last_month_slot; ++slot) s += cal.cycle_month[slot] ? '1' : '0';
    return s;
}

TEST(CycleMonths, FlagEveryThirdSlot) {
    struct Case {
        uint8_t cycle;
        const char* slots;  // slots 1..21
    };
    const Case cases[] = {
        {cycle_jan_apr_jul_oct, "100100100100100100100"},
        {cycle_feb_may_aug_nov, "010010010010010010010"},
        {cycle_mar_jun_sep_dec, "001001001001001001001"},
        {cycle_none, "001001001001001001001"},  // not yet confirmed: as cycle 3
    };
    for (const Case& c : cases) {
        fund().expiry_cycle = c.cycle;
        current_date().month = 4;
        mark_cycle_months();
        EXPECT_EQ(cycle_slots(expiry_calendar()), c.slots) << "cycle " << int(c.cycle);
    }
}

TEST(CycleMonths, DefaultSlotIsTheFirstCycleMonthFromFourOrThreeMonthsAhead) {
    struct Case {
        uint8_t cycle;
        int month;
        Market market;
        int slot;
    };
    const Case cases[] = {
        {cycle_jan_apr_jul_oct, 4, Market::usa, 10},             // 8, 9 are not cycle months: October
        {cycle_mar_jun_sep_dec, 4, Market::usa, 9},              // 8 moves once
        {cycle_feb_may_aug_nov, 4, Market::usa, 8},              // 8 is a cycle month
        {cycle_jan_apr_jul_oct, 4, Market::france, 7},           // three ahead: July
        {cycle_none, 12, Market::switzerland, 15},               // 15 is next March
        {cycle_jan_apr_jul_oct, 11, Market::germany, 16},        // 15 moves to next April
        {cycle_mar_jun_sep_dec, 12, Market::great_britain, 18},  // 16, 17 move to next June
        {cycle_feb_may_aug_nov, 9, Market::netherlands, 14},     // 12, 13 move to next February
    };
    for (const Case& c : cases) {
        fund().expiry_cycle = c.cycle;
        fund().market_code = c.market;
        current_date().month = static_cast<int16_t>(c.month);
        mark_cycle_months();
        EXPECT_EQ(expiry_calendar().default_month_slot, c.slot)
            << "cycle " << int(c.cycle) << ", month " << c.month << ", market " << int(c.market);
    }
}

// ---------------------------------------------------------------------------
// The cycle screen

constexpr const char* ok = "click 460 387\n";

void run_cycle_screen(uint8_t cycle, const std::string& clicks) {
    platform::script_reset();
    fill_text_tables();
    fund().expiry_cycle = cycle;
    fund().market_code = Market::usa;
    current_date().month = 4;
    expiry_calendar() = ExpiryCalendar{};
    std::string error;
    ASSERT_TRUE(platform::script_load(clicks, error)) << error;
    choose_expiry_cycle();
}

// Whether the choice box at top shows chosen: black inside, a yellow label.
bool box_shown_chosen(int top) {
    if (platform::get_pixel(222, top + 2) != colors::black) return false;
    for (int y = top + 1; y < top + 20; ++y)
        for (int x = 255; x < 420; ++x)
            if (platform::get_pixel(x, y) == colors::yellow) return true;
    return false;
}

TEST(CycleScreen, ChoosesByClickAndMarksTheMonthsOnOk) {
    struct Case {
        const char* what;
        uint8_t cycle;       // the fund's cycle before the screen
        std::string clicks;  // before "OK und weiter"
        uint8_t chosen;
    };
    const Case cases[] = {
        {"no cycle yet shows cycle 1", cycle_none, "", cycle_jan_apr_jul_oct},
        {"second box", cycle_jan_apr_jul_oct, "click 300 170\n", cycle_feb_may_aug_nov},
        {"the right button chooses too", cycle_jan_apr_jul_oct, "click 300 200 right\n", cycle_mar_jun_sep_dec},
        {"back to the first", cycle_mar_jun_sep_dec, "click 300 170\nclick 230 140\n", cycle_jan_apr_jul_oct},
        {"the right end of a box does not choose", cycle_jan_apr_jul_oct, "click 420 170\n", cycle_jan_apr_jul_oct},
        {"nor its frame line", cycle_jan_apr_jul_oct, "click 300 160\nclick 220 200\n", cycle_jan_apr_jul_oct},
        {"nor the panel between boxes", cycle_jan_apr_jul_oct, "click 300 155\n", cycle_jan_apr_jul_oct},
    };
    for (const Case& c : cases) {
        run_cycle_screen(c.cycle, c.clicks + ok);
        EXPECT_EQ(fund().expiry_cycle, c.chosen) << c.what;
        EXPECT_EQ(platform::get_pixel(355, 380), colors::red) << c.what << ": left by \"OK und weiter\"";
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(box_shown_chosen(130 + 30 * k), k + 1 == c.chosen) << c.what << ", box " << k + 1;
        // "OK und weiter" marked the months of the chosen cycle.
        EXPECT_EQ(expiry_calendar().cycle_month[c.chosen], 1) << c.what;
        EXPECT_EQ(expiry_calendar().cycle_month[c.chosen % 3 + 1], 0) << c.what;
        EXPECT_TRUE(in_cycle(c.chosen, expiry_calendar().default_month_slot)) << c.what;
        EXPECT_EQ(shell().step_outcome, StepOutcome::go_on) << c.what;
    }
}

TEST(CycleScreen, OnlyOkLeavesAndARedrawShowsTheNewChoice) {
    // A redraw request after a choice puts back the picture with that choice.
    run_cycle_screen(cycle_jan_apr_jul_oct, "click 300 200\nredraw\nclick 100 300\nclick 600 387\n" + std::string(ok));
    EXPECT_EQ(fund().expiry_cycle, cycle_mar_jun_sep_dec);
    EXPECT_TRUE(box_shown_chosen(190));
    EXPECT_FALSE(box_shown_chosen(130));
    EXPECT_EQ(expiry_calendar().default_month_slot, 9);  // April + 4 = 8, moved to September
}

}  // namespace
