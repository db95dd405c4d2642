#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions to the first idle, the program's against its plain-Qt twin's
# (bench/twin/): each run under callgrind on the start-up benchmark's bare X
# server (no session bus, scripts/bench/env.sh; with --bus, the display with a
# session and an accessibility bus), from exec until the window
# has drawn its first complete frame and then idled (bench/mapwatch.c waits
# for the frame, then SETTLE ms, then ends it; an idle Qt program executes
# nothing, so the count is the count to the first idle). Then where the
# program's extra instructions go, part by part (bench/callgrind_compare.py),
# from the median runs, and what each binary imports.
#
#   scripts/bench/profile-startup.sh [--runs N] [--settle MS] [--bus] [--bin PATH] [--twin PATH] [--out DIR]
#
# N runs of each (3); SETTLE 3000; --bin and --twin measure other builds of
# the program and the twin than this tree's; with --out the profiles are kept in DIR,
# for callgrind_annotate. The targets, reported and never enforced here: the
# program's count <= 80.0 M and <= the twin's + 1 %.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=3
settle=3000
bin=""
twin=""
out=""
mode=nobus
usage="usage: $0 [--runs N] [--settle MS] [--bus] [--bin PATH] [--twin PATH] [--out DIR]"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --bus) mode=bus; shift ;;
    --bin) bin=$(realpath "$2"); shift 2 ;;
    --twin) twin=$(realpath "$2"); shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
[ "$runs" -ge 1 ] || { echo "--runs must be at least 1" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is missing (scripts/deps/bench.txt)" >&2; exit 1; }

# shellcheck source-path=SCRIPTDIR source=env.sh
source "$root/scripts/bench/env.sh"
bench_build "$bin" ref_twin mapwatch
trap bench_env_stop EXIT
trap 'exit 130' INT TERM
bench_env_start
keep=$out
if [ -z "$out" ]; then out=$BENCH_WORK/profiles; fi
mkdir -p "$out"
rm -f "$out"/pelikon.*.out "$out"/twin.*.out

names=(pelikon twin)
cmds=("$BENCH_BIN" "${twin:-$BENCH_DIR/bench/twin/ref_twin}")
for ((r = 1; r <= runs; r++)); do
  for i in "${!names[@]}"; do
    in_mode "$mode" timeout 300 "$BENCH_DIR/bench/mapwatch" --settle "$settle" --client 222 --text 206,8,38,21 \
        valgrind --tool=callgrind --separate-recs=1 --callgrind-out-file="$out/${names[$i]}.$r.out" "${cmds[$i]}" \
        >/dev/null 2>>"$BENCH_WORK/programs.log" ||
      bench_fail "profile-startup.sh: ${names[$i]} could not be profiled"
  done
done

# The median run of each: "IR FILE".
median() {
  for f in "$out/$1".*.out; do echo "$(sed -n 's/^summary: //p' "$f") $f"; done | sort -n |
    awk '{ line[NR] = $0 } END { print line[int((NR + 1) / 2)] }'
}
range() {
  for f in "$out/$1".*.out; do sed -n 's/^summary: //p' "$f"; done | sort -n |
    awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f..%.2f M", lo / 1e6, hi / 1e6 }'
}
read -r program_ir program_file <<<"$(median pelikon)"
read -r twin_ir twin_file <<<"$(median twin)"

if [ "$mode" = bus ]; then bus_words="with a session bus"; else bus_words="no session bus"; fi
echo "Instructions to the first idle (callgrind, $bus_words), median of $runs runs"
echo
echo "| program | Ir | min..max | × twin |"
echo "|---|---|---|---|"
awk -v p="$program_ir" -v t="$twin_ir" -v pr="$(range pelikon)" -v tr="$(range twin)" 'BEGIN {
  printf "| pelikon | %.2f M | %s | %.3f |\n| plain-Qt twin | %.2f M | %s | 1.000 |\n", p / 1e6, pr, p / t, t / 1e6, tr
  printf "\npelikon: %.2f M (target <= 80.0 M): %s; %+.1f %% against the twin (target <= +1 %%): %s\n\n",
    p / 1e6, (p <= 80.0e6 ? "met" : "MISSED"), 100 * (p / t - 1), (p <= 1.01 * t ? "met" : "MISSED") }'
echo "Where pelikon's extra instructions go (its median run against the twin's):"
echo
python3 "$root/bench/callgrind_compare.py" "$program_file" "$twin_file"
echo
echo "What each binary links and imports (the dynamic linker searches its libraries in this order):"
for b in "${cmds[@]}"; do
  needed=$(readelf -d "$b" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | tr '\n' ' ')
  echo "- ${b##*/}: $(nm -D --undefined-only "$b" | wc -l) imported symbols, $(readelf -r "$b" | grep -c R_X86_64) relocations; $needed"
done
if [ -n "$keep" ]; then echo; echo "Profiles: $keep"; fi
