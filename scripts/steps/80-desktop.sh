#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package: built and checked with lintian (scripts/package.sh),
# its files and dependencies checked, then installed, checked as installed
# and started, and removed, on a throwaway copy of this machine's system:
# once as on a machine without Pelikon, once over an older Pelikon that
# must stay as it was (tests/package/). The machine's own system is never
# changed, so no run waits for another. PKG_BUILD_DIR chooses another build
# directory.
set -euo pipefail
cd "$(dirname "$0")/../.."
ours() { dpkg-query -W -f='${Version} ${Status}' pelikon 2>/dev/null || echo "not installed"; }
before=$(ours)

bash scripts/package.sh
deb=$(ls "${PKG_BUILD_DIR:-build-pkg}"/pelikon_*.deb)

echo "==> the package's files and dependencies"
tests/package/deb.sh "$deb"
tests/package/install.sh "$deb"
echo "==> over an older Pelikon"
tests/package/older-stays.sh "$deb"

after=$(ours)
if [ "$after" != "$before" ]; then
  echo "FAIL: this machine's own pelikon was '$before', is '$after'"
  exit 1
fi
echo "PASS: this machine's own pelikon is as it was: $after"
