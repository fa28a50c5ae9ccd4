// The Run: turns the fund's positions and the trials' order rows into one
// result per set (positions, payoff, cash, classes, margin, curve, figures,
// panel texts and what the pass refused). It neither draws nor asks: its
// callers show the refusals it keeps in each set's result.
#pragma once

#include <array>
#include <cstdint>

#include "evaluation/run_scratch.h"
#include "evaluation/set_result.h"

// What comes before the sets of a Run: the default strikes, the cycle
// months, the trades of slots not in use dropped, the warrants valued when a
// slot asks for it, and the margin interval.
void prepare_run();

// Set 0 in full and every trial that has entries, each from the fund as it
// stands; a trial left out keeps its results but no refusals. The sets the
// screen shows are left as they are.
void evaluate_sets(const RunInputs& in);

// prepare_run and evaluate_sets: the evaluation pass of the main screen.
void evaluate_all(const RunInputs& in);

// When the week changed (weekly_update_due): set 0 evaluated from the fund as it stands, then
// the weekly update books the weeks' interest, target and time target into
// the fund. Run on entering the main screen, after prepare_run and before
// the sets are evaluated.
void book_weekly_update(const RunInputs& in);

// Set 0 in full: fund payoff, positions from the fund, classes with margin,
// interest and target, curve, figures and panel texts.
void evaluate_fund_set(const RunInputs& in);

// Set 0's curve, figures and panel texts again from the fund's payoff, after
// the profit-zone base changed; its classes and interest stay.
void reevaluate_fund_curve(const RunInputs& in);

// Starts trial `set` (1..3) from the fund (from nothing in iso mode), applies
// its rows and security trades and evaluates it. An order that would overflow
// a class count, the class table, the exposure or the payoff range is
// refused; the trial's entries are then cleared and the trial evaluated
// empty. The refusals of the pass are in the set's result, in order.
void evaluate_trial(int set, const RunInputs& in);

// Set 0's exposure by month from the fund's written classes, and the fund's
// payoff placed at the strike prices of the working area.
void load_fund_payoff();
// A set's payoff by strike position, as its last evaluation kept it, into
// the fund record.
void store_fund_payoff(int set);

// One order of `delta` contracts (positive written, negative bought) at
// strike position `strike` and month 1..12 into the set's grid and exposure
// and the working payoff. A class reaching 10000 contracts is refused.
void apply_call_order(SetResult& set, int month, int strike, int delta);
void apply_put_order(SetResult& set, int month, int strike, int delta);
// The payoff range tests before each order, on the running values of the
// scratch area: each failed test is refused in the set's result.
void check_order_overflow(SetResult& set);

// Every row of the trial gets count 0 and a blank count text, every security
// trade quantity 0 and kind none; the trial has no entries.
void clear_trial(int set);
