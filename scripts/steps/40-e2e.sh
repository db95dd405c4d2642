#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The end-to-end test: the built program on a private Xvfb, real pointer and
# key events. Reuses build/ from the unit step; the build here is then a no-op.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/build.sh debug
ctest --test-dir build -L e2e --output-on-failure
