// Speed of the Run: the whole evaluation of the fund and three trials as the
// main screen runs it on entry, beside the kernel of the same work, and one "R u n" click on the edited trial
// with the right panel drawn off-screen and put on the window, beside the
// bare repaint of a window of the same size that a click costs the least
// Qt widget program (bench/minimal_qt).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <string>

#include "main/run_commands.h"
#include "run_funds.h"
#include "run_kernel.h"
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

// The whole evaluation of four sets; argument 1 values the warrants again
// at every pass, as after a change of the prices.
void bm_evaluate_all(benchmark::State& state) {
    open_headless_window();
    set_up_run_fund(FundShape::full);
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

// The funds on which the kernel must give what evaluate_all gives: every
// shape at lead prices below, on and above a strike, with tenths, on either
// side of a grid top.
constexpr double check_leads[] = {380.0, 399.9, 400.0, 415.5, 433.3};

// What the kernel gives beside what evaluate_all gives, on the table of
// funds; an empty text when every set agrees to the bit.
std::string kernel_mismatch() {
    std::string out;
    int sets = 0;
    for (const FundShape shape : {FundShape::full, FundShape::one_class, FundShape::smallest})
        for (const double lead : check_leads) {
            set_up_run_fund(shape, lead);
            const FundRecord& f = fund();
            const bool one_tier = std::all_of(f.fee_tier.begin(), f.fee_tier.end(), [&](int16_t p) { return p == f.fee_tier[0]; });
            if (f.fee_option_flat != 0 || !one_tier) return "the kernel takes fees of one percentage";
            evaluate_all(run_inputs());
            KernelSets k;
            run_kernel(k);
            for (int s = 0; s < set_count; ++s) {
                const SetResult& r = set_result(s);
                const KernelSet& e = k[size_t(s)];
                const bool evaluated = s == 0 || r.has_entries;
                if (evaluated != e.evaluated) return "sets evaluated differ";
                if (!evaluated) continue;
                ++sets;
                if (r.refusals.count != 0) return "a set was refused";
                if (r.margin.margin != e.margin || r.best_result != e.best_result || r.zone_low != e.zone_low ||
                    r.zone_high != e.zone_high || std::memcmp(&r.result_at_price, &e.result_at_price, sizeof(double)) != 0)
                    out += "shape " + std::to_string(int(shape)) + " lead " + std::to_string(lead) + " set " +
                           std::to_string(s) + ": margin " + std::to_string(r.margin.margin) + "/" +
                           std::to_string(e.margin) + " best " + std::to_string(r.best_result) + "/" +
                           std::to_string(e.best_result) + " zone " + std::to_string(r.zone_low) + "-" +
                           std::to_string(r.zone_high) + "/" + std::to_string(e.zone_low) + "-" +
                           std::to_string(e.zone_high) + " at price " + std::to_string(r.result_at_price) + "/" +
                           std::to_string(e.result_at_price) + "\n";
            }
        }
    if (out.empty() && sets < 40) return "fewer than 40 sets compared";
    return out;
}

// The check runs once, before the first of the paired benchmarks.
bool kernel_agrees(benchmark::State& state) {
    static const std::string mismatch = kernel_mismatch();
    if (!mismatch.empty()) state.SkipWithError(mismatch.c_str());
    return mismatch.empty();
}

// evaluate_all and its kernel on each shape (0 full, 1 one class a side,
// 2 smallest), for their ratio in one interleaved run.
void bm_evaluate_shape(benchmark::State& state) {
    open_headless_window();
    if (!kernel_agrees(state)) return;
    set_up_run_fund(FundShape(state.range(0)));
    evaluate_all(run_inputs());
    for (auto _ : state) {
        evaluate_all(run_inputs());
        benchmark::DoNotOptimize(set_result(1).best_result);
    }
}
BENCHMARK(bm_evaluate_shape)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void bm_run_kernel(benchmark::State& state) {
    open_headless_window();
    if (!kernel_agrees(state)) return;
    set_up_run_fund(FundShape(state.range(0)));
    evaluate_all(run_inputs());
    KernelSets k;
    for (auto _ : state) {
        run_kernel(k);
        benchmark::DoNotOptimize(k[1].best_result);
    }
}
BENCHMARK(bm_run_kernel)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// One Run of the edited trial from the button as the main loop calls it
// (internally: no press animation, no completeness pause), the right panel
// drawn off-screen and put on the window in one step.
void bm_run_button(benchmark::State& state) {
    open_headless_window();
    set_up_run_fund(FundShape::full);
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
    set_up_run_fund(FundShape::full);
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
    set_up_run_fund(FundShape::full);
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
