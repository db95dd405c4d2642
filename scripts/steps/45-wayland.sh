#!/usr/bin/env bash
# The Wayland end-to-end test: the built program as a native client of a
# private headless sway, typed on with real us and hu keymaps. Reuses build/
# from the unit step; the build here is then a no-op.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=build scripts/build.sh -DPELIKON_TESTS=ON
ctest --test-dir build -L wayland --output-on-failure
