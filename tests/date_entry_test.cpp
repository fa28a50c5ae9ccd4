// The date and time entry screen, driven by scripted clicks on the program's clock.
#include "fund/fund_date_screen.h"
#include "fund/expiry_calendar.h"
#include "ui/date_entry_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fund/fund_record.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "ui/colors.h"
#include "ui/screen.h"
#include "ui/text_tables.h"
#include "test_support.h"

namespace {

// Click points: the left and right halves of the five field boxes, and the buttons.
constexpr const char* day_plus = "click 50 215\n";
constexpr const char* day_minus = "click 100 215\n";
constexpr const char* month_plus = "click 140 215\n";
constexpr const char* year_plus = "click 230 215\n";
constexpr const char* year_minus = "click 280 215\n";
constexpr const char* hours_plus = "click 400 215\n";
constexpr const char* hours_minus = "click 450 215 right\n";  // the button does not matter
constexpr const char* minutes_plus = "click 490 215\n";
constexpr const char* minutes_minus = "click 540 215\n";
const std::string next_month = click_line(date_entry_next_month_rect);
constexpr const char* nowhere = "click 600 300\n";
const std::string ok = click_line(date_entry_ok_rect);

// Runs the screen from a clock and a last save date through the clicks.
void run_date_entry(const std::string& clock, const std::string& last_save, const std::string& clicks) {
    platform::script_reset();
    fill_text_tables();
    fund().last_save_date = last_save;
    current_date() = CurrentDate{};
    std::string error;
    ASSERT_TRUE(platform::script_load("clock " + clock + "\n" + clicks, error)) << error;
    enter_fund_date();
}

std::string clock_date() { return platform::date_text(platform::now()); }
// Cuts HH:MM:SS down to HH:MM, so seconds that pass while the script runs do not matter.
std::string clock_time() { return platform::time_text(platform::now()).substr(0, 5); }

struct DateCase {
    const char* what;
    std::string clock;      // DD.MM.YYYY HH:MM:SS at the start
    std::string last_save;  // the fund's last save, empty for a new fund
    std::string clicks;     // before "OK und weiter"
    std::string date;       // the date left
};

// A step to a date that does not exist is dropped as a whole, not moved to the nearest valid day:
// 31.03.1995 plus a month stays 31.03.1995 and does not become 30.04.1995. The years 1980 and 2099
// are the ends of the range.
TEST(DateEntryScreen, RefusesDaysThatAreNoCalendarDates) {
    // The case with several clicks depends on their order: 30.01.1996 goes to 29.01, then to
    // 29.02, valid in a leap year, then to 28.02. Without the first click the month step would ask
    // for 30 February and be refused.
    const DateCase cases[] = {
        {"31 January, day plus", "31.01.1995 10:00:00", "", day_plus, "31.01.1995"},
        {"31 January, next month", "31.01.1995 10:00:00", "", next_month, "01.02.1995"},
        {"31 March, month plus: 31 April", "31.03.1995 10:00:00", "", month_plus, "31.03.1995"},
        {"30 January, month plus: 30 February", "30.01.1995 10:00:00", "", month_plus, "30.01.1995"},
        {"28 February 1996, day plus", "28.02.1996 10:00:00", "", day_plus, "29.02.1996"},
        {"28 February 1995, day plus", "28.02.1995 10:00:00", "", day_plus, "28.02.1995"},
        {"29 February 1996, year plus", "29.02.1996 10:00:00", "", year_plus, "29.02.1996"},
        {"1st of a month, day minus: day 0", "01.05.1995 10:00:00", "", day_minus, "01.05.1995"},
        {"December, next month", "15.12.1995 10:00:00", "", next_month, "01.01.1996"},
        {"year 1980, year minus", "10.06.1980 10:00:00", "", year_minus, "10.06.1980"},
        {"year 2099, year plus", "10.06.2099 10:00:00", "", year_plus, "10.06.2099"},
        {"several clicks in a row", "30.01.1996 10:00:00", "", std::string(day_minus) + month_plus + day_minus,
         "28.02.1996"},
        {"a new fund takes any valid date", "10.03.1994 10:00:00", "", day_minus, "09.03.1994"},
    };
    for (const DateCase& c : cases) {
        run_date_entry(c.clock, c.last_save, c.clicks + ok);
        EXPECT_EQ(clock_date(), c.date) << c.what;
        // The screen leaves its result in two places, the platform clock and current_date(), and
        // both must hold the same date.
        const DayMonthYear left = parse_date_text(c.date);
        EXPECT_EQ(current_date().day, left.day) << c.what;
        EXPECT_EQ(current_date().month, left.month) << c.what;
        EXPECT_EQ(current_date().year, left.year) << c.what;
    }
}

// The limit compares whole dates, year first. The saved month counts only within the saved year,
// and the saved day only within the saved month. From 10.02.1995 with a save on 15.03.1994, year
// minus gives 10.02.1994, which is raised to 15.03.1994.
TEST(DateEntryScreen, NeverGoesBeforeTheLastSave) {
    // In the last case month 6 and day 20 are above the saved ones, yet the earlier year decides
    // and the whole saved date is taken, not 20.06.1994.
    const DateCase cases[] = {
        {"clock before the save: replaced on entry", "10.03.1994 10:00:00", "15.03.1994", "", "15.03.1994"},
        {"day minus on the saved date", "10.03.1994 10:00:00", "15.03.1994", day_minus, "15.03.1994"},
        {"year minus raises month and day", "10.02.1995 10:00:00", "15.03.1994", year_minus, "15.03.1994"},
        {"a later year is free", "11.03.1994 10:00:00", "15.03.1993", day_minus, "10.03.1994"},
        {"a later year keeps an earlier month", "11.02.1994 10:00:00", "15.03.1993", day_minus, "10.02.1994"},
        {"a later month keeps an earlier day", "10.04.1994 10:00:00", "15.03.1994", day_minus, "09.04.1994"},
        {"same day is allowed", "15.03.1994 10:00:00", "15.03.1994", "", "15.03.1994"},
        {"next month from the saved date", "10.03.1994 10:00:00", "15.03.1994", next_month, "01.04.1994"},
        {"clock a year before the save", "20.06.1993 10:00:00", "15.03.1994", "", "15.03.1994"},
    };
    for (const DateCase& c : cases) {
        run_date_entry(c.clock, c.last_save, c.clicks + ok);
        EXPECT_EQ(clock_date(), c.date) << c.what;
        EXPECT_EQ(current_date().day, parse_date_text(c.date).day) << c.what;
    }
}

// A clock before the last save is replaced on entry, and the user is told
// so once, with both dates; a date the clicks raise is shown on the screen
// itself and asks nothing.
TEST(DateEntryScreen, SaysWhenItReplacesADateBeforeTheLastSave) {
    const struct {
        const char* what;
        std::string clock, last_save, clicks;
        std::string replaced;  // the date named as replaced; empty: no alert
    } cases[] = {
        {"a day before the save", "10.03.1994 10:00:00", "15.03.1994", "", "10.03.1994"},
        {"a year before the save, then clicks", "20.06.1993 10:00:00", "15.03.1994",
         std::string(day_minus) + year_minus, "20.06.1993"},
        {"the day of the save", "15.03.1994 10:00:00", "15.03.1994", "", ""},
        {"after the save", "16.03.1994 10:00:00", "15.03.1994", "", ""},
        {"day minus raised back to the saved date", "15.03.1994 10:00:00", "15.03.1994", day_minus, ""},
        {"a new fund", "10.03.1994 10:00:00", "", "", ""},
    };
    for (const auto& c : cases) {
        run_date_entry(c.clock, c.last_save, c.clicks + ok);
        std::vector<std::string> alerts;
        for (const std::string& line : platform::script_log())
            if (line.starts_with("ALERT ")) alerts.push_back(line);
        if (c.replaced.empty()) {
            EXPECT_TRUE(alerts.empty()) << c.what << ": " << alerts.front();
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u) << c.what;
        const std::string& a = alerts.front();
        const size_t replaced_at = a.find(c.replaced), saved_at = a.find(c.last_save);
        EXPECT_NE(replaced_at, std::string::npos) << c.what << ": " << a;
        EXPECT_NE(saved_at, std::string::npos) << c.what << ": " << a;
        EXPECT_LT(replaced_at, saved_at) << c.what << ": the replaced date comes first: " << a;
        EXPECT_EQ(clock_date(), c.last_save) << c.what;
    }
}

TEST(DateEntryScreen, HoursAndMinutesWrapWithoutCarry) {
    struct TimeCase {
        std::string clock, clicks, time;
    };
    // A wrap stays within its field: 10:59 plus a minute is 10:00, not 11:00, and 23:30 plus an
    // hour is 00:30 on the same day.
    const TimeCase cases[] = {
        {"10.03.1994 10:59:00", minutes_plus, "10:00"},
        {"10.03.1994 10:00:00", minutes_minus, "10:59"},
        {"10.03.1994 00:30:00", hours_minus, "23:30"},
        {"10.03.1994 23:30:00", hours_plus, "00:30"},
        {"10.03.1994 08:15:00", std::string(hours_plus) + minutes_plus + minutes_plus, "09:17"},
    };
    for (const TimeCase& c : cases) {
        // The empty last save means a new fund, so no earlier date limits the screen here.
        run_date_entry(c.clock, "", c.clicks + ok);
        EXPECT_EQ(clock_time(), c.time) << c.clock;
        EXPECT_EQ(clock_date(), "10.03.1994") << c.clock;  // the date is not touched
    }
}

TEST(DateEntryScreen, AClickOnNoFieldKeepsTheDate) {
    run_date_entry("31.12.1999 23:59:00", "", std::string(nowhere) + nowhere + ok);
    EXPECT_EQ(clock_date(), "31.12.1999");
    EXPECT_EQ(clock_time(), "23:59");
}

// The screen shows the clock after each click, and a redraw request brings
// back the picture as it was last set: drawing the expected text over it
// changes no pixel.
TEST(DateEntryScreen, ShowsTheSetDateAfterARedraw) {
    platform::script_reset();
    fill_text_tables();
    fund().last_save_date.clear();
    std::string error;
    ASSERT_TRUE(platform::script_load(std::string("clock 28.02.1996 10:00:00\n") + day_plus + "redraw\n", error))
        << error;
    EXPECT_THROW(enter_fund_date(), platform::ScriptExhausted);

    platform::select_font(shell().font_normal);
    const int right = 185 + platform::text_width("29.02.1996"), bottom = 139 + platform::text_height();
    const platform::Picture shown = platform::grab(185, 139, right, bottom);
    draw_text_colored(185, 139, "29.02.1996", colors::text, colors::white);
    const platform::Picture expected = platform::grab(185, 139, right, bottom);
    EXPECT_EQ(shown.pixels, expected.pixels);
}

// The clock runs on while the screen waits: a redraw request, and a close
// request answered "Nein", bring the picture back with the time as it is then,
// not as it was at the last click.
TEST(DateEntryScreen, ARestoredPictureShowsTheClockAsItIsNow) {
    struct Case {
        const char* what;
        std::string restore;
    };
    const Case cases[] = {
        {"redraw", "redraw\n"},
        {"close, then Nein", "answer 2\nclose\n"},
    };
    for (const Case& c : cases) {
        platform::script_reset();
        fill_text_tables();
        fund().last_save_date.clear();
        std::string error;
        // 40 ticks of 55 ms: the clock is two seconds on by the request.
        ASSERT_TRUE(platform::script_load(std::string("clock 10.03.1994 10:00:00\n") + nowhere + "wait 40\n" +
                                              c.restore,
                                          error))
            << error;
        EXPECT_THROW(enter_fund_date(), platform::ScriptExhausted) << c.what;

        const std::string time = platform::time_text(platform::now());
        ASSERT_EQ(time, "10:00:02") << c.what;
        platform::select_font(shell().font_normal);
        const int right = 485 + platform::text_width(time), bottom = 139 + platform::text_height();
        const platform::Picture shown = platform::grab(485, 139, right, bottom);
        draw_text_colored(485, 139, time, colors::text, colors::white);
        EXPECT_EQ(shown.pixels, platform::grab(485, 139, right, bottom).pixels) << c.what;
    }
}

TEST(DateEntryText, ParsesSavedDates) {
    struct Case {
        std::string_view text;
        int day, month, year;
    };
    // Just the full DD.MM.YYYY form with leading zeros and dots is read. Anything else, including
    // the empty date of a new fund, gives 0, 0, 0, which cannot be mistaken for a calendar date.
    const Case cases[] = {
        {"15.03.1994", 15, 3, 1994}, {"01.12.2099", 1, 12, 2099}, {"", 0, 0, 0},
        {"1.3.1994", 0, 0, 0},       {"15-03-1994", 0, 0, 0},     {"ab.03.1994", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const DayMonthYear d = parse_date_text(c.text);
        EXPECT_EQ(d.day, c.day) << c.text;
        EXPECT_EQ(d.month, c.month) << c.text;
        EXPECT_EQ(d.year, c.year) << c.text;
    }
}

}  // namespace
