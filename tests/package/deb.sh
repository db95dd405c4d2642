#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built package before it is installed: its files form one valid
# AppStream tree, and it depends on what the program needs at run time but
# does not link (the fonts, Qt's Hungarian texts, the libraries it loads at
# their first use).
#   deb.sh PACKAGE.deb
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

dpkg-deb -x "$deb" "$work/root"
if timeout 60 appstreamcli validate-tree --no-net "$work/root"; then
  echo "PASS: the package's files as one AppStream tree"
else
  fail "the package's files are no valid AppStream tree"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for dep in fonts-liberation2 qt6-translations-l10n libxkbcommon0 libxkbcommon-x11-0 libwayland-client0; do
  case ", $depends," in
    *", $dep,"*) echo "PASS: depends on $dep" ;;
    *) fail "does not depend on $dep: $depends" ;;
  esac
done
[ "$failed" -eq 0 ]
