// The date entry for a fund.

#include "fund/fund_date_screen.h"

#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "ui/date_entry_screen.h"

void enter_fund_date() {
    const DayMonthYear d = enter_date_time(fund().last_save_date);
    current_date() = CurrentDate{int16_t(d.day), int16_t(d.month), int16_t(d.year)};
    compute_expiry_times();  // the expiry calendar follows the date left here
}
