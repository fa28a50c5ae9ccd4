// Calendar dates of the program's clock: which days it accepts and how a
// date text DD.MM.YYYY reads as day, month and year.
#pragma once

#include <string_view>

// The years the clock accepts.
constexpr int first_clock_year = 1980;
constexpr int last_clock_year = 2099;

constexpr bool leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Whether the clock takes this date: a real calendar day in 1980 to 2099.
constexpr bool valid_clock_date(int day, int month, int year) {
    if (year < first_clock_year || year > last_clock_year || month < 1 || month > 12 || day < 1) return false;
    constexpr int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int length = month == 2 && leap_year(year) ? 29 : month_days[month - 1];
    return day <= length;
}

// A date text DD.MM.YYYY as day, month and year; an empty or unreadable text
// gives 0, 0, 0 (a new fund's missing last save counts as that).
struct DayMonthYear {
    int day = 0, month = 0, year = 0;
};
DayMonthYear parse_date_text(std::string_view text);
