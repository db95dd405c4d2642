#!/usr/bin/env bash
# The unit and widget tests, built warning-free at -Wall -Wextra -Wpedantic.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=build scripts/build.sh -DPELIKON_WERROR=ON -DPELIKON_TESTS=ON
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)" -LE slow
