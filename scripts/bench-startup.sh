#!/usr/bin/env bash
# Start-up of the real program on a private Xvfb, next to xcalc and galculator:
# time from exec to the window being mapped, and resident memory 1 s later;
# medians over the runs, which go round-robin so drifting load hits all alike.
#
#   scripts/bench-startup.sh [--runs N] [--bin PATH] [--variant 'VAR=VALUE ...']... [--also PATH]...
#
# Each --variant adds a row: the program once more, with those variables set;
# each --also, a row for another build of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=11
bin=""
variants=()
others=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --bin) bin=$(realpath "$2"); shift 2 ;;
    --variant) variants+=("$2"); shift 2 ;;
    --also) others+=("$(realpath "$2")"); shift 2 ;;
    *) echo "usage: $0 [--runs N] [--bin PATH] [--variant 'VAR=VALUE ...']... [--also PATH]..." >&2; exit 2 ;;
  esac
done
[ "$runs" -ge 1 ] || { echo "--runs must be at least 1" >&2; exit 2; }

dir=${BENCH_BUILD_DIR:-$root/build-bench}
if [ -z "$bin" ]; then
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DPELIKON_BENCHMARKS=ON -DPELIKON_TESTS=OFF >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target pelikon_project >/dev/null
  bin=$dir/src/app/pelikon_project
fi
mkdir -p "$dir"
cc -O2 -Wall -Wextra -Wpedantic -std=c11 "$root/bench/mapwatch.c" -lxcb -o "$dir/mapwatch"
watch=$dir/mapwatch

# shellcheck source-path=SCRIPTDIR/.. source=tests/xvfb.sh
source "$root/tests/xvfb.sh"
work=$(mktemp -d /tmp/pelikon-startup.XXXXXX)
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A display of our own, without a window manager: the first map is the program's.
start_xvfb 98 99

# The same clean surroundings for every program: an empty home, and no session
# bus (as on a bare X server), so nothing is started on the side.
mkdir -m 700 "$work/home" "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime DBUS_SESSION_BUS_ADDRESS=disabled:
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME SESSION_MANAGER 2>/dev/null || true

names=(pelikon xcalc galculator)
cmds=("$bin" "xcalc" "galculator")
envs=("" "" "")
for v in "${variants[@]}"; do
  names+=("pelikon $v"); cmds+=("$bin"); envs+=("$v")
done
for o in "${others[@]}"; do
  names+=("${o##*/}"); cmds+=("$o"); envs+=("")
done
for c in xcalc galculator; do
  command -v "$c" >/dev/null || { echo "$c is missing (scripts/deps/bench.txt)" >&2; exit 1; }
done

run_one() {  # index -> "MS KB"
  local i=$1
  # shellcheck disable=SC2086
  timeout 30 env ${envs[$i]} "$watch" 1000 ${cmds[$i]} 2>>"$work/programs.log"
}

# One untimed round first: the file cache then holds every program alike.
for i in "${!names[@]}"; do run_one "$i" >/dev/null; done
for ((r = 0; r < runs; r++)); do
  for i in "${!names[@]}"; do
    run_one "$i" >>"$work/result.$i"
  done
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
declare -A ms kb
for i in "${!names[@]}"; do
  ms[$i]=$(cut -d' ' -f1 "$work/result.$i" | median)
  kb[$i]=$(cut -d' ' -f2 "$work/result.$i" | median)
done

echo "Start-up on Xvfb ($DISPLAY), median of $runs runs: exec to window mapped; VmRSS 1 s later"
printf '| %-34s | %9s | %9s | %6s | %8s | %7s | %7s |\n' program "mapped ms" "min..max" "RSS MB" "ms/xcalc" "ms/galc" "MB/galc"
printf '|%s|-----------|-----------|--------|----------|---------|---------|\n' "$(printf -- '-%.0s' {1..36})"
for i in "${!names[@]}"; do
  range=$(cut -d' ' -f1 "$work/result.$i" | sort -n | awk 'NR==1{lo=$1} {hi=$1} END {printf "%.0f..%.0f", lo, hi}')
  awk -v n="${names[$i]}" -v m="${ms[$i]}" -v k="${kb[$i]}" -v r="$range" \
      -v mx="${ms[1]}" -v mg="${ms[2]}" -v kg="${kb[2]}" \
      'BEGIN {printf "| %-34s | %9.1f | %9s | %6.1f | %8.2f | %7.2f | %7.2f |\n", n, m, r, k/1024, m/mx, m/mg, k/kg}'
done
# The targets, reported and never enforced here.
awk -v m="${ms[0]}" -v k="${kb[0]}" 'BEGIN {
  printf "pelikon: %.1f ms to the mapped window (target <= 35): %s; %.1f MB resident (target <= 25): %s\n",
    m, (m <= 35 ? "met" : "MISSED"), k/1024, (k/1024 <= 25 ? "met" : "MISSED") }'
