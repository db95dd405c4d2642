#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Wayland end-to-end test: the built program as a native client of a
# private headless sway, typed on with real us and hu keymaps. Reuses build/
# from the unit step; the build here is then a no-op.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/build.sh debug
ctest --test-dir build -L wayland --output-on-failure
