#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The end-to-end tests of the debug build: the built program on a private
# Xvfb with real pointer and key events (label e2e), then as a native
# Wayland client of a private headless sway, typed on with real us and hu
# keymaps (label wayland). Labels named as arguments run alone. Reuses build/
# from the unit step; the build here is then a no-op.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -gt 0 ] || set -- e2e wayland
scripts/build.sh debug
for label in "$@"; do
  echo "--- label $label"
  ctest --test-dir build -L "$label" --output-on-failure
done
