#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package removed leaves neither its record as installed nor any of
# its files.
#   removed.sh PACKAGE.deb
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
failed=0
if dpkg-query -W -f='${Status}' pelikon 2>/dev/null | grep -q ' installed$'; then
  echo "FAIL: pelikon is still installed"
  failed=1
fi
# Its files, without the folders that others share.
while read -r file; do
  if [ -e "$file" ] || [ -L "$file" ]; then
    echo "FAIL: $file is left behind"
    failed=1
  fi
done < <(dpkg-deb --fsys-tarfile "$1" | tar -t | sed -n 's|^\./|/|; /[^/]$/p')
[ "$failed" -eq 0 ] || exit 1
echo "PASS: pelikon is removed, and every file it brought"
