// Start-up, outer loop and daily sequence.

#include "shell/program.h"

#include "accounts/accounts_screen.h"
#include "accounts/expiry_settlement_screen.h"
#include "fund/expiry_calendar.h"
#include "fund/expiry_cycle_screen.h"
#include "fund/fees_screen.h"
#include "fund/fund_record.h"
#include "fund/margin_settings_screen.h"
#include "fund/market_selection_screen.h"
#include "fund/preferences_screen.h"
#include "fund/setup_overview_screen.h"
#include "pricing/dividends_screen.h"
#include "pricing/normal_table.h"
#include "pricing/option_prices.h"
#include "pricing/warrants.h"
#include "pricing/daily_sequence_screen.h"
#include "shell/fund_state.h"
#include "main/main_screen.h"
#include "main/main_state.h"
#include "main/menus.h"
#include "ui/screen.h"
#include "shell/start_screen.h"
#include "ui/text_tables.h"
#include "storage/fund_file.h"
#include "storage/load_control_screen.h"
#include "fund/fund_date_screen.h"
#include "ui/date_entry_screen.h"

using namespace platform;

bool start_up() {
    ShellState& sh = shell();
    sh.version_text = TESSARO_VERSION_TEXT;
    fill_text_tables();
    sh.click_delay = 3;
    sh.font_big = make_font(20);
    sh.font_normal = make_font(13);
    sh.font_small = make_font(11);
    sh.font_smallest = make_font(10);
    select_font(sh.font_normal);
    build_normal_table();
    install_program_hooks();

    const ScreenSize screen = screen_size();
    sh.screen_width = screen.width;
    sh.screen_height = screen.height;
    if (screen.width < 640 || screen.height < 480) {
        alert(AlertSymbol::exclamation, texts().message[msg_low_resolution], 1, "    OK    ");
        return false;
    }
    open_window(texts().start[start_product_name]);
    sh.area_width = area_width;
    sh.area_height = area_height;
    // The named colours are exact on our 32-bit surfaces; nothing to derive.
    return true;
}

namespace {

// Run an existing fund: choose and load its file, show what was loaded, then
// the date, the settlement of options that expired since the last save, and
// the day's prices. Abandoning a step leaves the start mode at restart.
void existing_fund_path() {
    if (load_fund() != LoadStatus::loaded) return;
    if (show_load_control(LoadControlOccasion::after_load) == LoadControlResult::restart) return;
    enter_fund_date();
    const ExpiryOutcome expiry = settle_expiries_after_load();
    if (expiry == ExpiryOutcome::abandoned) return;
    // The settled fund differs from its file until it is saved.
    if (expiry == ExpiryOutcome::settled) main_screen().unsaved_changes = true;
    daily_sequence();
    draw_main_layout();
}

// Set up a new fund: market and lead value, preferences, date, the day's
// prices, then the setup screens in their order, the overview, and the first
// save. Abandoning the market screen or the overview leaves the start mode at
// restart and discards the fund.
void new_fund_path() {
    ShellState& sh = shell();
    select_market();
    if (sh.start_mode == StartMode::restart) return;
    preferences_screen();
    enter_fund_date();
    daily_sequence();
    draw_main_layout();
    dividend_screen();
    choose_expiry_cycle();
    fee_setup();
    margin_setup();
    show_accounts();
    setup_overview([] { main_screen().layout_rebuild = true; });
    if (sh.start_mode == StartMode::restart) return;
    fund().last_week_processed = expiry_calendar().current_week;
    // A first save that does not happen leaves the fund marked unsaved.
    main_screen().unsaved_changes = !save_fund_now();
}

}  // namespace

void run_program() {
    if (!start_up()) shut_down_and_end();
    ShellState& sh = shell();
    for (;;) {
        reset_fund_state(true);
        sh.screen_state = ScreenState::first_entry;
        start_screen();
        if (sh.start_mode == StartMode::existing_fund) existing_fund_path();
        else new_fund_path();
        if (sh.start_mode == StartMode::restart) continue;
        // Every warrant and reference-value slot is valued again when the
        // main screen opens.
        for (int slot = 2; slot <= last_slot; ++slot) warrant_state().revalue[size_t(slot)] = 1;
        main_screen_loop();
        clear_loaded_file_mark();
    }
}
