#!/bin/bash
# Instructions per pricing under callgrind, which no other load on the
# machine disturbs: everything inside each benchmark's loop divided by the
# calls of log (one per pricing).
#     bench/pricing_instructions.sh [build/tessaro_bench]
set -euo pipefail
bench="${1:-build/tessaro_bench}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
for name in bm_limit_price_option/0 bm_limit_minimal_kernel/0 bm_limit_price_option/1 bm_limit_minimal_kernel/1; do
  valgrind --tool=callgrind --callgrind-out-file="$out" "--toggle-collect=*bm_limit_*" \
    "$bench" --benchmark_filter="^${name}\$" --benchmark_min_time=0.05 > /dev/null 2>&1
  total=$(grep -E "^(summary|totals):" "$out" | head -1 | awk '{print $2}')
  calls=$(callgrind_annotate --tree=caller --inclusive=yes "$out" 2>/dev/null |
          grep -E "< .*log@@GLIBC" | head -1 | sed -E 's/.*\(([0-9,]+)x\).*/\1/' | tr -d ,)
  awk -v n="$name" -v t="$total" -v c="$calls" 'BEGIN { printf "%-28s %6.1f instructions per call\n", n, t / c }'
done
