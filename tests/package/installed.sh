#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package as installed: its desktop entry and AppStream metadata valid,
# its icons, command and manual page where a desktop looks for them, nothing
# under /usr/local; the installed command's message without a display; then
# the command started on a private X server (started.py).
#   installed.sh
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../xvfb.sh
source "$here/../xvfb.sh"

app_id=hu.pelikon.szamologep
work=$(mktemp -d)
cleanup() {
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

# Where no display can be reached it says so in one line, by its own name,
# and names the package whose xvfb-run starts it without one.
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" timeout 10 pelikon 2>"$work/err" || rc=$?
check "without a display: status 1 (it was $rc)" test "$rc" -eq 1
check "... and says so as pelikon, naming xvfb-run pelikon and the package xvfb: $(cat "$work/err")" \
  grep -q '^pelikon: .*xvfb-run pelikon .*xvfb csomag' "$work/err"

# Started and closed as a desktop does, with a home of its own.
start_xvfb
mkdir -m 0700 "$work/home"
check "its window, its error box, its end" env HOME="$work/home" LANG=C.UTF-8 /usr/bin/python3 "$here/started.py" pelikon
[ "$failed" -eq 0 ]
