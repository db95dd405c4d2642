# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced wherever an X server is needed. start_xvfb starts a private Xvfb
# (1024x768, 24-bit, 96 dpi, no TCP) on a free display it picks itself, and
# points what runs next at it alone: it sets DISPLAY and unsets what would
# send a program to a Wayland compositor or another Qt platform (as a Wayland
# desktop's shell has them). Called again, it starts one more. The server
# never resets; one that start_xvfb_until_reset starts ends at its first
# reset, when its last client leaves. stop_xvfb ends the servers they
# started, and only those.
#
# The displays :100 to :899 are tried in turn from a place of this call's
# own, so that runs side by side rarely try the same number; Xvfb's lock
# settles it when they do, and the loser goes on to the next.
XVFB_PIDS=()
XVFB_DIRS=()
XVFB_FIRST=100
XVFB_COUNT=800

start_xvfb() { xvfb_start_with -noreset; }
start_xvfb_until_reset() { xvfb_start_with -terminate; }

xvfb_start_with() {
  local reset=$1 n i start _ owner pid dir
  dir=$(mktemp -d)
  XVFB_DIRS+=("$dir")
  start=$(((RANDOM * 32768 + RANDOM) % XVFB_COUNT))
  for ((i = 0; i < XVFB_COUNT; i++)); do
    n=$((XVFB_FIRST + (start + i) % XVFB_COUNT))
    # A lock whose server has gone is stale, and Xvfb takes it over.
    if [ -e "/tmp/.X$n-lock" ]; then
      owner=$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null || true)
      [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null && continue
    fi
    # -displayfd: the server writes its number there once it accepts
    # clients, so only our own server can make us ready.
    Xvfb ":$n" -screen 0 1024x768x24 -dpi 96 -nolisten tcp "$reset" -displayfd 3 \
      3>"$dir/ready" >"$dir/log" 2>&1 </dev/null &
    pid=$!
    for _ in $(seq 100); do
      if [ -s "$dir/ready" ]; then
        XVFB_PIDS+=("$pid")
        export DISPLAY=":$n"
        unset WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE QT_QPA_PLATFORM
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "xvfb.sh: no X server could be started on any display from :$XVFB_FIRST to :$((XVFB_FIRST + XVFB_COUNT - 1))" >&2
  [ -f "$dir/log" ] && cat "$dir/log" >&2
  return 1
}

stop_xvfb() {
  local pid dir
  for pid in "${XVFB_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  for dir in "${XVFB_DIRS[@]}"; do rm -rf "$dir"; done
  XVFB_PIDS=()
  XVFB_DIRS=()
}
