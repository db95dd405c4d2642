#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Press-to-repaint latency of the real program on Xvfb (bench/presswatch.c):
# real pointer presses and releases (XTest) on the keys 7 and C in turn, and
# on 7 and 1/x in turn (a decimal quotient at every other press), and
# the time from each release until the display's pixels have changed: the
# first damage (XDamage) on the display's rectangle after which its pixels,
# read back, differ from those before the release. With and without a
# session bus (scripts/bench/env.sh); and once more with the tape open
# (Ctrl+H) and its 1 000 lines written (sqrt pressed 1 100 times), where
# each 1/x writes a line more, against it closed, in turn over five rounds.
#
#   scripts/bench/repaint.sh [--clicks N] [--bin PATH]
#
# Prints a Markdown table row per bus mode: median, p90, p99 and max over N
# clicks (200). The target, reported and never enforced here: p99 <= 2 ms.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
clicks=200
bin=""
while [ $# -gt 0 ]; do
  case "$1" in
    --clicks) clicks=$2; shift 2 ;;
    --bin) bin=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--clicks N] [--bin PATH]" >&2; exit 2 ;;
  esac
done
[ "$clicks" -ge 1 ] || { echo "--clicks must be at least 1" >&2; exit 2; }

# shellcheck source-path=SCRIPTDIR source=env.sh
source "$root/scripts/bench/env.sh"
bench_build "$bin" presswatch
dir=$BENCH_DIR
bin=$BENCH_BIN
trap bench_env_stop EXIT
trap 'exit 130' INT TERM
bench_env_start

# In the client area (src/app/Pelikon_unit.dfm): the display Edit1, and the keys 7, C and 1/x.
display=(--client 222 --display "0,6,246,25")
declare -A pairs=(["7 and C"]="56,85,32,27 188,52,60,27" ["7 and 1/x"]="56,85,32,27 216,151,32,27")
# The tape: Control_L and h by their key codes on the server's keymap, then sqrt.
tape=(--chord "37,43" --fill "1100:216,85,32,27")
rounds=5

# One presswatch run: "CLICKS MEDIAN P90 P99 MAX".
watch() {
  local mode=$1 first=$2 second=$3
  shift 3
  in_mode "$mode" timeout 600 "$dir/bench/presswatch" "${display[@]}" "$@" --key "$first" --key "$second" \
    --clicks "$clicks" "$bin" 2>>"$BENCH_WORK/programs.log" || bench_fail "repaint.sh: presswatch failed ($mode)"
}
row() {
  local pair=$1 label=$2 n median p90 p99 max
  read -r n median p90 p99 max <<<"$3"
  printf '| %s in turn | %s | %d | %.2f | %.2f | %.2f | %.2f |\n' "$pair" "$label" "$n" "$median" "$p90" "$p99" "$max"
}
p99_of() { awk '{ print $4 }' <<<"$1"; }
median_of() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "| press → repaint, pelikon | session bus | clicks | median ms | p90 ms | p99 ms | max ms |"
echo "|---|---|---|---|---|---|---|"
summary=()
for pair in "7 and C" "7 and 1/x"; do
  read -r first second <<<"${pairs[$pair]}"
  for mode in bus nobus; do
    out=$(watch "$mode" "$first" "$second")
    label=$([ "$mode" = bus ] && echo yes || echo no)
    row "$pair" "$label" "$out"
    summary+=("$(awk -v k="$pair" -v m="$label" -v p="$(p99_of "$out")" 'BEGIN {
      printf "press → repaint p99, %s, session bus %s: %.2f ms (target <= 2): %s", k, m, p, (p <= 2 ? "met" : "MISSED") }')")
  done
done
# With the tape open and without, in turn, a few rounds each: the median
# round's p99 of each, so that a slow moment of the machine weighs on both.
read -r first second <<<"${pairs["7 and 1/x"]}"
for mode in bus nobus; do
  label=$([ "$mode" = bus ] && echo yes || echo no)
  closed=() open=()
  for ((r = 0; r < rounds; r++)); do
    closed+=("$(p99_of "$(watch "$mode" "$first" "$second")")")
    out=$(watch "$mode" "$first" "$second" "${tape[@]}")
    open+=("$(p99_of "$out")")
  done
  row "7 and 1/x, tape open with 1 000 lines (last of $rounds rounds)" "$label" "$out"
  c=$(median_of "${closed[@]}") o=$(median_of "${open[@]}")
  summary+=("$(awk -v m="$label" -v o="$o" -v c="$c" -v r="$rounds" 'BEGIN {
    printf "press → repaint p99 with the tape open (1 000 lines) against closed, 7 and 1/x, session bus %s, median of %d rounds: %.2f against %.2f ms, %+.0f %% (target <= +10 %%): %s",
      m, r, o, c, (o / c - 1) * 100, (o <= 1.1 * c ? "met" : "MISSED") }')")
done
printf '%s\n' "${summary[@]}"
