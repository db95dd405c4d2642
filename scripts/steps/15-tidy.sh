#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# clang-tidy's checks (.clang-tidy) over the program, its tests and the
# benchmark's twin of its window, from the compile commands of the debug
# build of step 10.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/build.sh debug >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy -p build -quiet -j"$(nproc)" "^$PWD/(src|tests|bench/twin)/" >"$log" 2>&1; then
  grep -E -A3 '(warning|error): ' "$log" | grep -v '^Error while processing' || cat "$log"
  echo "clang-tidy: findings above" >&2
  exit 1
fi
echo "clang-tidy: clean"
