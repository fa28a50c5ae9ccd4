// Date and time entry: the screen on which the user confirms or sets today's
// date and time on the program's own clock, never earlier than the last save
// date it is handed. The caller makes the date it returns the program's
// current date (fund/fund_date_screen for a fund).
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/dates.h"
#include "ui/screen.h"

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

// "OK und weiter" and "Nächster Monat".
constexpr Rect date_entry_ok_rect{250, 360, 390, 385};
constexpr Rect date_entry_next_month_rect{80, 250, 260, 275};

// The whole screen, with the fund's last save date (DD.MM.YYYY; empty for a
// new fund). Afterwards the program's clock holds the confirmed date and
// time, which it returns.
DayMonthYear enter_date_time(std::string_view last_save_date);
