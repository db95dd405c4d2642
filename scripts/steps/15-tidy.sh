#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# clang-tidy's checks over the program, its tests and the benchmark's twin
# of its window, from the compile commands of the sanitizer build of step
# 10 (scripts/tidy.py): the program's sources in that build's batches, the
# static analyzer over every function of theirs and of the tests' helpers,
# the test cases without it, those of one test program together. Only the
# processor is needed: the test command runs it in the background.
# Background: yes
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/build.sh asan >/dev/null
python3 scripts/tidy.py . build-asan "$(nproc)"
