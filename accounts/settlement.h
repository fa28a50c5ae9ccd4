// Settlement of a trial ("Eingabe fixieren"): the dialog in which the user
// confirms or corrects the cash that the edited trial's orders bring after
// fees, and the day's record of what was committed, which the daily balance
// and the printed report show.
#pragma once

#include <array>
#include <cstdint>

#include "evaluation/order_rows.h"
#include "ui/screen.h"

// The settlement dialog over the main screen for run_state().edited_trial:
// shows the trial's cash after fees (set_result(edited).trial_cash) and lets
// the plus and minus boxes correct it by the step size in shown currency
// units. True after "Eingabe" (the corrected cash stays in the set's
// trial_cash for the commit to book); false after "Abbruch", with the main
// picture, the main step selector's origin and the step size put back.
// Stray clicks and menu commands sound a tone.
constexpr Rect settlement_cancel_rect{20, 185, 150, 210};   // "Abbruch"
constexpr Rect settlement_confirm_rect{170, 185, 300, 210}; // "Eingabe"
constexpr Rect settlement_plus_box{150, 130, 180, 160};
constexpr Rect settlement_minus_box{220, 130, 250, 160};
bool settle_transactions();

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

// Called by the commit after the bookings: the set's rows with a count above
// 0, its security trades of at least one unit and its trial cash become the
// day's record.
void record_committed_trial(int set);
// After a printed report reached its end: the day's transaction record is cleared.
void clear_day_record();
// A new fund or a load starts without a day's record.
void reset_day_record();
