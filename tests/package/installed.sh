#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package as installed: its desktop entry and AppStream metadata valid,
# its icons, command and manual page where a desktop looks for them, nothing
# under /usr/local; then the installed command started on a private X server,
# its window found by its title and closed as a window manager closes it, and
# the program ended with status 0.
#   installed.sh
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../xvfb.sh
source "$here/../xvfb.sh"

app_id=hu.pelikon.szamologep
title=Számológép
work=$(mktemp -d)
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
check() {
  local what=$1
  shift
  if "$@"; then echo "PASS: $what"; else echo "FAIL: $what"; failed=$((failed + 1)); fi
}

check "desktop entry valid" desktop-file-validate "/usr/share/applications/$app_id.desktop"
check "AppStream metadata valid" timeout 60 appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"
for icon in 32x32/apps/$app_id.png 48x48/apps/$app_id.png 64x64/apps/$app_id.png \
            128x128/apps/$app_id.png 256x256/apps/$app_id.png scalable/apps/$app_id.svg; do
  check "icon $icon" test -f "/usr/share/icons/hicolor/$icon"
done
check "command pelikon on PATH" test "$(command -v pelikon)" = /usr/bin/pelikon
check "manual page pelikon(1)" test -f /usr/share/man/man1/pelikon.1.gz
nothing_local() {
  local files
  files=$(dpkg -L pelikon)
  ! grep -q '^/usr/local' <<<"$files"
}
check "nothing under /usr/local" nothing_local

# The installed program, started and closed as a desktop does.
start_xvfb
mkdir -m 0700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8 QT_QPA_PLATFORM=xcb pelikon &
program_pid=$!
window=$(LANG=C.UTF-8 timeout 20 xdotool search --sync --all --pid "$program_pid" --name "^$title\$" | head -n1) || true
if [ -z "$window" ]; then
  echo "FAIL: no window titled $title appeared"
  exit 1
fi
name=$(LANG=C.UTF-8 xdotool getwindowname "$window")
check "window $window titled '$name'" test "$name" = "$title"
/usr/bin/python3 "$here/../xwin.py" close "$window"
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "FAIL: the program did not end when its window closed"
  exit 1
fi
rc=0
wait "$program_pid" || rc=$?
program_pid=
check "the program ended with status 0 (it was $rc)" test "$rc" -eq 0
[ "$failed" -eq 0 ]
