// Start-up, outer loop and daily sequence.

#include "shell/program.h"

#include "fund/expiry_cycle.h"
#include "fund/fund_record.h"
#include "fund/market_selection.h"
#include "fund/preferences.h"
#include "shell/colors.h"
#include "shell/screen.h"
#include "shell/start_screen.h"
#include "shell/text_tables.h"
#include "ui/date_entry.h"

using namespace platform;

bool start_up() {
    ShellState& sh = shell();
    sh.version_text = "Dec93";
    fill_text_tables();
    sh.click_delay = 3;
    sh.font_big = make_font(20);
    sh.font_normal = make_font(13);
    sh.font_small = make_font(11);
    sh.font_smallest = make_font(10);
    select_font(sh.font_normal);

    const ScreenSize screen = screen_size();
    sh.screen_width = screen.width;
    sh.screen_height = screen.height;
    if (screen.width < 640 || screen.height < 480) {
        alert(1, texts().message[msg_low_resolution], 1, "    OK    ");
        return false;
    }
    open_window(texts().start[start_product_name]);
    sh.area_width = area_width;
    sh.area_height = area_height;
    // The named colours are exact on our 32-bit surfaces; nothing to derive.
    return true;
}

namespace {

// Run an existing fund. Its screens (file choice, load, load check) are not
// built yet, so the path returns to the start screen as an abandoned one does.
void existing_fund_path() { shell().start_mode = StartMode::restart; }

// Set up a new fund: market and lead value, preferences, date, the day's
// prices, then the setup screens in their order. A step that the user
// abandons leaves the start mode at restart.
void new_fund_path() {
    ShellState& sh = shell();
    select_market();
    if (sh.start_mode == StartMode::restart) return;
    preferences_screen();
    enter_date_time();
    daily_sequence();
    choose_expiry_cycle();
    // The remaining setup screens are not built yet; the path returns to the
    // start screen as an abandoned one does.
    sh.start_mode = StartMode::restart;
}

}  // namespace

void daily_sequence() {}

void run_program() {
    if (!start_up()) shut_down_and_end();
    ShellState& sh = shell();
    for (;;) {
        reset_fund(true);
        sh.screen_state = screen_state_first_entry;
        start_screen();
        if (sh.start_mode == StartMode::existing_fund) existing_fund_path();
        else new_fund_path();
        if (sh.start_mode == StartMode::restart) continue;
    }
}
