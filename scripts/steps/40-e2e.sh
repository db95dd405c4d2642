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
# They wait on servers and timers more than on the processor: more at once
# than there are cores.
jobs=$(($(nproc) > 4 ? $(nproc) : 4))
ctest --test-dir build -L "^($labels)\$" -j"$jobs" --output-on-failure
