#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks (the bench preset, Release, into build-bench/) and
# runs each. --brief: a few milliseconds per benchmark, so CI checks that they
# still build and run; the figures are then only rough. Other arguments go to
# every benchmark program (e.g. --benchmark_filter=Digit).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$root/build-bench
args=()
for a in "$@"; do
  case "$a" in
    --brief) args+=(--benchmark_min_time=0.01) ;;
    *) args+=("$a") ;;
  esac
done

"$root/scripts/build.sh" bench --target bench_window bench_numbers bench_decimal >/dev/null

export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d /tmp/pelikon-bench.XXXXXX)
trap 'rm -rf "$out"' EXIT
for b in bench_window bench_numbers bench_decimal; do
  echo "==> $b"
  # Bounded, so that a hang cannot stall CI.
  timeout 600 "$dir/bench/$b" --benchmark_counters_tabular=true \
    --benchmark_out="$out/$b.csv" --benchmark_out_format=csv "${args[@]}"
done

# The figures against their targets; reported, never enforced here.
cat "$out"/*.csv | awk -F, '
  function ns(t, u) { return u == "us" ? t * 1e3 : u == "ms" ? t * 1e6 : u == "s" ? t * 1e9 : t }
  $1 ~ /^"BM_/ { n = $1; gsub(/"|\/manual_time/, "", n); if ($5 != "") t[n] = ns($3, $5); if ($7 != "") rate[n] = $7 }
  function row(what, v, limit, unit, scale) {
    if (v == "") return
    printf "  %-44s %10.3f %-3s (target <= %s) %s\n", what, v / scale, unit, limit, (v / scale <= limit ? "met" : "MISSED")
  }
  function ratio(what, a, b) {
    if (a == "" || b == "") return
    printf "  %-44s %10.2f x   (target <= 2) %s\n", what, a / b, (a / b <= 2 ? "met" : "MISSED")
  }
  END {
    print "Summary:"
    row("digit press", t["BM_DigitPress"], 5, "us", 1e3)
    row("operator press (+)", t["BM_OperatorPress"], 5, "us", 1e3)
    row("= press", t["BM_EqualsPress"], 5, "us", 1e3)
    row("= press completing a division", t["BM_DivisionPress"], 5, "us", 1e3)
    if (rate["BM_Sequence"] > 0) row("press in C 1 2 + 3 4 =, on average", 1e9 / rate["BM_Sequence"], 5, "us", 1e3)
    row("digit press, display of 999 characters", t["BM_LongNumberDigit/999"], 2, "ms", 1e6)
    row("digit press at the limit of 1 000 characters", t["BM_DigitAtTheLimit"], 2, "ms", 1e6)
    if (t["BM_LongNumberDigit/100"] != "")
      printf "  %-44s %10.2f x   (10 if linear)\n", "growth from 100 to 999 characters",
        t["BM_LongNumberDigit/999"] / t["BM_LongNumberDigit/100"]
    ratio("FloatToStr / to_chars", t["BM_FloatToStr"], t["BM_ToChars"])
    ratio("StrToFloat / from_chars", t["BM_StrToFloat"], t["BM_FromChars"])
    if (t["BM_DecimalSum"] != "")
      printf "  %-44s %10.3f us, %.3f us for a quotient\n", "a decimal sum", t["BM_DecimalSum"] / 1e3,
        t["BM_DecimalQuotient"] / 1e3
  }'
