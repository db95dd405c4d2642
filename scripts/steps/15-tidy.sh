#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# clang-tidy's checks (.clang-tidy) over the program, its tests and the
# benchmark's twin of its window, from the compile commands of the debug
# build of step 10. Only the processor is needed: the test command runs it
# in the background.
# Background: yes
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/build.sh debug >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# clang-tidy checks a source once for every command that compiles it: a
# source built into two targets is checked once, with its first command.
python3 - build/compile_commands.json "$work/compile_commands.json" <<'PY'
import json, sys
seen, commands = set(), []
for entry in json.load(open(sys.argv[1])):
    if entry["file"] not in seen:
        seen.add(entry["file"])
        commands.append(entry)
json.dump(commands, open(sys.argv[2], "w"), indent=1)
PY
if ! run-clang-tidy -p "$work" -quiet -j"$(nproc)" "^$PWD/(src|tests|bench/twin)/" >"$work/log" 2>&1; then
  grep -E -A3 '(warning|error): ' "$work/log" | grep -v '^Error while processing' || cat "$work/log"
  echo "clang-tidy: findings above" >&2
  exit 1
fi
echo "clang-tidy: clean"
