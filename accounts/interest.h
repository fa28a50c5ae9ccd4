// Interest and the yield target: the yearly interest amounts, dividends and
// weekly target of one set, and the weekly update that accrues interest,
// moves the profit-zone base and counts the time target down by whole weeks.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "fund/fund_record.h"
#include "fund/whole_numbers.h"

// Weeks of the interest year: interest accrues at 1/52 of the yearly amount
// per week, and the calendar week runs 0..52.
constexpr int interest_weeks = 52;

// What compute_interest_and_target and weekly_update leave; recomputed, never
// saved. Amounts in money units, rates in tenths of a percent per year.
struct InterestFigures {
    std::array<int32_t, set_count> securities_value{};  // per set: holdings of slots 1..8 at their prices
    std::array<int32_t, set_count> fund_value{};        // per set: accounts + securities - open options + trial cash
    int16_t target_rate = 0;              // additional yield + yield account rate
    int32_t annual_target_yield = 0;      // a year's yield target on the fund value
    int32_t annual_debit_interest = 0;    // a year's debit interest, 0 or negative
    int32_t annual_credit_interest = 0;   // a year's credit interest, 0 or positive
    int32_t annual_dividends = 0;         // a year's expected dividends of slots 1, 5, 7
    int32_t weekly_target = 0;            // what the options must earn per week beyond interest (and dividends)
    int16_t weeks_elapsed = 0;            // weeks covered by the weekly update in progress; 0 between updates
};
InterestFigures& interest();
// Empties the figures (a new or loaded fund).
void reset_interest_figures();

// What the options still have to earn in a year once the interest (and, when
// they count, the expected dividends) is taken off the yearly yield target.
constexpr int64_t yearly_rest_to_earn(int32_t target_yield, int32_t debit_interest, int32_t credit_interest,
                                      int32_t dividends, bool include_dividends) {
    const int64_t rest = int64_t{target_yield} - debit_interest - credit_interest;
    return include_dividends ? rest - dividends : rest;
}

// For set t (0..3): the securities and fund value, the yearly interest
// amounts, the dividends and the weekly target, from the fund's balances and
// rates and the set's holdings per slot. open_option_balance is the set's
// balance of open options and trial_cash the cash effect of the current
// trial's orders after fees, both
// from the Run (trial_cash is 0 for set 0 when the main screen starts). The
// working balance counts with trial_cash for the interest on it. Every
// division and every conversion to a whole number cuts towards zero.
void compute_interest_and_target(int t, const SlotTable<int32_t>& holdings, int32_t open_option_balance,
                                 int32_t trial_cash);

// The weeks from the last processed week to the current week of the expiry
// calendar, counted from full dates: a year has 52 weeks, so any gap between
// two working days (a year, several) counts the weeks that really passed.
// The year of the last processed week is not stored: once the update has run
// it is that day's year; before, it is the year of the last save, or the
// year before when the processed week lies after the save's week (processed
// in late December, saved in early January). A fund with neither (never
// saved) counts a lower current week as one turn of the year: 50 to 2 is 4
// weeks, 0 to 52 is 52. A date moved back counts no week.
int weeks_since_processed();
// Whether the weekly update has anything to do: the current week, with its
// year, is not the last processed one.
bool weekly_update_due();

// The yield target lowers the zone base by the weekly target per week when
// its control is on; the open interest sums grow by the yearly amounts of the
// last compute_interest_and_target(0) for those weeks; the time target is
// counted down (the warrant shortening follows it when coupled). Afterwards
// the last processed week is the current week, of the current year. The
// main screen calls it only when weekly_update_due.
void weekly_update();
