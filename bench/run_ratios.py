#!/usr/bin/env python3
"""Runs the Run's side-by-side cases of tessaro_bench (bench/run_bench.cpp) in one
interleaved run and prints each ratio as the median over the repetitions with its
lowest and highest value, so that the spread on a shared machine shows:
evaluate_all beside its kernel for each fund shape, and a Run click's own work
beside the bare repaint of the window.

    bench/run_ratios.py [build/tessaro_bench] [repetitions]
"""
import json
import statistics
import subprocess
import sys

bench = sys.argv[1] if len(sys.argv) > 1 else "build/tessaro_bench"
repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 10

run = subprocess.run(
    [bench, "--benchmark_filter=bm_evaluate_shape|bm_run_kernel|bm_run_button|bm_bare_repaint",
     f"--benchmark_repetitions={repetitions}", "--benchmark_enable_random_interleaving=true",
     "--benchmark_format=json"],
    check=True, capture_output=True, text=True)
times = {}
for b in json.loads(run.stdout)["benchmarks"]:
    if b.get("error_occurred"):
        sys.exit(f"{b['run_name']}: {b.get('error_message', 'failed')}")
    if b.get("run_type") == "iteration":
        times.setdefault(b["run_name"], []).append(b["cpu_time"])

ratios = [
    ("evaluate_all / kernel, 13 + 13 classes", "bm_evaluate_shape/0", "bm_run_kernel/0"),
    ("evaluate_all / kernel, one class a side", "bm_evaluate_shape/1", "bm_run_kernel/1"),
    ("evaluate_all / kernel, smallest fund", "bm_evaluate_shape/2", "bm_run_kernel/2"),
    ("Run click / bare repaint", "bm_run_button", "bm_bare_repaint"),
]

print(f"{repetitions} repetitions, interleaved; cpu time per call, median (lowest to highest)")
for name in sorted(times):
    t = times[name]
    print(f"  {name:24s} {statistics.median(t):9.2f} us ({min(t):.2f} to {max(t):.2f})")
for what, top, bottom in ratios:
    r = [a / b for a, b in zip(times[top], times[bottom])]
    print(f"  {what:42s} {statistics.median(r):5.2f} ({min(r):.2f} to {max(r):.2f})")
