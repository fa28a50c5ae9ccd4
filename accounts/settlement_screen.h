// Settlement of a trial ("Eingabe fixieren"): the dialog in which the user
// confirms or corrects the cash that the edited trial's orders bring after
// fees, drawn over the main screen's picture that the caller hands in.
#pragma once

#include "platform/platform.h"
#include "ui/screen.h"

// The settlement dialog over the main screen for run_state().edited_trial:
// shows the trial's cash after fees (set_result(edited).trial_cash) and lets
// the plus and minus boxes correct it by the step size in shown currency
// units. True after "Eingabe" (the corrected cash stays in the set's
// trial_cash for the commit to book); false after "Abbruch", with the backdrop
// (the main screen's picture), the main step selector's origin and the step size put back.
// Stray clicks and menu commands sound a tone.
constexpr Rect settlement_cancel_rect{20, 185, 150, 210};   // "Abbruch"
constexpr Rect settlement_confirm_rect{170, 185, 300, 210}; // "Eingabe"
constexpr Rect settlement_plus_box{150, 130, 180, 160};
constexpr Rect settlement_minus_box{220, 130, 250, 160};
bool settle_transactions(const platform::Picture& backdrop);

