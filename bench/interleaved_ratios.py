"""The shared part of the ratio scripts: runs chosen cases of tessaro_bench in one
interleaved run and prints each case's time and each ratio as the median over the
repetitions with its lowest and highest value, so that the spread on a shared
machine shows."""
import json
import statistics
import subprocess
import sys


def print_ratios(bench, case_filter, repetitions, ratios, unit, width, missing_note=None):
    """ratios: (what, numerator case, denominator case); each ratio is the
    numerator's cpu time over the denominator's, repetition by repetition. A ratio
    whose cases did not run is reported with missing_note, or stops the script."""
    run = subprocess.run(
        [bench, f"--benchmark_filter={case_filter}", f"--benchmark_repetitions={repetitions}",
         "--benchmark_enable_random_interleaving=true", "--benchmark_format=json"],
        check=True, capture_output=True, text=True)
    times = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{b['run_name']}: {b.get('error_message', 'failed')}")
        if b.get("run_type") == "iteration":
            times.setdefault(b["run_name"], []).append(b["cpu_time"])

    print(f"{repetitions} repetitions, interleaved; cpu time per call, median (lowest to highest)")
    for name in sorted(times):
        t = times[name]
        print(f"  {name:{width}s} {statistics.median(t):9.2f} {unit} ({min(t):.2f} to {max(t):.2f})")
    for what, top, bottom in ratios:
        if top not in times or bottom not in times:
            if missing_note is None:
                sys.exit(f"{what}: not measured")
            print(f"  {what}: not measured ({missing_note})")
            continue
        r = [a / b for a, b in zip(times[top], times[bottom])]
        print(f"  {what:48s} {statistics.median(r):5.2f} ({min(r):.2f} to {max(r):.2f})")
