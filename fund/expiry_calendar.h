// The option expiry calendar and the program's current date: the cycle
// months of the coming 21 month slots with the slot offered for new order
// rows, and every month's time to expiry in years, from the current date.
#pragma once

#include <array>
#include <cstdint>

#include "fund/fund_record.h"

// The program's current date: the date the date entry leaves; read by the
// calendar below and, for month and year, by pricing, warrants, orders and
// evaluation.
struct CurrentDate {
    int16_t day = 0;
    int16_t month = 0;
    int16_t year = 0;
};
CurrentDate& current_date();

// Month slots 1..21: 1..12 are the months of the current year, 13..21
// January to September of the next year. Slot 0 is not used.
constexpr int last_month_slot = 21;
constexpr int month_slot_count = last_month_slot + 1;

// The three quarterly cycles as `expiry_cycle` holds them; 0 is "not chosen".
constexpr uint8_t cycle_none = 0;
constexpr uint8_t cycle_jan_apr_jul_oct = 1;
constexpr uint8_t cycle_feb_may_aug_nov = 2;
constexpr uint8_t cycle_mar_jun_sep_dec = 3;

// Week of the year in which the options of each month slot expire, the same
// for every market and every year; next year's weeks run on past 52.
constexpr std::array<int16_t, month_slot_count> expiry_week{
    0, 3, 7, 11, 15, 20, 24, 28, 33, 37, 41, 45, 50, 55, 59, 63, 67, 72, 76, 80, 85, 89};

// The program's year has 52 weeks: options' lifetimes, interest, the yield
// target, the time target and the shortening of warrant lifetimes all count
// by it.
constexpr int weeks_per_year = 52;
// The shortest time to expiry any month gets.
constexpr double min_time_to_expiry = 0.001;

// The week of the year of a date as the calendar counts it: the whole part of
// (month - 1) x 4.345 + day / 7, so 0 on the first days of January and 52 on
// the last days of December.
constexpr int16_t calendar_week(int day, int month) {
    return static_cast<int16_t>((month - 1) * 4.345 + day / 7.0);
}

// What the calendar knows about the current date; rebuilt by
// compute_expiry_times and mark_cycle_months, never stored with the fund.
struct ExpiryCalendar {
    std::array<uint8_t, month_slot_count> cycle_month{};   // 1 when the slot is a month of the fund's cycle
    int16_t default_month_slot = 0;                        // slot proposed for a new order row
    int16_t current_week = 0;                              // week of the year of the current date
    int16_t evaluation_week = 0;                           // the current week, or the current month's
                                                           // expiry week when that is earlier (fund figures)
    double day_number = 0.0;                               // day of the year, months of 30.43 days
    std::array<bool, month_columns> month_traded{};        // months 1..12: options traded at the current date
    std::array<double, month_columns> month_time{};        // months 1..12: years to expiry, at least 0.001
};
ExpiryCalendar& expiry_calendar();
// Empties the calendar (a new or loaded fund); the current date stays.
void reset_expiry_calendar();

// Whether a month slot 1..21 belongs to a cycle; a cycle not yet chosen
// counts as March - June - September - December.
constexpr bool in_cycle(uint8_t cycle, int slot) {
    const int first = cycle == cycle_jan_apr_jul_oct ? 1 : cycle == cycle_feb_may_aug_nov ? 2 : 3;
    return slot >= 1 && slot <= last_month_slot && (slot - first) % 3 == 0;
}

// How many months after the current month the search for the default month
// slot starts: four in the US, German and British markets, three elsewhere.
constexpr int default_month_lead(Market market) {
    return market == Market::usa || market == Market::germany || market == Market::great_britain ? 4 : 3;
}

// Consecutive months, from the current month on, whose options are traded:
// seven at the French and Swiss exchanges, ten elsewhere.
constexpr int traded_window_months(Market market) {
    return market == Market::france || market == Market::switzerland ? 7 : 10;
}

// Flags the cycle months of fund().expiry_cycle over slots 1..21 and sets the
// default month slot: the first cycle month at or after current month +
// default_month_lead. Reads the current month of current_date().
void mark_cycle_months();

// From the current day and month of current_date() and the fund's market:
// the current week and the evaluation week, the day number, the traded months and each month's time
// to expiry (weeks to its expiry week / 52; a month whose expiry week has
// passed is next year's; the current month after its expiry week gets 0.01
// up to day 21 and 0.001 after it; months not traded get 0.001).
void compute_expiry_times();
