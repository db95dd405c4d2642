#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# clang-tidy's checks (.clang-tidy) over the program, its tests and the
# benchmark's twin of its window, from the compile commands of the sanitizer
# build of step 10. The program's sources are checked as that build compiles
# them, a batch of a target's sources at a time, with the static analyzer
# told to analyse every function of the batch and of our headers, not only
# those of the file named on the command line: the same checks and analysis
# as one source at a time, with the headers parsed once a batch. The tests
# are checked one file at a time, as they are compiled, but the static
# analyzer is left out of the test cases themselves (gtest's bodies: a third
# of the step's processor time); the tests' helpers, the headers of tests/,
# get it in a batch of their own. Only the processor is needed: the test
# command runs it in the background.
# Background: yes
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/build.sh asan >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$PWD" build-asan/compile_commands.json "$work" <<'PY'
import glob, json, os, re, sys
root, given, work = sys.argv[1:]
ours = re.compile(re.escape(root) + r"/(src|tests|bench/twin)/")
batch = re.compile(re.escape(root) + r"/build-asan/(src|bench/twin)/.*/Unity/unity_[0-9]+_cxx\.cxx$")
cases = re.compile(re.escape(root) + r"/tests/(.*/)?test_(?!main\.)[^/]*\.cpp$")
analyze_headers = " -Xclang -analyzer-opt-analyze-headers"
seen, analysed, cases_only = set(), [], []
helpers = None
for entry in json.load(open(given)):
    name = entry["file"]
    if name in seen or not (ours.match(name) or batch.match(name)):
        continue
    seen.add(name)
    if batch.match(name):
        entry["command"] += analyze_headers
    if cases.match(name):
        cases_only.append(entry)
        if name.endswith("/tests/test_window.cpp"):
            helpers = dict(entry)
    else:
        analysed.append(entry)
# The tests' helpers, all in one source, compiled as the widget tests are;
# in the tree, where .clang-tidy applies to it.
if helpers is None:
    sys.exit("15-tidy.sh: no compile command for tests/test_window.cpp")
os.makedirs(f"{root}/build-asan/tidy", exist_ok=True)
source = f"{root}/build-asan/tidy/test_helpers.cpp"
with open(source, "w") as f:
    for header in sorted(glob.glob(f"{root}/tests/**/*.h", recursive=True)):
        f.write(f'#include "{header}"\n')
helpers["command"] = helpers["command"].replace(helpers["file"], source) + analyze_headers
helpers["file"] = source
analysed.append(helpers)
for folder, commands in (("full", analysed), ("cases", cases_only)):
    os.makedirs(os.path.join(work, folder))
    json.dump(commands, open(os.path.join(work, folder, "compile_commands.json"), "w"), indent=1)
PY
# A batch includes its sources by design; that is the one finding it has of its own.
{
  run-clang-tidy -p "$work/full" -quiet -j"$(nproc)"
  run-clang-tidy -p "$work/cases" -quiet -j"$(nproc)" -checks='-clang-analyzer-*'
} >"$work/log" 2>&1 || true
sed 's/\x1b\[[0-9;]*m//g' "$work/log" >"$work/plain"
findings=$(grep -E '(warning|error): ' "$work/plain" |
  grep -vE '/Unity/unity_[0-9]+_cxx\.cxx:[0-9]+:[0-9]+: error: suspicious #include of file with .\.cpp. extension' |
  grep -v '^Error while processing' || true)
if [ -n "$findings" ]; then
  grep -A3 -F -f <(printf '%s\n' "$findings") "$work/plain" || true
  echo "clang-tidy: findings above" >&2
  exit 1
fi
if ! grep -q 'clang-tidy' "$work/log"; then
  cat "$work/log"
  echo "clang-tidy: nothing was checked" >&2
  exit 1
fi
echo "clang-tidy: clean"
