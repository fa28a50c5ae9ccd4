// The one reset of a fund's state, and what lives how long.

#include "shell/fund_state.h"

#include "accounts/interest.h"
#include "accounts/settlement.h"
#include "fund/order_rows.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "pricing/option_prices.h"
#include "pricing/warrants.h"
#include "pricing/what_if_scenario.h"
#include "main/main_clicks.h"
#include "main/main_layout.h"
#include "main/main_state.h"
#include "storage/fund_file.h"

// Lifetimes of the program's state.
// - The process: the text tables, the fonts and the normal table of the
//   pricing model, built once by start_up; the shell state's fonts, sizes and
//   version text; the platform backend.
// - The run of the program: the folder of the last fund file and the file
//   loaded (storage), the info viewer's first line, the program's clock and
//   its current date (set again at every date entry).
// - One fund, from the start screen until the next return to it: the fund
//   record, the market tables, the day prices, the warrant state, the expiry
//   calendar, the trial orders and the interest figures. reset_fund_state
//   clears them all; each owner keeps its own reset.
// - One screen visit: the saved picture of the screen, the step selector's
//   origin and step size, the mouse position and step direction of the last
//   click, and the screen's own locals.

void reset_fund_state(bool full) {
    if (!full) {
        clear_trial_positions();
        return;
    }
    reset_fund();
    reset_market_tables();
    reset_day_prices();
    reset_warrant_state();
    reset_expiry_calendar();
    reset_trial_orders();
    reset_interest_figures();
    reset_what_if_state();
    reset_day_record();
    reset_run_state();
    reset_main_screen();
}

void install_program_hooks() {
    OrderButtons buttons;
    buttons.show_auto = [](bool on) { on ? press(auto_button) : draw(auto_button); };
    buttons.show_unlimited = [](bool on) { on ? press(unlimited_button) : draw(unlimited_button); };
    set_order_buttons(buttons);
    FundFileHooks hooks;
    hooks.reset_fund_state = [] { reset_fund_state(true); };
    hooks.put_real_values = put_iso_real_values;
    set_fund_file_hooks(hooks);
}
