// The main screen's commands of the Run: "R u n" with the right panel drawn
// anew, "Eingabe fixieren" with the commit of a trial into the fund, and the
// alerts and warning boxes by which a Run's refusals are shown.
#pragma once

#include <cstdint>

#include "evaluation/set_result.h"
#include "ui/screen.h"

// What the main screen hands the Run: its iso mode.
RunInputs run_inputs();

// The refusals of a set's last evaluation, in order: each overflow as its
// alert, each sale that nets nothing as the warning box over the screen
// (left out when `with_income_rows` is false: the main screen's entry
// evaluates every trial at once and keeps those quiet).
void show_refusals(const SetResult& set, bool with_income_rows = true);

// The refusals of the main screen's evaluation of every set on entering it:
// set 0's, then each trial's, without the negative-income warnings; the
// edited trial's rows drawn again when an overflow emptied them.
void show_entry_refusals();

// The warning box over the screen for a sale that nets nothing after fees:
// the row's count, kind, month, strike and price texts and the negative
// amount; waits for its "OK" button and puts the screen under it back.
constexpr Rect warning_box_ok_rect{130, 250, 230, 275};
void show_negative_income_warning(const OrderRow& row, int32_t amount);

// How the Run is asked for: by the "R u n" button (pressed look and the
// completeness check), internally (no animation, no check, the right panel
// drawn anew), or silently (evaluation only, when an edited trial is left).
enum class RunCall : uint8_t { button, internal, silent };
void run_button(RunCall call = RunCall::button);

// "Eingabe fixieren": asks, evaluates the edited trial, settles it, books its
// cash and moves its positions and payoff into the fund, shows the committed
// orders as trial 0, resets the trials, evaluates the fund and saves it.
void commit_trial();
