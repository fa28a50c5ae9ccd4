// Shared set-up of the screen tests: a fresh scripted backend with the text
// tables and a clean shell state, a new fund of a given market and the named
// funds the tests share, the day of the Run tests, script lines that click
// named buttons and regions, the load path to the main screen, and loading
// and reading back a script.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>
#include <string_view>

#include "fund/order_rows.h"
#include "evaluation/set_result.h"
#include "evaluation/trial_orders.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "shell/fund_state.h"
#include "main/main_layout.h"
#include "main/main_state.h"
#include "ui/screen.h"
#include "ui/steppers.h"
#include "ui/text_tables.h"
#include "pricing/daily_prices_screen.h"
#include "pricing/opn_screen.h"
#include "shell/start_screen.h"
#include "storage/load_control_screen.h"
#include "ui/date_entry_screen.h"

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

// A US index fund (strike step 5: position j is strike 5 j, 400 at 80) of
// contract size 100, the lead and its options at 400 and the certificate at
// 40, normal margin 20 %, at least 10 % out of the money, the smaller side in
// full; its tables built for those prices.
constexpr int us_index_at_400 = 80;
inline void open_us_index_fund_at_400() {
    start_screen_test();
    open_test_fund(Market::usa, false, 100);
    FundRecord& f = fund();
    f.slot_price[0] = f.lead_option_price = 400.0;
    f.slot_price[1] = 40.0;
    f.margin_normal_pct = 20;
    f.margin_min_otm_pct = 10;
    f.margin_smaller_side_pct = 100;
    build_market_tables(false);
}

// The fund trades without fees: no share fee, no option fee of any kind.
inline void without_fees() {
    FundRecord& f = fund();
    f.fee_stock_pct = 0;
    f.fee_option_flat = f.fee_option_base = f.fee_class_base = f.fee_order_base = 0;
    f.fee_tier.fill(0);
}

// Strike position of a strike on the open fund's grid (a test chooses its
// strikes on the grid: one off it fails the test and gives position 1).
inline int strike_position_of(int strike) {
    const FundRecord& f = fund();
    for (int j = 1; j <= f.strike_count; ++j)
        if (f.strike_value[size_t(j)] == strike) return j;
    ADD_FAILURE() << "strike " << strike << " not on the grid";
    return 1;
}

// The fund of the order rows' tests on 15 March 1995: cycle March - June -
// September - December (default month September), call OPN 18, put OPN 20,
// market rate 7 %, buying limited; the default strikes from the lead, empty
// trials, left clicks by step 1.
inline void open_order_rows_fund(Market market, bool share, double lead) {
    start_screen_test();
    open_test_fund(market, share);
    FundRecord& f = fund();
    f.expiry_cycle = 3;
    f.slot_price[0] = f.lead_option_price = lead;
    f.call_opn = 18;
    f.put_opn = 20;
    f.market_rate = 70;
    f.unlimited_buying = 0;
    current_date() = CurrentDate{15, 3, 1995};
    compute_expiry_times();
    mark_cycle_months();
    trial_orders() = TrialOrders{};
    compute_default_strikes();
    step_selector().step_size = 1;
    shell().step_direction = 1;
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

// Script lines that click a point, the middle of a rectangle or button, or
// the middle of its left or right half (the two halves of a value box step
// the part before and after its point). Buttons: "" for left, "right" or
// "both".
inline std::string click_line(int x, int y, std::string_view buttons = {}) {
    std::string line = "click " + std::to_string(x) + " " + std::to_string(y);
    if (!buttons.empty()) line += " " + std::string(buttons);
    return line + "\n";
}
enum class Half { left, right };
inline std::string click_line(const Rect& r, std::string_view buttons = {}) {
    return click_line((r.left + r.right) / 2, (r.top + r.bottom) / 2, buttons);
}
inline std::string click_line(const Rect& r, Half half, std::string_view buttons = {}) {
    const int middle = (r.left + r.right) / 2;
    const int x = half == Half::left ? (r.left + middle) / 2 : (middle + r.right) / 2;
    return click_line(x, (r.top + r.bottom) / 2, buttons);
}
inline std::string click_line(const Button& b, std::string_view buttons = {}) { return click_line(b.rect, buttons); }

// A click into a column of order row r of the main screen.
enum class OrderColumn { count, kind, strike, month, price_whole, price_fraction };
inline std::string order_click(int row, OrderColumn column, std::string_view buttons = {}) {
    constexpr int right_of[] = {order_count_right, order_kind_right, order_strike_right, order_month_right,
                                order_price_whole_last + 1, platform::area_width};
    const int c = static_cast<int>(column);
    const int left = c == 0 ? order_area_left : right_of[c - 1];
    return click_line((left + right_of[c]) / 2, order_row_y(row) + order_row_height / 2, buttons);
}

// Script lines from the start screen to the main screen of a fund file that
// holds options: the file chosen, then the load control, the date, the day's
// prices, the theoretical option prices and the OPN screen confirmed.
inline std::string load_to_main_screen_lines(const std::string& fund_file) {
    return "file " + fund_file + "\n" + click_line(start_existing_fund_rect) + click_line(load_control_ok_rect) +
           click_line(date_entry_ok_rect) + click_line(prices_ok_rect) + click_line(source_automatic_rect) +
           click_line(opn_ok_rect);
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

// How many lines of the script's log (alerts, tones, dialogs, the end)
// hold the text, and whether any does.
inline int count_logged(std::string_view part) {
    int n = 0;
    for (const std::string& line : platform::script_log()) n += line.find(part) != std::string::npos;
    return n;
}
inline bool logged(std::string_view part) { return count_logged(part) > 0; }

inline void load_script(std::string_view text) {
    std::string error;
    ASSERT_TRUE(platform::script_load(text, error)) << error;
}

// Every script line was used: only the release of the last click is left.
inline bool script_used_up() { return platform::script_pending() == 1; }
