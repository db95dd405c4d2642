# shellcheck shell=bash
# Sourced wherever an X server is needed. start_xvfb N... starts a private
# Xvfb (1024x768, 24-bit, 96 dpi, no TCP) on the first free display of those
# numbers and sets DISPLAY; stop_xvfb ends that server only.
XVFB_PID=
XVFB_DIR=

start_xvfb() {
  local n _ owner
  [ $# -gt 0 ] || { echo "start_xvfb: no display numbers given" >&2; return 2; }
  XVFB_DIR=$(mktemp -d)
  for n in "$@"; do
    # A lock whose server has gone is stale, and Xvfb takes it over.
    if [ -e "/tmp/.X$n-lock" ]; then
      owner=$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null || true)
      [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null && continue
    fi
    # -displayfd: the server writes its number there once it accepts
    # clients, so only our own server can make us ready.
    Xvfb ":$n" -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset -displayfd 3 \
      3>"$XVFB_DIR/ready" >"$XVFB_DIR/log" 2>&1 </dev/null &
    XVFB_PID=$!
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
  echo "xvfb.sh: no X server could be started on any of :${*// /, :}" >&2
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
