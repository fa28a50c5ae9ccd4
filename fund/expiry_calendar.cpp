// The program's current date and the expiry calendar computed from it.
#include "fund/expiry_calendar.h"

CurrentDate& current_date() {
    static CurrentDate date;
    return date;
}

ExpiryCalendar& expiry_calendar() {
    static ExpiryCalendar calendar;
    return calendar;
}

void reset_expiry_calendar() { expiry_calendar() = ExpiryCalendar{}; }

void mark_cycle_months() {
    ExpiryCalendar& cal = expiry_calendar();
    const uint8_t cycle = fund().expiry_cycle;
    for (int slot = 1; slot <= last_month_slot; ++slot) cal.cycle_month[slot] = in_cycle(cycle, slot) ? 1 : 0;

    // Cycle months lie three slots apart, so three moves always reach one.
    int slot = current_date().month + default_month_lead(fund().market_code);
    for (int move = 0; move < 3 && !in_cycle(cycle, slot); ++move) ++slot;
    cal.default_month_slot = static_cast<int16_t>(slot);
}

void compute_expiry_times() {
    ExpiryCalendar& cal = expiry_calendar();
    const int day = current_date().day;
    const int month = current_date().month;

    cal.current_week = calendar_week(day, month);
    cal.day_number = (month - 1) * 30.43 + day;
    cal.evaluation_week = cal.current_week;
    if (month >= 1 && month <= 12 && expiry_week[size_t(month)] < cal.evaluation_week)
        cal.evaluation_week = expiry_week[size_t(month)];

    // The traded window starts at the current month and wraps into the
    // months of the next year.
    cal.month_traded.fill(false);
    const int window = traded_window_months(fund().market_code);
    for (int k = 0; k < window; ++k) {
        cal.month_traded[(month - 1 + k) % 12 + 1] = true;
    }

    for (int m = 1; m <= 12; ++m) {
        double years = 0.0;
        if (!cal.month_traded[m]) {
            years = min_time_to_expiry;
        } else {
            int weeks = expiry_week[m] - cal.current_week;
            if (weeks <= 0) {
                if (m == month) {
                    // Expiry week reached: what is left of this month's
                    // options is a few days, then nothing.
                    if (day > 10) years = 0.01;
                    if (day > 21) years = min_time_to_expiry;
                } else {
                    weeks += weeks_per_year;  // that month's options are next year's
                }
            }
            if (weeks > 0) years = weeks / static_cast<double>(weeks_per_year);
        }
        cal.month_time[m] = years == 0.0 ? min_time_to_expiry : years;
    }
}
