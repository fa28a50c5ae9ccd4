// The day's record of what the fund committed ("Eingabe fixieren" and the
// expiry settlements), which the daily balance and the printed report show.
#pragma once

#include <array>
#include <cstdint>

#include "fund/order_rows.h"

// What the fund committed today, kept apart from the order rows (the option
// market price screen empties set 0's rows), for the printed report.
struct DayRecord {
    int32_t last_transaction_amount = 0;                // cash of the last committed trial after fees
    std::array<OrderRow, order_rows> committed_rows{};  // its rows with a count, in row order
    int committed_row_count = 0;                        // rows 0..count-1 of committed_rows are filled
    SlotTable<SecurityTrade> committed_trades{};        // its security trades of 1 unit or more, by slot
    int32_t expiry_cash = 0;                            // cash of today's settlements of expired options
};
DayRecord& day_record();
int32_t& last_transaction_amount();

// What today's transactions brought after fees: the last committed trial's
// cash and the cash of today's expiry settlements.
int32_t day_transaction_amount();
// An expiry settlement's cash joins the day's record.
void record_expiry_settlement(int32_t cash);

// Called by the commit after the bookings: the committed set's rows with a
// count above 0, its security trades of at least one unit and its trial cash
// become the day's record.
void record_committed_trial(const std::array<OrderRow, order_rows>& rows, const SlotTable<SecurityTrade>& trades,
                            int32_t trial_cash);
// After a printed report reached its end: the day's transaction record is cleared.
void clear_day_record();
// A new fund or a load starts without a day's record.
void reset_day_record();
