#!/usr/bin/env bash
# Runs the real program, built with AddressSanitizer and LeakSanitizer, on a
# private Xvfb: presses every key with the pointer, types digits, opens and
# closes the About panel, hits both error paths (the division message in the
# display, the conversion error's modal box), then closes the window as a
# window manager would (WM_DELETE_WINDOW). Passes when the program exits with
# 0 and LeakSanitizer reports nothing beyond tests/lsan-program.supp.
#   LEAKCHECK_BUILD_DIR  build directory (default build-leaks)
#   LEAKCHECK_DISPLAYS   display numbers to try (default "95 96 97")
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${LEAKCHECK_BUILD_DIR:-build-leaks}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPELIKON_SANITIZE=ON -DPELIKON_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target pelikon_project
program=$build/src/app/pelikon_project

# shellcheck source-path=SCRIPTDIR/.. source=tests/xvfb.sh
source "$root/tests/xvfb.sh"
work=$(mktemp -d /tmp/pelikon-leaks.XXXXXX)
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "leakcheck: $*" >&2
  if [ -f "$work/program.log" ]; then
    echo "--- program output:" >&2
    tail -80 "$work/program.log" >&2
  fi
  exit 1
}

# shellcheck disable=SC2086 # a list of display numbers
start_xvfb ${LEAKCHECK_DISPLAYS:-95 96 97} || fail "no Xvfb could start"

x() { timeout 10 xdotool "$@"; }

QT_QPA_PLATFORM=xcb \
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions=$root/tests/lsan-program.supp:print_suppressions=1 \
  "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=""
for _ in $(seq 300); do
  window=$(x search --onlyvisible --name '^Számológép$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window showed"
  sleep 0.1
done
[ -n "$window" ] || fail "no window within 30 s"

# No window manager: the window sits at (0,0) and its client area, of the
# form's 254 x 222, lies below the menu bar.
geometry=$(x getwindowgeometry "$window")
read -r wx wy < <(sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' <<<"$geometry")
read -r ww wh < <(sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' <<<"$geometry")
menubar=$((wh - 222))
if ! { [ "$wx" -eq 0 ] && [ "$wy" -eq 0 ] && [ "$ww" -eq 254 ] && [ "$menubar" -gt 5 ] && [ "$menubar" -lt 60 ]; }; then
  fail "unexpected window geometry: $geometry"
fi

# Client rectangles (left top width height) from Pelikon_unit.dfm.
declare -A key=(
  [Backspace]="56 52 60 27" [CE]="122 52 60 27" [C]="188 52 60 27"
  [MC]="8 85 32 27" [MR]="8 118 32 27" [MS]="8 151 32 27" [M+]="8 184 32 27"
  [7]="56 85 32 27" [8]="96 85 32 27" [9]="136 85 32 27" [/]="176 85 32 27" [sqrt]="216 85 32 27"
  [4]="56 118 32 27" [5]="96 118 32 27" [6]="136 118 32 27" ['*']="176 118 32 27" [%]="216 118 32 27"
  [1]="56 151 32 27" [2]="96 151 32 27" [3]="136 151 32 27" [-]="176 151 32 27" [1/x]="216 151 32 27"
  [0]="56 184 32 27" [+/-]="96 184 32 27" [,]="136 184 32 27" [+]="176 184 32 27" [=]="216 184 32 27"
  [X]="195 6 24 25"  # the About panel's close button: Panel1 (30,0) + BitBtn4 (165,6)
)
click_at() {
  x mousemove "$1" "$2"
  sleep 0.05
  x click 1
  sleep 0.1
}
press() {
  local caption
  for caption in "$@"; do
    [ -n "${key[$caption]:-}" ] || fail "no key $caption"
    read -r l t w h <<<"${key[$caption]}"
    click_at $((l + w / 2)) $((menubar + t + h / 2))
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended after the key $caption"
  done
}
# A visible window of the program other than the main one: the open menu or
# a message box. (Qt's popups carry no name xdotool finds; their class it does.)
app_window() {
  local w
  for w in $(x search --onlyvisible --class '^pelikon_project$' 2>/dev/null || true); do
    [ "$w" != "$window" ] && x getwindowgeometry "$w" | grep -qE 'Geometry: [1-9][0-9]+x[1-9][0-9]+' &&
      { echo "$w"; return 0; }
  done
  return 1
}
no_app_window() { ! app_window >/dev/null; }
click_center() {
  local g
  g=$(x getwindowgeometry "$1")
  read -r cx cy < <(sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' <<<"$g")
  read -r cw ch < <(sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' <<<"$g")
  click_at $((cx + cw / 2)) $((cy + ch / 2))
}
wait_for() {  # wait_for <seconds> <command...>
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# What the program was doing when it would not end: its windows and the
# stacks of its threads.
describe_hang() {
  local w
  echo "--- the program's visible windows (the close went to $window):" >&2
  for w in $(x search --onlyvisible --class '^pelikon_project$' 2>/dev/null || true); do
    echo "$w $(x getwindowname "$w" 2>/dev/null) $(x getwindowgeometry "$w" 2>/dev/null | tr '\n' ' ')" >&2
  done
  if command -v xwd >/dev/null && xwd -root -silent >"$work/hang.xwd" 2>/dev/null; then
    PYTHONPATH=$root/tests/e2e /usr/bin/python3 -c 'import sys, xwdimage; xwdimage.read_xwd(sys.argv[1]).write_png(sys.argv[2])' \
      "$work/hang.xwd" "$build/hang.png" 2>/dev/null && echo "--- the screen: $build/hang.png" >&2
  fi
  if command -v gdb >/dev/null; then
    echo "--- its threads:" >&2
    timeout 60 gdb -p "$program_pid" -batch -nx -ex 'set pagination off' -ex 'thread apply all bt 30' 2>&1 |
      grep -E '^(Thread|#)' >&2 || true
  fi
}

# Every key, hovering the ones in between; digits from the keyboard too.
press 7 + 5 = = MS MR C 9 sqrt 1/x +/- , 5 % M+ MC CE 4 Backspace 2 '*' 3 - 1 / 6 = 8 0 C
x key 4 2
press + 1 =

# Division by zero: the message stands in the display, no box.
press C 7 / 0 =
sleep 0.5
app_window >/dev/null && fail "division by zero opened a box"

# The About panel, from the menu, closed with its X. The panel covers the
# "*" key, so with an empty display "*" raises the conversion error only
# once the panel is closed: that tells both clicks landed.
press C 7 Backspace Backspace
click_at 20 $((menubar / 2))
wait_for 5 app_window >/dev/null || fail "the Súgó menu did not open"
click_center "$(app_window)"  # Névjegy, the menu's only item
wait_for 5 no_app_window || fail "the menu did not close"
press '*'
sleep 0.5
app_window >/dev/null && fail "the About panel did not open over the keys"
press X

# The conversion error: a modal box, dismissed with Return (Escape, then a
# click on its button, if that did not do it).
press '*'
wait_for 10 app_window >/dev/null || fail "the conversion error showed no box"
box=$(app_window)
x windowfocus "$box" 2>/dev/null || true
x key Return
if ! wait_for 5 no_app_window; then
  x key Escape
  if ! wait_for 5 no_app_window; then
    g=$(x getwindowgeometry "$box")
    read -r bx by < <(sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' <<<"$g")
    read -r bw bh < <(sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' <<<"$g")
    click_at $((bx + bw / 2)) $((by + bh - 24))  # OK, centred at the bottom
    wait_for 5 no_app_window || fail "the error box could not be dismissed"
  fi
fi
press C 2 + 3 =

# As a window manager's close box does (xdotool would destroy the window).
/usr/bin/python3 "$root/tests/xwin.py" close "$window" || fail "could not ask the window to close"
for _ in $(seq 600); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  describe_hang
  fail "the program did not end within 60 s of closing its window"
fi
set +e
wait "$program_pid"
status=$?
set -e
program_pid=""

grep -qE 'ERROR: (LeakSanitizer|AddressSanitizer)|runtime error:' "$work/program.log" &&
  fail "the sanitizers reported (exit code $status)"
[ "$status" -eq 0 ] || fail "exit code $status"
if grep -q 'Suppressions used' "$work/program.log"; then
  echo "leakcheck: suppressed, all outside the program:"
  sed -n '/Suppressions used/,/^-*$/p' "$work/program.log"
fi
echo "leakcheck: the program exited with 0 and no leak"
