#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds warning-free, and runs the whole test
# suite headless: every step in scripts/steps/, side by side.
#
# The presets the steps use are built first, once each and in the order
# that lets the most steps start soonest; a step's own call of
# scripts/build.sh waits for its tree and then finds it built. A step whose
# header has a line "# Parts: A B" runs as one job per part (the step given
# that argument); one with "# Background: yes" runs, as the builds do, only
# when the processor is not wanted otherwise (SCHED_IDLE), so that the tests
# that answer a real server in time get it at once. Each job writes to a log
# of its own in build-logs/; the console shows when each ends and how long
# it took, of the clock and of the processor, and the whole log of one that
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# The jobs' home and runtime folder are folders of their own: what a tool
# keeps there (a window manager's or the accessibility bus's caches, Qt's
# runtime folder where none is set) stays out of the user's.
jobs_home=$(mktemp -d)
mkdir -m 0700 "$jobs_home/runtime"
export HOME=$jobs_home XDG_RUNTIME_DIR=$jobs_home/runtime
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME

logs=build-logs
rm -rf "$logs"
mkdir -p "$logs"
started=$SECONDS
elapsed() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
# Seconds of processor in a .cpu file: its second line, "1m2.500s 0m3.250s",
# the user and system time of the processes the job waited for.
cpu_seconds() {
  awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, t, "m"); s += t[1] * 60 + t[2] } } END { printf "%d\n", s }' "$1" 2>/dev/null ||
    echo 0
}
cpu_total=0

# Job control: every job in a process group of its own, ended whole.
set -m
declare -A job_name job_log job_start
failed=()
stop_jobs() {
  local pid
  for pid in "${!job_name[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  rm -rf "$jobs_home" 2>/dev/null || true
}
trap stop_jobs EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs a command, this job's shell included, at the idle policy.
background() {
  chrt --idle --pid 0 "$BASHPID" 2>/dev/null || true
  "$@"
}

# Each job's processor time, its own and that of every process it waited
# for, goes to its log's .cpu file (times, which counts the waited-for
# processes only where it runs itself: in no pipe).
start_job() {
  local name=$1 log=$2
  shift 2
  (
    set +e
    "$@"
    status=$?
    times >"$log.cpu"
    exit "$status"
  ) >"$log" 2>&1 </dev/null &
  job_name[$!]=$name job_log[$!]=$log job_start[$!]=$SECONDS
  echo "--> $name"
}

# Builds in this order: the debug tree serves the most steps, the
# sanitizer tree the next most. With many cores two lanes build at once.
# The trees' locks are taken here, before any step can ask for them, and
# each is let go as its tree is built.
order=(debug asan bench package fuzz)
lanes=1
[ "$(nproc)" -lt 8 ] || lanes=2
declare -A lock_fd
for preset in "${order[@]}"; do
  exec {fd}>"$(scripts/build.sh --lock "$preset")"
  flock "$fd"
  lock_fd[$preset]=$fd
done
build_lane() {
  local preset fd
  # The other lane's locks are not this one's to hold.
  for preset in "${order[@]}"; do
    case " $* " in *" $preset "*) ;; *) fd=${lock_fd[$preset]}; exec {fd}>&- ;; esac
  done
  for preset in "$@"; do
    echo "=== scripts/build.sh $preset"
    BUILD_LOCK_HELD=1 scripts/build.sh "$preset" || return 1
    fd=${lock_fd[$preset]}
    exec {fd}>&-
  done
}
for ((lane = 0; lane < lanes; lane++)); do
  presets=()
  for ((i = lane; i < ${#order[@]}; i += lanes)); do presets+=("${order[i]}"); done
  start_job "build ${presets[*]}" "$logs/build-$lane.log" background build_lane "${presets[@]}"
done
# Only the builders hold the locks now.
for fd in "${lock_fd[@]}"; do exec {fd}>&-; done
build_jobs=("${!job_name[@]}")

for step in scripts/steps/*.sh; do
  name=${step##*/}
  parts=()
  read -r -a parts < <(sed -n 's/^# Parts: *//p' "$step" | head -n1) || true
  run=(bash "$step")
  if grep -q '^# Background: yes$' "$step"; then run=(background "${run[@]}"); fi
  if [ ${#parts[@]} -eq 0 ]; then
    start_job "$name" "$logs/${name%.sh}.log" "${run[@]}"
  else
    for part in "${parts[@]}"; do
      start_job "$name $part" "$logs/${name%.sh}-$part.log" "${run[@]}" "$part"
    done
  fi
done

while [ ${#job_name[@]} -gt 0 ]; do
  pid=
  status=0
  wait -n -p pid "${!job_name[@]}" || status=$?
  [ -n "$pid" ] || continue
  name=${job_name[$pid]} log=${job_log[$pid]}
  cpu=$(cpu_seconds "$log.cpu")
  cpu_total=$((cpu_total + cpu))
  took="$(elapsed $((SECONDS - job_start[$pid]))), processor $(elapsed "$cpu")"
  unset "job_name[$pid]"
  if [ "$status" -eq 0 ]; then
    echo "PASS $name ($took)"
    continue
  fi
  failed+=("$name")
  echo "FAIL $name ($took, status $status); its log, $log:"
  sed 's/^/    /' "$log"
  echo "---- end of $name"
  # A tree that does not build leaves the steps that need it nothing to test.
  case " ${build_jobs[*]} " in
    *" $pid "*) echo "A build failed: the other jobs are stopped."; break ;;
  esac
done

total="$(elapsed $((SECONDS - started))), processor $(elapsed "$cpu_total")"
if [ ${#failed[@]} -gt 0 ]; then
  echo "${#failed[@]} failed: ${failed[*]} (after $total; the logs are in $logs/)"
  exit 1
fi
echo "All test steps passed in $total."
