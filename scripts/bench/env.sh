# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the benchmarks that run programs on an X server: the same clean
# surroundings for every program, in two modes.
#
# bench_build BIN TARGET...  builds the bench preset's TARGETs, and the program
#                  too unless BIN names one; sets BENCH_DIR (build-bench/) and
#                  BENCH_BIN (BIN, or the program just built).
# bench_env_start  makes a work directory ($BENCH_WORK) with an empty home,
#                  and starts two private Xvfb displays (tests/xvfb.sh),
#                  neither with a window manager, so the first map is the
#                  program's:
#     bus    a display with a session bus, on which at-spi2-core's
#            accessibility bus runs and is announced on the root window, as
#            at-spi-bus-launcher does on an X11 desktop (if it is installed);
#     nobus  a bare display: DBUS_SESSION_BUS_ADDRESS unset and no
#            $XDG_RUNTIME_DIR/bus. libdbus and GDBus then try to autolaunch a
#            bus with dbus-launch (dbus-x11), which fails unless it is installed.
# in_mode MODE CMD...  runs CMD in that mode.
# bench_fail MSG   says what failed, with the end of $BENCH_WORK/programs.log
#                  (where the programs' and buses' messages go), and exits 1.
# bench_env_stop   ends all of it.
# shellcheck source-path=SCRIPTDIR/../.. source=tests/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/xvfb.sh"

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build-bench
BENCH_BIN=
BENCH_WORK=
BENCH_BUS_PID=
BENCH_DISPLAY_BUS=
BENCH_DISPLAY_NOBUS=

bench_build() {
  local bin=$1
  shift
  local targets=("$@")
  [ -n "$bin" ] || targets+=(pelikon_project)
  "$(dirname "${BASH_SOURCE[0]}")/../build.sh" bench --target "${targets[@]}" >/dev/null
  # shellcheck disable=SC2034 # read by the scripts that source this one
  BENCH_BIN=${bin:-$BENCH_DIR/src/app/pelikon_project}
}

bench_env_start() {
  BENCH_WORK=$(mktemp -d /tmp/pelikon-bench-x.XXXXXX)
  mkdir -m 700 "$BENCH_WORK/home" "$BENCH_WORK/runtime-bus" "$BENCH_WORK/runtime-nobus"
  # Nothing of the caller's desktop or toolkit settings reaches the programs.
  export HOME=$BENCH_WORK/home
  unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_CURRENT_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION \
    SESSION_MANAGER WAYLAND_DISPLAY QT_QPA_PLATFORM QT_STYLE_OVERRIDE AT_SPI_BUS_ADDRESS NO_AT_BRIDGE \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON GDK_BACKEND 2>/dev/null || true

  start_xvfb || return 1
  BENCH_DISPLAY_BUS=$DISPLAY
  start_xvfb || return 1
  BENCH_DISPLAY_NOBUS=$DISPLAY

  local bus=$BENCH_WORK/runtime-bus/bus _
  env DISPLAY="$BENCH_DISPLAY_BUS" XDG_RUNTIME_DIR="$BENCH_WORK/runtime-bus" \
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$bus" \
    >>"$BENCH_WORK/programs.log" 2>&1 </dev/null &
  BENCH_BUS_PID=$!
  for _ in $(seq 100); do
    [ -S "$bus" ] && break
    sleep 0.05
  done
  [ -S "$bus" ] || { echo "env.sh: the session bus did not start" >&2; return 1; }
  # What a desktop has running before any program starts: the accessibility
  # bus (which puts its address on the root window) and its registry.
  local a11y
  if a11y=$(in_mode bus dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress 2>>"$BENCH_WORK/programs.log"); then
    a11y=$(echo "$a11y" | tr -d ' ')
    in_mode bus dbus-send --bus="$a11y" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/registry \
      org.freedesktop.DBus.Peer.Ping >>"$BENCH_WORK/programs.log" 2>&1 ||
      echo "env.sh: the accessibility registry did not start" >&2
  else
    echo "env.sh: no accessibility bus (at-spi2-core is missing): the bus mode has only the session bus" >&2
  fi
}

in_mode() {
  local mode=$1
  shift
  case $mode in
    bus) env DISPLAY="$BENCH_DISPLAY_BUS" XDG_RUNTIME_DIR="$BENCH_WORK/runtime-bus" \
           DBUS_SESSION_BUS_ADDRESS="unix:path=$BENCH_WORK/runtime-bus/bus" "$@" ;;
    nobus) env -u DBUS_SESSION_BUS_ADDRESS DISPLAY="$BENCH_DISPLAY_NOBUS" \
             XDG_RUNTIME_DIR="$BENCH_WORK/runtime-nobus" "$@" ;;
    *) echo "in_mode: no mode $mode" >&2; return 2 ;;
  esac
}

bench_fail() {
  echo "$*" >&2
  if [ -s "$BENCH_WORK/programs.log" ]; then
    echo "--- the end of the programs' output:" >&2
    tail -40 "$BENCH_WORK/programs.log" >&2
  fi
  exit 1
}

bench_env_stop() {
  if [ -n "$BENCH_BUS_PID" ]; then
    # The accessibility bus launcher ends with the session bus, and takes
    # its bus and registry with it.
    kill "$BENCH_BUS_PID" 2>/dev/null || true
    wait "$BENCH_BUS_PID" 2>/dev/null || true
    BENCH_BUS_PID=
  fi
  stop_xvfb
  if [ -n "$BENCH_WORK" ]; then rm -rf "$BENCH_WORK"; fi
  BENCH_WORK=
}
