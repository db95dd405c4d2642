#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The unit and widget tests, built warning-free at -Wall -Wextra -Wpedantic.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/build.sh debug
ctest --preset debug -j"$(nproc)"
