// Date and time entry: the screen on which the user confirms or sets today's
// date and time on the program's own clock, never earlier than the fund's last
// save. The date it leaves is the current date that the whole program uses.
#pragma once

#include <cstdint>
#include <string_view>

#include "fund/expiry_calendar.h"

// Date texts, by entry number ("OK und weiter" is date_ok_button of the text tables).
constexpr int date_prompt = 1;        // "Bitte das heutige Datum einstellen bzw. bestätigen:"
constexpr int date_why_last = 5;      // last of the four lines after it on why the date matters
constexpr int date_label = 6;         // "Datum"
constexpr int date_day = 8;           // "Tag"
constexpr int date_month = 9;         // "Monat"
constexpr int date_year = 10;         // "Jahr"
constexpr int date_time_label = 11;   // "Uhrzeit"
constexpr int date_hours = 12;        // "Stunden"
constexpr int date_minutes = 13;      // "Minuten"
constexpr int date_next_month = 14;   // "Nächster Monat"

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

// The whole screen. Afterwards the program's clock holds the confirmed date
// and time, current_date() is set and the expiry calendar is computed from it.
void enter_date_time();
