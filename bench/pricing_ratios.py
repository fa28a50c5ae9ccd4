#!/usr/bin/env python3
"""Runs the side-by-side pricing cases of tessaro_bench (bench/pricing_limits_bench.cpp)
and prints each ratio as the median over the repetitions with its lowest and highest
value, so that the spread on a shared machine shows.

    bench/pricing_ratios.py [build/tessaro_bench] [repetitions]
"""
import sys

from interleaved_ratios import print_ratios

bench = sys.argv[1] if len(sys.argv) > 1 else "build/tessaro_bench"
repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 10

# (what, numerator, denominator): each ratio is numerator time / denominator time.
ratios = [
    ("price_option / minimal kernel, calls", "bm_limit_price_option/0", "bm_limit_minimal_kernel/0"),
    ("price_option / minimal kernel, puts", "bm_limit_price_option/1", "bm_limit_minimal_kernel/1"),
    ("QuantLib blackFormula / price_option, calls", "bm_limit_quantlib_black_formula/0", "bm_limit_price_option/0"),
    ("QuantLib blackFormula / price_option, puts", "bm_limit_quantlib_black_formula/1", "bm_limit_price_option/1"),
    ("QuantLib implied volatility / OPN search, calls", "bm_limit_quantlib_implied_volatility/0", "bm_limit_opn_search/0"),
    ("QuantLib implied volatility / OPN search, puts", "bm_limit_quantlib_implied_volatility/1", "bm_limit_opn_search/1"),
]

print_ratios(bench, "bm_limit_", repetitions, ratios, "ns", 42, missing_note="built without QuantLib?")
