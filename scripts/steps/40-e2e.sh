#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The slow tests of the debug build, side by side, each on servers of its
# own: the built program on a private Xvfb with real pointer and key events
# (label e2e), as a native Wayland client of a private headless sway, typed
# on with real us and hu keymaps (label wayland), and as the desktop sees it:
# the accessibility bus, Qt's own texts, Orca (label desktop). Labels named
# as arguments run alone. Reuses build/ from the unit step.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -gt 0 ] || set -- e2e wayland desktop
scripts/build.sh debug
labels=$(IFS='|'; echo "$*")
# Each has the program, its servers and its driver answering one another in
# time: two cores a test.
jobs=$(($(nproc) / 2 > 1 ? $(nproc) / 2 : 1))
ctest --test-dir build -L "^($labels)\$" -j"$jobs" --output-on-failure
