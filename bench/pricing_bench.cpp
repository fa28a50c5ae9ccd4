// Speed of the pricing model: one table lookup, one option price, the
// warrant OPN search and a full warrant valuation, as a click runs them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "fund/expiry_calendar.h"
#include "fund/fund_record.h"
#include "pricing/pricing.h"
#include "pricing/warrants.h"
#include "shell/fund_state.h"

namespace {

void bm_normal_cdf(benchmark::State& state) {
    // Built before the timed loop, so the lookups find a filled table and its construction is not
    // measured.
    build_normal_table();
    std::vector<double> ds;
    // 1024 evenly spaced arguments from -5 (i = 0) to +5 (i = 1023), so both signs and many table
    // entries are read.
    for (int i = 0; i < 1024; ++i) ds.push_back(-5.0 + 10.0 * i / 1023.0);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(normal_cdf(ds[i]));
        // The count of 1024 is a power of two, so the mask wraps 1023 + 1 back to 0 without a
        // branch or division. Another count would need another way to wrap.
        i = (i + 1) & 1023;
    }
}
BENCHMARK(bm_normal_cdf);

// Calls (argument 0) or American puts (argument 1) across strikes, times and
// volatilities.
void bm_price_option(benchmark::State& state) {
    build_normal_table();
    // One argument sets both flags below, so an American call or a European put is not measured
    // here.
    const uint8_t put = static_cast<uint8_t>(state.range(0));
    std::vector<PricingBlock> blocks;
    // 5 strikes, 4 times and 3 volatilities give 60 blocks around a price of 100, built outside
    // the timed loop.
    for (double k : {70.0, 90.0, 100.0, 110.0, 140.0})
        for (double t : {0.003, 0.1, 0.5, 2.0})
            for (double sigma : {0.1, 0.25, 0.6})
                blocks.push_back(PricingBlock{.s = 100, .k = k, .r = 0.05, .sigma = sigma, .t = t,
                                              .put_flag = put, .american_flag = put});
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(price_option(blocks[i]));
        if (++i == blocks.size()) i = 0;
    }
}
BENCHMARK(bm_price_option)->Arg(0)->Arg(1);

// The longest search: a market price no volatility reaches, 200 steps.
void bm_warrant_opn_search(benchmark::State& state) {
    build_normal_table();
    for (auto _ : state) {
        // A fresh block for each search, so every pass starts from the same inputs. The price of
        // 90 is out of reach because even 200 % volatility brings this call to less than 40.
        PricingBlock b{.s = 100, .k = 100, .r = 0.05, .t = 0.25};
        benchmark::DoNotOptimize(warrant_opn_search(b, 90.0));
    }
}
BENCHMARK(bm_warrant_opn_search);

// Five warrants (three on the lead value, one on each reference value) on an
// index fund's grid of 200 strikes.
void set_up_fund() {
    // The table and both resets come before the fields are filled, so the values set below are the
    // ones the valuation sees.
    build_normal_table();
    reset_fund_state(true);
    reset_warrant_state();
    FundRecord& f = fund();
    f.strike_count = max_strikes;
    // The loop includes index max_strikes: 200 * 25 = 5000, which still fits int16_t. Index 100
    // holds 2500, the lead price set below.
    for (int j = 0; j <= max_strikes; ++j) f.strike_value[j] = static_cast<int16_t>(j * 25);
    f.market_rate = 50;
    f.slot_price[0] = 2500;
    f.slot_price[1] = 250;
    f.expected_dividend[1] = 60;
    f.slot_price[ref1_slot] = 1250;
    f.slot_price[ref2_slot] = 5000;
    struct Warrant { int slot; WarrantKind kind; double strike, price; };
    // Strikes lie at or near the price of the value each warrant refers to: 2400 to 2600 against
    // 2500, 1300 against 1250, 5000 against 5000.
    const Warrant warrants[] = {{2, WarrantKind::call, 2500, 36.0},
                                {3, WarrantKind::american_put, 2400, 8.0},
                                {4, WarrantKind::european_put, 2600, 15.0},
                                {6, WarrantKind::call, 1300, 18.0},
                                {8, WarrantKind::american_put, 5000, 25.0}};
    for (const Warrant& w : warrants) {
        f.slot_active[w.slot] = 1;
        f.slot_price[w.slot] = w.price;
        f.warrant_kind[w.slot] = w.kind;
        f.warrant_strike[w.slot] = w.strike;
        f.warrant_ratio[w.slot] = 0.1;
        f.warrant_expiry_day[w.slot] = 15;
        f.warrant_expiry_month[w.slot] = 12;
        f.warrant_expiry_year[w.slot] = 1996;
    }
    current_date() = CurrentDate{.day = 15, .month = 3, .year = 1995};
    // Must name the same day and month as current_date above. The warrants then have 21 months to
    // run, from 15 March 1995 to 15 December 1996.
    expiry_calendar().day_number = warrant_day_number(15, 3);
}

void bm_value_warrants(benchmark::State& state) {
    set_up_fund();
    WarrantState& v = warrant_state();
    for (auto _ : state) {
        // The flags are raised again before each pass to request a new valuation of the warrants.
        // Setting them is part of the measured time.
        for (int slot = 2; slot < slot_count; ++slot) v.revalue[slot] = 1;
        value_warrants();
        benchmark::DoNotOptimize(v.grid_value[2][100]);
    }
}
BENCHMARK(bm_value_warrants)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
