// Shared set-up of the screen tests: a fresh scripted backend with the text
// tables and a clean shell state, a new fund of a given market, the day of
// the Run tests, and loading a script.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>
#include <string_view>

#include "fund/order_rows.h"
#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "shell/fund_state.h"
#include "main/main_state.h"
#include "ui/screen.h"
#include "ui/text_tables.h"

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

// A German index fund at 1600 (its certificate at 160), market rate 5 %,
// call and put OPN 20.
inline void open_dax_fund_at_1600() {
    start_screen_test();
    reset_fund_state(true);
    open_test_fund(Market::germany, false);
    FundRecord& f = fund();
    f.slot_price[0] = 1600.0;
    f.slot_price[1] = 160.0;
    f.market_rate = 50;
    f.call_opn = f.put_opn = 20;
}

// Written (positive) or bought (negative) options of the fund at strike
// position j and month m, with the class count that tells whether the fund
// holds that kind at all (no class text: for the order rows' tests).
inline void hold_call(int j, int month, int16_t count) {
    fund().fund_calls_held[size_t(j)][size_t(month)] = count;
    fund().fund_calls_held[0][size_t(month)] = 1;
    ++fund().call_class_count;
}
inline void hold_put(int j, int month, int16_t count) {
    fund().fund_puts_held[size_t(j)][size_t(month)] = count;
    fund().fund_puts_held[0][size_t(month)] = 1;
    ++fund().put_class_count;
}

// Adds a class of set 0 as the fund record holds it: class text, per-series
// count with its month marker at strike position j, and the series price.
inline void hold_fund_class(bool put, int count, int month, int j, int whole = 0, int fraction = 0) {
    FundRecord& f = fund();
    int16_t& classes = put ? f.put_class_count : f.call_class_count;
    ++classes;
    (put ? f.put_class_text : f.call_class_text)[size_t(classes)] = format_class_text(count, month, j);
    (put ? f.put_class_bought : f.call_class_bought)[size_t(classes)] = count < 0;
    SeriesTable<int16_t>& held = put ? f.fund_puts_held : f.fund_calls_held;
    held[size_t(j)][size_t(month)] = static_cast<int16_t>(count);
    held[0][size_t(month)] = 1;
    (put ? f.put_price_whole : f.call_price_whole)[size_t(j)][size_t(month)] = static_cast<int16_t>(whole);
    (put ? f.put_price_fraction : f.call_price_fraction)[size_t(j)][size_t(month)] = static_cast<int16_t>(fraction);
}

// The day of the Run tests, 15 March 2026, with its expiry times; the Run's
// sets, the trials and the main screen's state cleared; trial 1 edited.
inline void start_runs_on_15_march() {
    current_date() = {15, 3, 2026};
    compute_expiry_times();
    reset_run_state();
    reset_trial_orders();
    reset_main_screen();
    run_state().edited_trial = 1;
}

// The folder a test process writes its shots and files into: made afresh
// under the system's temporary folder for each process and removed when the
// process ends, so that suites run side by side never share a file. With
// TESSARO_TEST_SHOTS set to a folder, the files go there and are kept, to
// look at after a run.
inline const std::string& test_folder() {
    static QTemporaryDir made;
    static const std::string folder = [] {
        if (const char* keep = std::getenv("TESSARO_TEST_SHOTS"); keep && *keep) {
            platform::make_folder(keep);
            return std::string(keep);
        }
        return made.path().toStdString();
    }();
    return folder;
}
inline std::string test_path(const std::string& name) { return test_folder() + "/" + name; }
inline QString test_qpath(const std::string& name) { return QString::fromStdString(test_path(name)); }

// A script line that saves the screen as NAME.png in the folder of the
// tools' shots (made when missing), to look at after a run.
inline const std::string tool_shot_folder = test_path("tools");
inline std::string shot_line(const std::string& name) {
    platform::make_folder(tool_shot_folder);
    return "shot " + tool_shot_folder + "/" + name + ".png\n";
}

// The same script line `times` times over.
inline std::string repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

// Whether any pixel of the rectangle (edges included) has the colour.
inline bool any_pixel(platform::Color color, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (platform::get_pixel(x, y) == color) return true;
    return false;
}

inline void load_script(std::string_view text) {
    std::string error;
    ASSERT_TRUE(platform::script_load(text, error)) << error;
}

// Every script line was used: only the release of the last click is left.
inline bool script_used_up() { return platform::script_pending() == 1; }
