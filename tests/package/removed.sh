#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package removed leaves neither its command nor its record as installed.
#   removed.sh
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }
if [ -e /usr/bin/pelikon ] || dpkg-query -W -f='${Status}' pelikon 2>/dev/null | grep -q ' installed$'; then
  echo "FAIL: pelikon is still installed"
  exit 1
fi
echo "PASS: pelikon is removed"
