#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package: built and checked with lintian, installed, its desktop
# files validated, the installed program started on a private X server and
# closed, the package removed. Then the desktop tests of build/ (step 10).
# PKG_BUILD_DIR and BUILD_DIR choose other build directories.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source-path=SCRIPTDIR/../..
source tests/xvfb.sh

app_id=hu.pelikon.szamologep
title=Számológép
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt() { DEBIAN_FRONTEND=noninteractive timeout 300 "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=240 "$@" -y -q; }

work=$(mktemp -d)
program_pid=
installed=
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  stop_xvfb
  if [ -n "$installed" ]; then apt remove pelikon >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

bash scripts/package.sh
pkg_dir=${PKG_BUILD_DIR:-build-pkg}
deb=$(ls "$pkg_dir"/pelikon_*.deb)
case $deb in /*) ;; *) deb=./$deb ;; esac  # apt takes a file only as a path

echo "==> the package's files as one AppStream tree"
dpkg-deb -x "$deb" "$work/root"
timeout 60 appstreamcli validate-tree --no-net "$work/root"

depends=$(dpkg-deb -f "$deb" Depends)
for dep in fonts-liberation2 qt6-translations-l10n libxkbcommon0 libxkbcommon-x11-0 libwayland-client0; do
  case ", $depends," in *", $dep,"*) ;; *) echo "the package does not depend on $dep: $depends" >&2; exit 1 ;; esac
done

# The package goes into the machine's own /usr: two runs on one machine
# take turns from its install to its removal.
lock=/tmp/pelikon-package.lock
[ -e "$lock" ] || (umask 0; : >>"$lock")
exec {lock_fd}<"$lock"
if ! flock -n "$lock_fd"; then
  echo "==> waiting for another run's installed package to go ($lock)"
  flock -w 1800 "$lock_fd" || { echo "$lock: still held after 30 minutes" >&2; exit 1; }
fi

echo "==> install $deb"
installed=yes
apt install --no-install-recommends "$deb"
desktop-file-validate "/usr/share/applications/$app_id.desktop"
timeout 60 appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"
for icon in 32x32/apps/$app_id.png 48x48/apps/$app_id.png 64x64/apps/$app_id.png \
            128x128/apps/$app_id.png 256x256/apps/$app_id.png scalable/apps/$app_id.svg; do
  [ -f "/usr/share/icons/hicolor/$icon" ] || { echo "missing icon $icon" >&2; exit 1; }
done
[ "$(command -v pelikon)" = /usr/bin/pelikon ] || { echo "no command pelikon on PATH" >&2; exit 1; }
[ -f /usr/share/man/man1/pelikon.1.gz ] || { echo "no manual page pelikon(1)" >&2; exit 1; }
if dpkg -L pelikon | grep -q '^/usr/local'; then
  echo "the package installs under /usr/local" >&2; exit 1
fi

echo "==> start pelikon"
start_xvfb
mkdir -m 0700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8 QT_QPA_PLATFORM=xcb pelikon &
program_pid=$!
window=$(LANG=C.UTF-8 timeout 20 xdotool search --sync --all --pid "$program_pid" --name "^$title\$" | head -n1) || true
[ -n "$window" ] || { echo "no window titled $title appeared" >&2; exit 1; }
name=$(LANG=C.UTF-8 xdotool getwindowname "$window")
[ "$name" = "$title" ] || { echo "window title is '$name', not '$title'" >&2; exit 1; }
echo "window $window: $name"
/usr/bin/python3 tests/xwin.py close "$window"
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
rc=0
kill -0 "$program_pid" 2>/dev/null && { echo "the program did not end when its window closed" >&2; exit 1; }
wait "$program_pid" || rc=$?
program_pid=
[ "$rc" -eq 0 ] || { echo "the program ended with $rc" >&2; exit 1; }
stop_xvfb

echo "==> remove the package"
apt remove pelikon
installed=
if [ -e /usr/bin/pelikon ] || dpkg-query -W -f='${Status}' pelikon 2>/dev/null | grep -q ' installed$'; then
  echo "pelikon is still installed" >&2; exit 1
fi
exec {lock_fd}<&-

echo "==> desktop tests"
ctest --test-dir "${BUILD_DIR:-build}" -L desktop --output-on-failure
