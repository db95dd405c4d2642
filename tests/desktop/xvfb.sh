# shellcheck shell=bash
# Sourced by the desktop tests: a private Xvfb on the first free display
# of :81..:84. start_xvfb sets DISPLAY; stop_xvfb ends that server only.
XVFB_PID=
XVFB_DIR=

start_xvfb() {
  local n
  XVFB_DIR=$(mktemp -d)
  for n in 81 82 83 84; do
    [ -e "/tmp/.X$n-lock" ] && continue
    # -displayfd: the server writes its number there once it accepts clients.
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset -displayfd 3 \
      3>"$XVFB_DIR/ready" >"$XVFB_DIR/log" 2>&1 &
    XVFB_PID=$!
    local _
    for _ in $(seq 100); do
      if [ -s "$XVFB_DIR/ready" ]; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  done
  echo "xvfb.sh: no X server could be started on :81..:84" >&2
  [ -f "$XVFB_DIR/log" ] && cat "$XVFB_DIR/log" >&2
  return 1
}

stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
  [ -n "$XVFB_DIR" ] && rm -rf "$XVFB_DIR"
  XVFB_DIR=
}
