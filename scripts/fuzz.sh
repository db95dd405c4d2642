#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets in fuzz/ with clang and runs each for a
# bounded time, starting from its seed corpus in fuzz/corpus/<target>/.
#   FUZZ_SECONDS    seconds per target (default 25)
#   FUZZ_TARGETS    which, by name without "fuzz_" (default: all five)
#   FUZZ_JOBS       how many run at once (default: the number of cores)
# Built by the fuzz preset into build-fuzz/. A crash, hang or leak fails the
# script; the input that caused it is kept in build-fuzz/artifacts/<time of
# the run>/ and printed in base64.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${FUZZ_SECONDS:-25}
jobs=${FUZZ_JOBS:-$(nproc)}
build="build-fuzz"
read -r -a targets <<<"${FUZZ_TARGETS:-strtofloat floattostr form_resource form_build dispatch}"

command -v clang++ >/dev/null || { echo "clang++ is missing: apt-get install clang libclang-rt-14-dev" >&2; exit 1; }
for target in "${targets[@]}"; do
  [ -f "fuzz/fuzz_$target.cpp" ] || { echo "no fuzz target $target" >&2; exit 2; }
done
scripts/build.sh fuzz --target "${targets[@]/#/fuzz_}"

artifacts=$build/artifacts/$(date +%Y%m%d-%H%M%S)
mkdir -p "$artifacts"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:symbolize=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0

run() {
  local target=$1
  local work=$build/corpus/$target log=$build/fuzz_$target.log
  local extra=()
  # Key sequences only get interesting when long; let them grow fast.
  [ "$target" = dispatch ] && extra=(-max_len=1024 -len_control=10)
  mkdir -p "$work"
  # The committed seeds are read, never written: new inputs go to $work.
  if timeout --kill-after=10 $((seconds + 120)) "$build/fuzz/fuzz_$target" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$target-" "${extra[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzz_$target: $(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}') executions" \
         "in ${seconds} s, $(grep -m1 '^stat::average_exec_per_sec' "$log" | awk '{print $2}') per second"
  else
    echo "fuzz_$target FAILED; the end of its log ($log):"
    grep -vE '^#[0-9]+ .*(NEW|REDUCE|pulse) ' "$log" | tail -60
    return 1
  fi
}

pids=() failed=0
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done

shopt -s nullglob
found=("$artifacts"/*)
if [ ${#found[@]} -gt 0 ]; then
  failed=1
  for file in "${found[@]}"; do
    echo "kept input $file (base64):"
    head -c 4096 "$file" | base64 -w 0
    echo
  done
fi
exit $failed
