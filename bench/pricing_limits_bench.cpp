// How close the pricing model comes to its limit, measured side by side on
// the same inputs: price_option against the least work the model needs (the
// minimal kernel) and against QuantLib's blackFormula; the OPN search against
// QuantLib's implied volatility solver on the same market prices. QuantLib is
// linked to this benchmark only; without it the QuantLib cases are left out.
// bench/pricing_ratios.py runs these cases and prints the ratios.
#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "pricing/implied_volatility.h"
#include "pricing/normal_table.h"
#include "pricing/pricing.h"

#ifdef TESSARO_HAVE_QUANTLIB
#include <ql/pricingengines/blackformula.hpp>
#endif

namespace {

// The inputs of bm_price_option, European only (the minimal kernel and
// QuantLib's formula know no American floor): S = 100, r = 5 %, five
// strikes, four lifetimes from one day to two years, three volatilities.
std::vector<PricingBlock> pricing_inputs(uint8_t put) {
    build_normal_table();
    std::vector<PricingBlock> blocks;
    for (double k : {70.0, 90.0, 100.0, 110.0, 140.0})
        for (double t : {0.003, 0.1, 0.5, 2.0})
            for (double sigma : {0.1, 0.25, 0.6})
                blocks.push_back(PricingBlock{.s = 100, .k = k, .r = 0.05, .sigma = sigma, .t = t,
                                              .put_flag = put});
    return blocks;
}

// N(d) from the table's probabilities with nothing but the index rounding
// (one conversion in the processor's rounding, to nearest, halves to even)
// and the clamp to the table's end, whose entry is exactly 1.
double kernel_n(const NormalProbabilities& n, double d) {
    const double scaled = std::min(double(normal_table_limit), std::fabs(d * 1000.0));
    const double entry = n[size_t(_mm_cvtsd_si32(_mm_set_sd(scaled)))];
    return d > 0 ? entry : 1.0 - entry;
}

// The minimal kernel of the model: one log, one exp, one sqrt, two divisions
// (S / K and the one for d1; d2 = d1 - v) and two table reads; no guards, no
// American floor, nothing stored.
double minimal_kernel(const NormalProbabilities& n, const PricingBlock& b) {
    const double v = std::sqrt(b.t) * b.sigma;
    const double d1 = (std::log(b.s / b.k) + (b.sigma * b.sigma * 0.5 + b.r) * b.t) / v;
    const double d2 = d1 - v;
    const double discounted_strike = std::exp(-b.r * b.t) * b.k;
    if (b.put_flag == 1) return discounted_strike * kernel_n(n, -d2) - b.s * kernel_n(n, -d1);
    return b.s * kernel_n(n, d1) - discounted_strike * kernel_n(n, d2);
}

// Calls (argument 0) and European puts (argument 1) through price_option.
void bm_limit_price_option(benchmark::State& state) {
    std::vector<PricingBlock> blocks = pricing_inputs(uint8_t(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(price_option(blocks[i]));
        if (++i == blocks.size()) i = 0;
    }
}
BENCHMARK(bm_limit_price_option)->Arg(0)->Arg(1);

// The same inputs through the minimal kernel.
void bm_limit_minimal_kernel(benchmark::State& state) {
    const std::vector<PricingBlock> blocks = pricing_inputs(uint8_t(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(minimal_kernel(normal_probabilities, blocks[i]));
        if (++i == blocks.size()) i = 0;
    }
}
BENCHMARK(bm_limit_minimal_kernel)->Arg(0)->Arg(1);

// Market prices for the OPN search: the exact Black/Scholes prices of the
// grid's calls (argument 0) or puts (argument 1) at volatilities from 7 % to
// 83 %, so that the search stops after 7 to 83 steps. Options with less
// than a hundredth of time value are left out: their price says next to
// nothing of the volatility, and QuantLib's solver refuses some of them.
struct QuotedOption {
    PricingBlock block;  // the inputs but sigma
    double price;        // market price
};

double exact_normal(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

std::vector<QuotedOption> quoted_options(uint8_t put) {
    std::vector<QuotedOption> quotes;
    int n = 0;
    for (const PricingBlock& b : pricing_inputs(put)) {
        const double sigma = 0.07 + 0.04 * (n++ % 20);
        const double v = sigma * std::sqrt(b.t);
        const double d1 = (std::log(b.s / b.k) + (b.r + sigma * sigma / 2) * b.t) / v;
        const double dk = b.k * std::exp(-b.r * b.t);
        const double price = put == 1 ? dk * exact_normal(-(d1 - v)) - b.s * exact_normal(-d1)
                                      : b.s * exact_normal(d1) - dk * exact_normal(d1 - v);
        const double intrinsic = std::max(put == 1 ? dk - b.s : b.s - dk, 0.0);
        if (price - intrinsic >= 0.01) quotes.push_back({b, price});
    }
    return quotes;
}

// One OPN search per iteration, over the quoted options in turn.
void bm_limit_opn_search(benchmark::State& state) {
    std::vector<QuotedOption> quotes = quoted_options(uint8_t(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(implied_sigma(quotes[i].block, quotes[i].price));
        if (++i == quotes.size()) i = 0;
    }
}
BENCHMARK(bm_limit_opn_search)->Arg(0)->Arg(1);

// The longest search: a market price that no volatility up to 200 % reaches.
void bm_limit_opn_search_all_steps(benchmark::State& state) {
    build_normal_table();
    PricingBlock b{.s = 100, .k = 100, .r = 0.05, .t = 0.25};
    for (auto _ : state) benchmark::DoNotOptimize(implied_sigma(b, 90.0));
}
BENCHMARK(bm_limit_opn_search_all_steps);

#ifdef TESSARO_HAVE_QUANTLIB
namespace ql = QuantLib;

ql::Option::Type option_type(const PricingBlock& b) {
    return b.put_flag == 1 ? ql::Option::Put : ql::Option::Call;
}

// QuantLib's Black formula on the same S, K, r, sigma and t: the caller
// forms the discount factor, the forward and the standard deviation first.
void bm_limit_quantlib_black_formula(benchmark::State& state) {
    const std::vector<PricingBlock> blocks = pricing_inputs(uint8_t(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        const PricingBlock& b = blocks[i];
        const double discount = std::exp(-b.r * b.t);
        benchmark::DoNotOptimize(ql::blackFormula(option_type(b), b.k, b.s / discount,
                                                  b.sigma * std::sqrt(b.t), discount));
        if (++i == blocks.size()) i = 0;
    }
}
BENCHMARK(bm_limit_quantlib_black_formula)->Arg(0)->Arg(1);

// QuantLib's implied volatility solver on the same market prices, to its
// default accuracy (10^-6 in the standard deviation), sigma = deviation / sqrt(t).
void bm_limit_quantlib_implied_volatility(benchmark::State& state) {
    const std::vector<QuotedOption> quotes = quoted_options(uint8_t(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        const PricingBlock& b = quotes[i].block;
        const double discount = std::exp(-b.r * b.t);
        const double deviation = ql::blackFormulaImpliedStdDev(option_type(b), b.k, b.s / discount,
                                                               quotes[i].price, discount);
        benchmark::DoNotOptimize(deviation / std::sqrt(b.t));
        if (++i == quotes.size()) i = 0;
    }
}
BENCHMARK(bm_limit_quantlib_implied_volatility)->Arg(0)->Arg(1);
#endif

}  // namespace
