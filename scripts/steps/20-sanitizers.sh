#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The same suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/build.sh asan
ctest --preset asan -j"$(nproc)"
