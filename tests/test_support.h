// Shared set-up of the screen tests: a fresh scripted backend with the text
// tables and a clean shell state, a new fund of a given market, and loading
// a script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "shell/fund_state.h"
#include "shell/screen.h"
#include "shell/text_tables.h"

inline void start_screen_test() {
    platform::script_reset();
    fill_text_tables();
    shell() = ShellState{};
}

// A cleared record set up as a new fund of the market, with its tables.
inline void open_test_fund(Market market, bool share, int16_t contract_size = 10) {
    fund() = FundRecord{};
    reset_fund_state(true);
    FundRecord& f = fund();
    f.market_code = market;
    f.lead_is_share = share ? 1 : 0;
    f.contract_size = contract_size;
    build_market_tables(true);
}

inline void load_script(std::string_view text) {
    std::string error;
    ASSERT_TRUE(platform::script_load(text, error)) << error;
}

// Every script line was used: only the release of the last click is left.
inline bool script_used_up() { return platform::script_pending() == 1; }
