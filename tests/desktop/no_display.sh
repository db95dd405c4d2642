#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Without a reachable X display or Wayland compositor the program must say
# so in one line that points to xvfb-run and exit 1: no Qt abort, no core dump.
# The line names the program by its file's name, in the hint too, and the
# package that has xvfb-run; so it does under another name.
#   no_display.sh PROGRAM
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # a core file would land here
mkdir -m 0700 runtime  # no compositor's socket in it, whatever the session has

# Each case: the environment changes for env(1), options first.
cases=(
  "-u DISPLAY -u QT_QPA_PLATFORM"
  "-u QT_QPA_PLATFORM DISPLAY="
  "-u QT_QPA_PLATFORM DISPLAY=:65000"
  "-u DISPLAY QT_QPA_PLATFORM=xcb"
  "-u DISPLAY QT_QPA_PLATFORM=wayland"
  "-u DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland"
  "-u QT_QPA_PLATFORM DISPLAY=:65000 WAYLAND_DISPLAY=wayland-9"
  "-u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY=$work/no-such-socket"
  "DISPLAY=:65000 QT_QPA_PLATFORM=wayland-egl;xcb"
)
passed=0 failed=0
# try PROGRAM ENV-CASE
try() {
  local run=$1 case=$2 name=${1##*/} problems=() rc=0 lines
  # shellcheck disable=SC2086 # the case is a list of env arguments
  env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET $case XDG_RUNTIME_DIR="$work/runtime" timeout -k 2 10 "$run" >out 2>err </dev/null || rc=$?
  [ "$rc" -eq 1 ] || problems+=("exit status $rc, not 1")
  lines=$(wc -l <err)
  [ "$lines" -eq 1 ] || problems+=("$lines lines on stderr, not 1")
  grep -q "^$name: " err || problems+=("stderr does not begin with the name $name")
  grep -q "xvfb-run $name " err || problems+=("stderr does not say xvfb-run $name")
  grep -q 'xvfb csomag' err || problems+=("stderr does not name the package xvfb")
  [ ! -s out ] || problems+=("stdout is not empty")
  if grep -Eiq 'qt\.qpa|could not connect|failed to start|abort|core dumped' err; then
    problems+=("stderr has the toolkit's failure text")
  fi
  ! compgen -G 'core*' >/dev/null || problems+=("a core file was written")
  rm -f core* out
  if [ ${#problems[@]} -eq 0 ]; then
    passed=$((passed + 1)); echo "PASS: $name, env $case"
  else
    failed=$((failed + 1)); echo "FAIL: $name, env $case: $(IFS=';'; echo "${problems[*]}")"
    sed 's/^/  stderr: /' err
  fi
}
for case in "${cases[@]}"; do try "$program" "$case"; done
# The same program as a file of another name calls itself by that name.
renamed=$work/masik-szamologep
ln "$program" "$renamed" 2>/dev/null || cp "$program" "$renamed"
try "$renamed" "${cases[0]}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
