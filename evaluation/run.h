// The Run: turns the fund's positions and the trials' order rows into one
// result per set (positions, payoff, cash, classes, margin, curve, figures,
// panel texts), the "R u n" button, and the commit of a trial into the fund.
#pragma once

#include <array>
#include <cstdint>

#include "evaluation/margin.h"
#include "evaluation/set_result.h"

// The working area of the Run, shared by all sets: the fund's payoff and the
// payoff of the set being evaluated, both by lead price 0..12510 (only the
// prices of the strike grid are written and read), the set's positions while
// its orders go in, the margin interval and the overflow checks' values.
// Reset from the fund after every trial evaluation, so that only the fund's
// payoff, kept in the fund record, survives a Run.
using PayoffByPrice = std::array<int32_t, curve_cells>;
struct RunScratch {
    PayoffByPrice fund_payoff_by_price{};  // set 0's payoff placed at strike(j), tens of currency units
    PayoffByPrice set_payoff_by_price{};   // the current set's payoff, tens of currency units
    // The current set's positions and exposure while its orders are applied;
    // the set's result gets them once all orders are in.
    SeriesTable<int16_t> call_count{};
    SeriesTable<int16_t> put_count{};
    std::array<int32_t, month_columns> exposure_by_month{};  // months 1..12, tens of currency units
    MarginInterval interval;               // margin interval around the lead level (index formula)
    // Running values of the overflow checks while a trial's orders are applied
    // (formed in 64 bits so that they can be compared with the 32-bit range).
    int64_t value_at_zero = 0;             // payoff at lead price 0
    int64_t value_at_top = 0;              // payoff at the top strike
    int64_t call_total = 0;                // net written calls
};
RunScratch& run_scratch();

// The evaluation pass of the main screen: the default strikes, the warrants
// when a slot asks for it, the margin interval, set 0 in full (with the
// weekly update when the calendar week changed) and every trial that has
// entries. The current and comparison set are the same afterwards. The
// negative-income warning stays quiet throughout.
void evaluate_all();

// Set 0 in full: fund payoff, positions from the fund, classes with margin,
// interest and target, the weekly update when asked for and the calendar
// week differs from the last processed one, curve, figures and panel texts.
void evaluate_fund_set(bool weekly_update);

// Starts the current set (1..3) from the fund (reset_set_from_fund), applies
// its rows and security trades and evaluates it. An order that would overflow
// a class count, the class table, the exposure or the payoff range is refused
// with its alert; the trial is then cleared and evaluated empty.
void evaluate_trial();

// The working area starts the current set from the fund: payoff, exposure
// and call and put counts of every month copied from set 0 (for a trial in
// iso mode all of them 0). The sets' results are left as they are.
void reset_set_from_fund();

// After a trial's evaluation: the working payoff is the fund's again (the
// positions are reset with the next evaluation); the results stay.
void reset_working_payoff();

// Set 0's exposure by month from the fund's written classes, and the fund's
// payoff placed at the strike prices.
void load_fund_payoff();
// The current set's payoff at the strike prices into the fund record.
void store_fund_payoff();

// One order of `delta` contracts (positive written, negative bought) at
// strike position `strike` and month 1..12 into the working area: counts,
// exposure and payoff. A class reaching 10000 contracts sets the overflow
// flag with its alert.
void apply_call_order(int month, int strike, int delta);
void apply_put_order(int month, int strike, int delta);
// The payoff range tests before each order, on the running values of the
// scratch area: each failed test shows its alert and sets the overflow flag.
void check_order_overflow();

// Every row of the trial gets count 0 and a blank count text, every security
// trade quantity 0 and kind none; the trial has no entries. Redraws the rows
// when the trial is the edited one and the main screen is up.
void clear_trial(int set);

// How the Run is asked for: by the "R u n" button (pressed look and the
// completeness check), internally (no animation, no check, the right panel
// drawn anew), or silently (evaluation only, when an edited trial is left).
enum class RunCall : uint8_t { button, internal, silent };
void run_button(RunCall call = RunCall::button);

// "Eingabe fixieren": asks, evaluates the edited trial, settles it, books its
// cash and moves its positions and payoff into the fund, shows the committed
// orders as trial 0, resets the trials, evaluates the fund and saves it.
void commit_trial();
