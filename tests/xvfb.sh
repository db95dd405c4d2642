# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced wherever an X server is needed. start_xvfb N... starts a private
# Xvfb (1024x768, 24-bit, 96 dpi, no TCP) on the first free display of those
# numbers and sets DISPLAY; called again, it starts one more. The server
# never resets, unless --terminate comes first: then it ends at its first
# reset, when its last client leaves. stop_xvfb ends the servers it started,
# and only those.
XVFB_PIDS=()
XVFB_DIRS=()

start_xvfb() {
  local n _ owner pid dir reset=-noreset
  if [ "${1:-}" = --terminate ]; then
    reset=-terminate
    shift
  fi
  [ $# -gt 0 ] || { echo "start_xvfb: no display numbers given" >&2; return 2; }
  dir=$(mktemp -d)
  XVFB_DIRS+=("$dir")
  for n in "$@"; do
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
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "xvfb.sh: no X server could be started on any of :${*// /, :}" >&2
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
