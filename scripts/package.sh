#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package into build-pkg/ (or $PKG_BUILD_DIR): Release,
# Debian's hardening flags; then checks it with lintian: errors fail,
# warnings are shown.
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022  # the staged tree's directories become the package's: 0755
dir=${PKG_BUILD_DIR:-build-pkg}

flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake --preset release -B "$dir" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$dir" -j"$(nproc)"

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
