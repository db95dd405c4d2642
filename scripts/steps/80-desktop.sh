#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package: built and checked with lintian, its files and
# dependencies checked, installed, checked as installed and started, removed
# (tests/package/). PKG_BUILD_DIR chooses another build directory.
set -euo pipefail
cd "$(dirname "$0")/../.."

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt() { DEBIAN_FRONTEND=noninteractive timeout 300 "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=240 "$@" -y -q; }

installed=
cleanup() { if [ -n "$installed" ]; then apt remove pelikon >/dev/null 2>&1 || true; fi; }
trap cleanup EXIT

bash scripts/package.sh
pkg_dir=${PKG_BUILD_DIR:-build-pkg}
deb=$(ls "$pkg_dir"/pelikon_*.deb)
case $deb in /*) ;; *) deb=./$deb ;; esac  # apt takes a file only as a path

echo "==> the package's files and dependencies"
tests/package/deb.sh "$deb"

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
tests/package/installed.sh

echo "==> remove the package"
apt remove pelikon
installed=
tests/package/removed.sh
exec {lock_fd}<&-
