#!/usr/bin/env python3
"""Runs the Run's side-by-side cases of tessaro_bench (bench/run_bench.cpp) in one
interleaved run and prints each ratio as the median over the repetitions with its
lowest and highest value, so that the spread on a shared machine shows:
evaluate_all beside its kernel for each fund shape, and a Run click's own work
beside the bare repaint of the window.

    bench/run_ratios.py [build/tessaro_bench] [repetitions]
"""
import sys

from interleaved_ratios import print_ratios

bench = sys.argv[1] if len(sys.argv) > 1 else "build/tessaro_bench"
repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 10

ratios = [
    ("evaluate_all / kernel, 13 + 13 classes", "bm_evaluate_shape/0", "bm_run_kernel/0"),
    ("evaluate_all / kernel, one class a side", "bm_evaluate_shape/1", "bm_run_kernel/1"),
    ("evaluate_all / kernel, smallest fund", "bm_evaluate_shape/2", "bm_run_kernel/2"),
    ("Run click / bare repaint", "bm_run_button", "bm_bare_repaint"),
]

print_ratios(bench, "bm_evaluate_shape|bm_run_kernel|bm_run_button|bm_bare_repaint", repetitions, ratios, "us", 24)
