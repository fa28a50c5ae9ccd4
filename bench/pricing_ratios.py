#!/usr/bin/env python3
"""Runs the side-by-side pricing cases of tessaro_bench (bench/pricing_limits_bench.cpp)
and prints each ratio as the median over the repetitions with its lowest and highest
value, so that the spread on a shared machine shows.

    bench/pricing_ratios.py [build/tessaro_bench] [repetitions]
"""
import json
import statistics
import subprocess
import sys

bench = sys.argv[1] if len(sys.argv) > 1 else "build/tessaro_bench"
repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 10

run = subprocess.run(
    [bench, "--benchmark_filter=bm_limit_", f"--benchmark_repetitions={repetitions}",
     "--benchmark_enable_random_interleaving=true", "--benchmark_format=json"],
    check=True, capture_output=True, text=True)
times = {}
for b in json.loads(run.stdout)["benchmarks"]:
    if b.get("run_type") == "iteration":
        times.setdefault(b["run_name"], []).append(b["cpu_time"])

# (what, numerator, denominator): each ratio is numerator time / denominator time.
ratios = [
    ("price_option / minimal kernel, calls", "bm_limit_price_option/0", "bm_limit_minimal_kernel/0"),
    ("price_option / minimal kernel, puts", "bm_limit_price_option/1", "bm_limit_minimal_kernel/1"),
    ("QuantLib blackFormula / price_option, calls", "bm_limit_quantlib_black_formula/0", "bm_limit_price_option/0"),
    ("QuantLib blackFormula / price_option, puts", "bm_limit_quantlib_black_formula/1", "bm_limit_price_option/1"),
    ("QuantLib implied volatility / OPN search, calls", "bm_limit_quantlib_implied_volatility/0", "bm_limit_opn_search/0"),
    ("QuantLib implied volatility / OPN search, puts", "bm_limit_quantlib_implied_volatility/1", "bm_limit_opn_search/1"),
]

print(f"{repetitions} repetitions, interleaved; cpu time per call, median (lowest to highest)")
for name in sorted(times):
    t = times[name]
    print(f"  {name:42s} {statistics.median(t):9.1f} ns ({min(t):.1f} to {max(t):.1f})")
for what, top, bottom in ratios:
    if top not in times or bottom not in times:
        print(f"  {what}: not measured (built without QuantLib?)")
        continue
    r = [a / b for a, b in zip(times[top], times[bottom])]
    print(f"  {what:48s} {statistics.median(r):5.2f} ({min(r):.2f} to {max(r):.2f})")
