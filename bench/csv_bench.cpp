// Speed of the spreadsheet files: an import of a price file of 30 lines
// (read, checked whole, set) and the export of the fund with three trials
// into one CSV file, on the fund of 13 call and 13 put classes.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include "fund/order_rows.h"
#include "evaluation/run.h"
#include "evaluation/set_result.h"
#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "shell/fund_state.h"
#include "ui/text_tables.h"
#include "storage/csv_export.h"
#include "storage/fund_file.h"
#include "storage/price_file.h"
#include "run_funds.h"

namespace {

void open_headless() {
    open_headless_window();
    fill_text_tables();
}

QTemporaryDir& work_folder() {
    static QTemporaryDir folder;
    return folder;
}
std::string work_path(const char* name) { return work_folder().filePath(name).toStdString(); }

// The session fund (13 call and 13 put classes) on 15 March 2026, evaluated,
// with three trials of sales on its classes, each evaluated.
bool set_up_fund() {
    open_headless();
    const std::string path =
        (QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/session/DAX_____.001").toStdString();
    if (load_fund_file(path) != LoadStatus::loaded) return false;
    current_date() = CurrentDate{.day = 15, .month = 3, .year = 2026};
    compute_expiry_times();
    evaluate_all(RunInputs{});

    FundRecord& f = fund();
    TrialOrders& t = trial_orders();
    for (int set = 1; set <= trial_count; ++set) {
        int row = 0;
        for (int s = 1; s <= f.strike_count && row < 4; ++s)
            for (int m = 1; m <= 12 && row < 4; ++m) {
                if (f.fund_calls_held[size_t(s)][size_t(m)] == 0 || (s + set) % 2 != 0) continue;
                OrderRow& r = t.rows[size_t(set)][size_t(row++)];
                r.kind = OrderKind::sell_call;
                r.count = int16_t(set + row);
                r.strike_position = int16_t(s);
                r.month_slot = int16_t(m);
                r.price_whole = int16_t(10 + row);
                r.price = r.price_whole;
            }
        set_result(set).has_entries = 1;
        evaluate_trial(set, RunInputs{});
    }
    return true;
}

// A price file with a header and a price for the lead value, both reference
// values and every held option: 30 lines.
std::string price_file_of_the_fund() {
    const FundRecord& f = fund();
    std::string text = "Typ;Monat;Basis;Kurs\nBasiswert;1612.3\nRef1;245.7\nRef2;88.8\n";
    for (int put = 0; put < 2; ++put)
        for (int s = 1; s <= f.strike_count; ++s)
            for (int m = 1; m <= 12; ++m)
                if ((put ? f.fund_puts_held : f.fund_calls_held)[size_t(s)][size_t(m)] != 0)
                    text += std::string(put ? "Put;" : "Call;") + f.month_text[size_t(m)] + ";" +
                            price_file_strike_text(s) + ";" + std::to_string(20 + s % 50) + "." + std::to_string(s % 10) + "\n";
    return text;
}

void bm_price_file_import(benchmark::State& state) {
    if (!set_up_fund()) return state.SkipWithError("the session fund does not load");
    const std::string text = price_file_of_the_fund();
    const std::string path = work_path("prices.csv");
    std::vector<std::string> lines;
    for (size_t p = 0; p < text.size();) {
        const size_t end = text.find('\n', p);
        lines.push_back(text.substr(p, end - p));
        p = end + 1;
    }
    if (lines.size() != 30 || !platform::write_lines(path, lines)) return state.SkipWithError("no price file of 30 lines");
    for (auto _ : state) {
        const PriceFileCheck check = check_price_file(path);
        if (!check.faults.empty()) return state.SkipWithError("the price file was refused");
        benchmark::DoNotOptimize(apply_price_lines(check.prices));
    }
}
BENCHMARK(bm_price_file_import)->Unit(benchmark::kMicrosecond);

void bm_csv_export_four_sets(benchmark::State& state) {
    if (!set_up_fund()) return state.SkipWithError("the session fund does not load");
    const std::string path = work_path("export.csv");
    // Head, prices, and five tables for each of the four sets.
    const std::vector<std::string> first = csv_export_lines();
    if (std::count(first.begin(), first.end(), std::string()) != 2 + 4 * 5 - 1)
        return state.SkipWithError("the export does not hold four sets");
    for (int set = 1; set <= trial_count; ++set)
        if (set_result(set).calls.class_count == 0) return state.SkipWithError("a trial without classes");
    for (auto _ : state) {
        const std::vector<std::string> lines = csv_export_lines();
        if (!platform::write_lines(path, lines)) return state.SkipWithError("the export was not written");
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(bm_csv_export_four_sets)->Unit(benchmark::kMicrosecond);

}  // namespace
