#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package into build-pkg/ (or $PKG_BUILD_DIR): Release,
# Debian's hardening flags (scripts/build.sh package); then checks it with
# lintian: errors fail, warnings are shown.
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022  # the staged tree's directories become the package's: 0755
dir=${PKG_BUILD_DIR:-build-pkg}

scripts/build.sh package

rm -f "$dir"/pelikon_*.deb
(cd "$dir" && timeout 300 cpack -G DEB >/dev/null)
debs=("$dir"/pelikon_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "package.sh: expected one .deb in $dir" >&2
  exit 1
fi
deb=${debs[0]}
echo "Built $deb"
dpkg-deb --info "$deb"

echo "==> lintian"
timeout 300 lintian --fail-on error --display-info "$deb"
echo "lintian: no errors"
