// The day's price screens in their order.

#include "pricing/daily_sequence_screen.h"

#include "pricing/daily_prices_screen.h"
#include "pricing/opn_screen.h"
#include "pricing/option_market_prices_screen.h"
#include "ui/screen.h"

namespace {

// When options are held: manual market prices or theoretical ones, and the
// manual entry. Returns false when the user goes back to the price screen.
bool option_prices_of_the_day() {
    ShellState& sh = shell();
    if (!fund_holds_options()) return true;
    for (;;) {
        choose_price_source();
        if (sh.step_outcome == StepOutcome::back) return false;
        if (sh.step_outcome != StepOutcome::second_branch) return true;
        manual_option_prices();
        if (sh.step_outcome != StepOutcome::back) return true;
    }
}

// The OPN screen, and the market prices for the implied OPN as often as the
// user asks for them. "Zurück" means the same on every visit of the OPN
// screen: back to the price screen (false). The sequence goes forward only
// through the OPN screen's "OK und weiter", which fills the theoretical
// prices (true).
bool opn_of_the_day() {
    ShellState& sh = shell();
    for (;;) {
        base_data_screen();
        if (sh.step_outcome == StepOutcome::back) return false;
        if (sh.step_outcome != StepOutcome::second_branch) return true;
        option_price_screen();
    }
}

}  // namespace

void daily_sequence() {
    ShellState& sh = shell();
    for (;;) {
        sh.step_outcome = StepOutcome::go_on;
        price_screen();
        if (sh.step_outcome == StepOutcome::back) continue;
        if (!option_prices_of_the_day()) continue;
        if (opn_of_the_day()) return;
    }
}
