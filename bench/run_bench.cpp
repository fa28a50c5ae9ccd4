// Speed of the Run: the whole evaluation of the fund and three trials as the
// main screen runs it on entry, and one "R u n" click on the edited trial
// with the right panel drawn off-screen and put on the window, beside the
// bare repaint of a window of the same size that a click costs the least
// Qt widget program (bench/minimal_qt).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "main/run_commands.h"
#include "fund/order_rows.h"
#include "evaluation/risk_figures.h"
#include "evaluation/run.h"
#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "fund/market_tables.h"
#include "platform/script.h"
#include "pricing/option_prices.h"
#include "pricing/pricing.h"
#include "pricing/warrants.h"
#include "shell/fund_state.h"
#include "main/main_screen.h"
#include "main/main_state.h"
#include "ui/screen.h"
#include "ui/text_tables.h"

namespace {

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

constexpr int june = 6, september = 9, december = 12;

void hold(bool put, int strike, int month, int count) {
    FundRecord& f = fund();
    auto& held = put ? f.fund_puts_held : f.fund_calls_held;
    held[size_t(strike)][size_t(month)] = int16_t(count);
    held[0][size_t(month)] = 1;
}

// A US index fund at 400 (strikes every 5 points), contract size 100, with
// 13 call and 13 put classes over three months, five warrants and three
// trials of eight rows each.
void set_up_fund() {
    fill_text_tables();
    shell() = ShellState{};
    fund() = FundRecord{};
    reset_fund_state(true);
    FundRecord& f = fund();
    f.market_code = Market::usa;
    f.lead_is_share = 0;
    f.contract_size = 100;
    build_market_tables(true);
    f.slot_price[0] = 400.0;
    f.slot_price[1] = 40.0;
    f.lead_option_price = 400.0;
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

    const int months[] = {june, september, december};
    for (int k = 0; k < 13; ++k) {
        hold(false, 82 + k, months[k % 3], 3 + k);       // written calls above 400
        hold(true, 66 + k, months[k % 3], 2 + k % 4);    // written puts below 400
    }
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

    // Each trial: eight rows on classes the fund holds (so that no table
    // passes 13 classes): sales and purchases of calls and puts.
    constexpr OrderKind kinds[order_rows] = {OrderKind::sell_call, OrderKind::sell_call, OrderKind::sell_call,
                                             OrderKind::sell_put,  OrderKind::sell_put,  OrderKind::buy_call,
                                             OrderKind::buy_put,   OrderKind::sell_call};
    TrialOrders& t = trial_orders();
    for (int set = 1; set <= trial_count; ++set) {
        for (int r = 0; r < order_rows; ++r) {
            OrderRow& row = t.rows[size_t(set)][size_t(r)];
            const int k = (2 * r + set) % 13;
            row.kind = kinds[r];
            row.count = int16_t(1 + r % 3);
            row.strike_position = int16_t(is_put(row.kind) ? 66 + k : 82 + k);
            row.month_slot = int16_t(months[k % 3]);
            row.price_whole = int16_t(2 + r);
            row.price = row.price_whole;
        }
        set_result(set).has_entries = 1;
    }
    run_state().edited_trial = 1;
    run_state().comparison_set = 0;
}

// The whole evaluation of four sets; argument 1 values the warrants again
// at every pass, as after a change of the prices.
void bm_evaluate_all(benchmark::State& state) {
    open_headless_window();
    set_up_fund();
    const bool revalue = state.range(0) != 0;
    evaluate_all(run_inputs());
    for (int set = 1; set <= trial_count; ++set)
        if (!set_result(set).has_entries || set_result(set).calls.class_count < 12) state.SkipWithError("trial refused");
    for (auto _ : state) {
        if (revalue)
            for (int slot = 2; slot < slot_count; ++slot) warrant_state().revalue[size_t(slot)] = 1;
        evaluate_all(run_inputs());
        benchmark::DoNotOptimize(set_result(3).best_result);
    }
}
BENCHMARK(bm_evaluate_all)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One Run of the edited trial from the button as the main loop calls it
// (internally: no press animation, no completeness pause), the right panel
// drawn off-screen and put on the window in one step.
void bm_run_button(benchmark::State& state) {
    open_headless_window();
    set_up_fund();
    draw_main_layout();
    evaluate_all(run_inputs());
    for (auto _ : state) {
        run_button(RunCall::internal);
        benchmark::DoNotOptimize(set_result(1).best_result);
    }
}
BENCHMARK(bm_run_button)->Unit(benchmark::kMicrosecond);

// The grid top that gives the risk curves `points` points on the US grid
// (strike step 5); 0 keeps the Run's own top (601 points).
void set_risk_grid(int points) {
    if (points <= 0) return;
    for (int set = 0; set < set_count; ++set) set_result(set).grid_top = int16_t(5 * (points - 1));
}

// All risk figures and both curves of the four sets, as the risk panel, the
// dump or the export asks for them.
void bm_risk_figures(benchmark::State& state) {
    open_headless_window();
    set_up_fund();
    evaluate_all(run_inputs());
    set_risk_grid(int(state.range(0)));
    static RiskFigures risk[set_count];
    for (auto _ : state) {
        for (int set = 0; set < set_count; ++set) compute_risk_figures(set, risk[set]);
        benchmark::DoNotOptimize(risk[3].expected_result);
    }
    state.counters["points"] = risk[0].point_count;
}
BENCHMARK(bm_risk_figures)->Arg(200)->Arg(0)->Unit(benchmark::kMicrosecond);

// The floor of the risk figures: every class of the four sets priced once at
// every grid point, nothing else.
void bm_risk_pricing_floor(benchmark::State& state) {
    open_headless_window();
    set_up_fund();
    evaluate_all(run_inputs());
    set_risk_grid(int(state.range(0)));
    const FundRecord& f = fund();
    for (auto _ : state) {
        double sum = 0.0;
        for (int set = 0; set < set_count; ++set) {
            const SetResult& s = set_result(set);
            PricingBlock b = fund_pricing_block();
            for (const bool put : {false, true}) {
                const SeriesTable<int16_t>& held = put ? s.put_count : s.call_count;
                b.put_flag = put ? 1 : 0;
                b.sigma = (put ? f.put_opn : f.call_opn) / 100.0;
                for (int m = 1; m <= 12; ++m)
                    for (int j = 1; j <= f.strike_count; ++j) {
                        if (held[size_t(j)][size_t(m)] == 0) continue;
                        b.k = option_strike(j);
                        b.t = time_to_expiry(m);
                        for (int p = 0; p <= s.grid_top; p += 5) {
                            b.s = p;
                            sum += price_option(b);
                        }
                    }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(bm_risk_pricing_floor)->Arg(200)->Arg(0)->Unit(benchmark::kMicrosecond);

// The least a click can cost a Qt widget program that shows a picture of
// the drawing area: one pixel row changed and the whole picture painted
// into the window's backing image, as its paint event does.
void bm_bare_repaint(benchmark::State& state) {
    open_headless_window();
    QImage picture(platform::area_width, platform::area_height, QImage::Format_RGB32);
    QImage backing(picture.size(), QImage::Format_RGB32);
    picture.fill(QColor(190, 190, 190));
    int shade = 190;
    for (auto _ : state) {
        shade = shade == 190 ? 180 : 190;
        {
            QPainter p(&picture);
            p.fillRect(0, 0, picture.width(), 1, QColor(shade, shade, shade));
        }
        QPainter p(&backing);
        p.drawImage(0, 0, picture);
        p.end();
        benchmark::DoNotOptimize(backing.constBits());
    }
}
BENCHMARK(bm_bare_repaint)->Unit(benchmark::kMicrosecond);

}  // namespace
