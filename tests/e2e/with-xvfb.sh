#!/usr/bin/env bash
# Runs a command against a private Xvfb (24-bit, 96 dpi) on the first free
# display of :91..:94, and always takes the server down afterwards.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }

xvfb_pid=
child=
cleanup() {
  if [ -n "$child" ] && kill -0 "$child" 2>/dev/null; then
    kill "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$xvfb_pid" 2>/dev/null || true
  fi
}
log=$(mktemp)
trap 'cleanup; rm -f "$log"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for n in 91 92 93 94; do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset >"$log" 2>&1 </dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    if DISPLAY=":$n" timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1; then
      export DISPLAY=":$n"
      break 2
    fi
    sleep 0.1
  done
  cleanup  # lost the race for this display, or too slow: try the next
  xvfb_pid=
done
if [ -z "$xvfb_pid" ]; then
  echo "could not start Xvfb on any of :91..:94" >&2
  cat "$log" >&2
  exit 1
fi
# In the background, so that a signal to this script is handled at once.
"$@" &
child=$!
wait "$child"
