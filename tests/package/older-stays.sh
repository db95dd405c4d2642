#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A machine where an older Pelikon is installed, as a user's may be: what
# the test command does to the system (scripts/install-deps.sh, then the
# package's install and removal by install.sh) leaves that Pelikon
# installed, at its version and with its files, and the rest of /usr, /etc
# and /var as they were. The machine is a throwaway copy of this one
# (throwaway-root.sh), the older package one made here.
#   older-stays.sh PACKAGE.deb
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --in-throwaway-root ]; then
  [ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
  exec "$here/throwaway-root.sh" "$here/older-stays.sh" --in-throwaway-root "$(realpath "$1")"
fi
deb=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# An older Pelikon: a command that says its version.
mkdir -p "$work/old/DEBIAN" "$work/old/usr/bin"
cat >"$work/old/DEBIAN/control" <<'EOF'
Package: pelikon
Version: 0.9-1
Architecture: all
Maintainer: A Pelikon fejlesztői <fejlesztok@pelikon.example>
Description: simple desktop calculator, an older one
EOF
printf '#!/bin/sh\necho "pelikon 0.9"\n' >"$work/old/usr/bin/pelikon"
chmod 0755 "$work/old" "$work/old/DEBIAN" "$work/old/usr" "$work/old/usr/bin" "$work/old/usr/bin/pelikon"
dpkg-deb --root-owner-group --build "$work/old" "$work/pelikon_0.9-1_all.deb" >/dev/null
dpkg -i "$work/pelikon_0.9-1_all.deb" >/dev/null

# What a run must leave as it found it: the package's record and command,
# and every file of the copy that differs from this machine's.
state() {
  dpkg-query -W -f='${Package} ${Version} ${Status}\n' pelikon 2>&1 || true
  sha256sum /usr/bin/pelikon 2>&1 || true
  (cd "$THROWAWAY_LAYER" && find usr etc var -printf '%p %y %m %U:%G %s %T@\n' | sort)
}
state >"$work/before"
echo "==> on a copy of this machine with pelikon 0.9-1 installed: scripts/install-deps.sh"
"$here/../../scripts/install-deps.sh"
"$here/install.sh" "$deb"
state >"$work/after"

if ! diff -u "$work/before" "$work/after"; then
  echo "FAIL: the run changed the system above (- before, + after)"
  exit 1
fi
echo "PASS: pelikon 0.9-1 is installed as it was, and the system is unchanged: $(head -n1 "$work/after")"
