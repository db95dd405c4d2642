#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package installed as the README has a user install it, on a
# throwaway copy of this machine's system (throwaway-root.sh): apt installs
# it with what it depends on, it is checked as installed and started
# (installed.sh), removed, and checked as removed (removed.sh). The machine
# itself keeps whatever it had, a Pelikon of its own included.
#   install.sh PACKAGE.deb
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --in-throwaway-root ]; then
  [ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
  exec "$here/throwaway-root.sh" "$here/install.sh" --in-throwaway-root "$(realpath "$1")"
fi
deb=$2
apt() { DEBIAN_FRONTEND=noninteractive timeout 300 apt-get -y -q -o Dpkg::Use-Pty=0 "$@"; }

echo "==> apt-get install $deb, on a throwaway copy of the system"
apt install --no-install-recommends "$deb"
"$here/installed.sh"

echo "==> apt-get remove pelikon"
apt remove pelikon
"$here/removed.sh" "$deb"
