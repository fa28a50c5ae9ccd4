// The day's record of what the fund committed: the last trial's cash, rows
// and trades, and today's expiry settlements.

#include "accounts/settlement.h"

#include "accounts/interest.h"
#include "fund/fund_record.h"

namespace {
DayRecord day;
}  // namespace

DayRecord& day_record() { return day; }

int32_t& last_transaction_amount() { return day.last_transaction_amount; }

void record_committed_trial(const std::array<OrderRow, order_rows>& rows, const SlotTable<SecurityTrade>& trades,
                            int32_t trial_cash) {
    // A new commit replaces the earlier trial's record, but the expiry cash is carried across the
    // reset, or day_transaction_amount would lose it.
    const int32_t expiry_cash = day.expiry_cash;
    day = DayRecord{};
    day.expiry_cash = expiry_cash;
    day.last_transaction_amount = trial_cash;
    // Rows are packed without gaps: counts 0, 3, 2 fill committed rows 0 and 1.
    for (const OrderRow& row : rows)
        if (row.count > 0) day.committed_rows[size_t(day.committed_row_count++)] = row;
    for (int slot = 1; slot <= last_slot; ++slot)
        if (trades[slot].quantity >= 1) day.committed_trades[slot] = trades[slot];
}

// Added in 64 bits, so that two large amounts cannot overflow before the clamp.
int32_t day_transaction_amount() { return clamped_int32(int64_t{day.last_transaction_amount} + day.expiry_cash); }

// Adds to the sum, so several settlements accumulate until the record is cleared.
void record_expiry_settlement(int32_t cash) { day.expiry_cash = clamped_int32(int64_t{day.expiry_cash} + cash); }

void clear_day_record() { day = DayRecord{}; }

void reset_day_record() { day = DayRecord{}; }
