// The funds of the Run's benchmarks.
#include "run_funds.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdint>

#include "fund/order_rows.h"
#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "pricing/warrants.h"
#include "shell/fund_state.h"
#include "ui/screen.h"
#include "ui/text_tables.h"

// Drawing needs the scripted backend and with it a Qt application.
void open_headless_window() {
    static int argc = 1;
    static char name[] = "tessaro_bench";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Kept to the end of the process: a static application would be
        // destroyed after the font cache it tears down.
        new QGuiApplication(argc, argv);
    }
    platform::script_reset();
}

namespace {

constexpr int june = 6, september = 9, december = 12;
constexpr int months[] = {june, september, december};

// Written (positive) or bought contracts of a class into the fund's grid,
// with a price of the day for its premium.
void hold(bool put, int strike, int month, int count, int price) {
    FundRecord& f = fund();
    auto& held = put ? f.fund_puts_held : f.fund_calls_held;
    held[size_t(strike)][size_t(month)] = int16_t(count);
    held[0][size_t(month)] = 1;
    (put ? f.put_price_whole : f.call_price_whole)[size_t(strike)][size_t(month)] = int16_t(price);
}

// The fund's payoff at expiry at each strike position, from the classes it
// holds, as the commits of its trades have left it.
void store_held_payoff() {
    FundRecord& f = fund();
    const int64_t z = f.contract_size / 10;
    for (int j = 0; j <= f.strike_count; ++j) {
        const int64_t p = f.strike_value[size_t(j)];
        int64_t sum = 0;
        for (int k = 1; k <= f.strike_count; ++k)
            for (int m = 1; m <= 12; ++m) {
                const int64_t strike = f.strike_value[size_t(k)];
                sum -= f.fund_calls_held[size_t(k)][size_t(m)] * z * std::max<int64_t>(p - strike, 0);
                sum -= f.fund_puts_held[size_t(k)][size_t(m)] * z * std::max<int64_t>(strike - p, 0);
            }
        f.fund_payoff_by_position[size_t(j)] = int32_t(sum);
    }
}

void add_warrants() {
    FundRecord& f = fund();
    struct Warrant { int slot; WarrantKind kind; double strike, price; };
    const Warrant warrants[] = {{2, WarrantKind::call, 400, 3.6},
                                {3, WarrantKind::american_put, 380, 0.8},
                                {4, WarrantKind::european_put, 420, 2.5},
                                {6, WarrantKind::call, 260, 1.8},
                                {8, WarrantKind::american_put, 900, 2.5}};
    for (const Warrant& w : warrants) {
        f.slot_active[size_t(w.slot)] = 1;
        f.slot_price[size_t(w.slot)] = w.price;
        f.warrant_kind[size_t(w.slot)] = w.kind;
        f.warrant_strike[size_t(w.slot)] = w.strike;
        f.warrant_ratio[size_t(w.slot)] = 0.1;
        f.warrant_expiry_day[size_t(w.slot)] = 15;
        f.warrant_expiry_month[size_t(w.slot)] = 12;
        f.warrant_expiry_year[size_t(w.slot)] = 2027;
        f.slot_quantity[size_t(w.slot)] = 1000;
    }
    for (int slot = 2; slot < slot_count; ++slot) warrant_state().revalue[size_t(slot)] = 1;
}

// One trial row on a class: kind, strike position, month, count, price.
void set_row(int set, int r, OrderKind kind, int strike, int month, int count, int price) {
    OrderRow& row = trial_orders().rows[size_t(set)][size_t(r)];
    row.kind = kind;
    row.count = int16_t(count);
    row.strike_position = int16_t(strike);
    row.month_slot = int16_t(month);
    row.price_whole = int16_t(price);
    row.price = row.price_whole;
    set_result(set).has_entries = 1;
}

void start_fund(double lead) {
    fill_text_tables();
    shell() = ShellState{};
    fund() = FundRecord{};
    reset_fund_state(true);
    reset_run_state();
    reset_trial_orders();
    FundRecord& f = fund();
    f.market_code = Market::usa;
    f.lead_is_share = 0;
    f.contract_size = 100;
    build_market_tables(true);
    f.slot_price[0] = lead;
    f.slot_price[1] = 40.0;
    f.lead_option_price = lead;
    f.call_opn = 20;
    f.put_opn = 22;
    f.market_rate = 50;
    f.margin_normal_pct = 20;
    f.margin_min_otm_pct = 10;
    f.margin_smaller_side_pct = 50;
    f.working_balance = 2000000;
    f.zone_base = 2000000;
    f.slot_quantity[1] = 500;
    f.slot_price[ref1_slot] = 250.0;
    f.slot_price[ref2_slot] = 900.0;
    build_market_tables(false);
    current_date() = CurrentDate{.day = 15, .month = 3, .year = 2026};
    compute_expiry_times();
    mark_cycle_months();
}

}  // namespace

void set_up_run_fund(FundShape shape, double lead) {
    start_fund(lead);
    FundRecord& f = fund();
    if (shape == FundShape::full) {
        for (int k = 0; k < 13; ++k) {
            hold(false, 82 + k, months[k % 3], 3 + k, 12 - k % 7);    // written calls above 400
            hold(true, 66 + k, months[k % 3], 2 + k % 4, 4 + k % 5);  // written puts below 400
        }
        add_warrants();
        // Each trial: eight rows on classes the fund holds (so that no table
        // passes 13 classes): sales and purchases of calls and puts.
        constexpr OrderKind kinds[order_rows] = {OrderKind::sell_call, OrderKind::sell_call, OrderKind::sell_call,
                                                 OrderKind::sell_put,  OrderKind::sell_put,  OrderKind::buy_call,
                                                 OrderKind::buy_put,   OrderKind::sell_call};
        for (int set = 1; set <= trial_count; ++set)
            for (int r = 0; r < order_rows; ++r) {
                const int k = (2 * r + set) % 13;
                set_row(set, r, kinds[r], is_put(kinds[r]) ? 66 + k : 82 + k, months[k % 3], 1 + r % 3, 2 + r);
            }
    } else if (shape == FundShape::one_class) {
        hold(false, 82, june, 3, 9);
        hold(true, 78, june, 2, 7);
        add_warrants();
        set_row(1, 0, OrderKind::sell_call, 82, june, 1, 9);
        set_row(2, 0, OrderKind::buy_put, 78, june, 1, 8);
        set_row(3, 0, OrderKind::sell_put, 78, june, 4, 6);
    } else {
        f.slot_quantity[1] = 0;
        set_row(1, 0, OrderKind::sell_call, 82, june, 1, 5);
    }
    store_held_payoff();
    run_state().edited_trial = 1;
    run_state().comparison_set = 0;
}
