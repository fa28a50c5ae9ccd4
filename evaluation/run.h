// The Run: turns the fund's positions and the trials' order rows into one
// result per set (positions, payoff, cash, classes, margin, curve, figures,
// panel texts), the "R u n" button, and the commit of a trial into the fund.
#pragma once

#include <array>
#include <cstdint>

#include "evaluation/run_scratch.h"
#include "evaluation/set_result.h"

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
