#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing (scripts/deps/base.txt and package.txt), builds
# the Debian package into build-pkg/ (or $PKG_BUILD_DIR): Release, with
# Debian's build flags and all of its hardening (scripts/build.sh package);
# then checks it with lintian: an error or a hardening tag fails, the rest
# is shown.
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022  # the staged tree's directories become the package's: 0755
dir=${PKG_BUILD_DIR:-build-pkg}

scripts/install-deps.sh scripts/deps/base.txt scripts/deps/package.txt
# What the build and the check call, each with its package: without one the
# package would not be built, or not as Debian builds it, or not checked.
missing=0
for tool in cmake:cmake cpack:cmake c++:g++ dpkg-buildflags:dpkg-dev dpkg-shlibdeps:dpkg-dev file:file \
            strip:binutils gzip:gzip lintian:lintian; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "package.sh: ${tool%%:*} is missing (apt-get install ${tool#*:})" >&2
    missing=1
  fi
done
[ "$missing" -eq 0 ] || exit 1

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
# lintian leaves a file of its own in the temporary folder it is given.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
TMPDIR=$scratch timeout 300 lintian --fail-on error --display-info "$deb" | tee "$dir/lintian.log"
if grep -q '^[A-Z]: [^ ]*: hardening-' "$dir/lintian.log"; then
  echo "package.sh: lintian finds the program built without Debian's hardening (above)" >&2
  exit 1
fi
echo "lintian: no errors, no hardening tag"
