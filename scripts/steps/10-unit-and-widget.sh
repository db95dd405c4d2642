#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The unit and widget tests, with the key storms and the include probes,
# built warning-free at -Wall -Wextra -Wpedantic: in the debug build, then
# once more under AddressSanitizer and UndefinedBehaviorSanitizer. Presets
# named as arguments (debug, asan) run alone; scripts/test.sh runs each part
# as a job of its own, in the background: they need only the processor.
# Parts: debug asan
# Background: yes
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -gt 0 ] || set -- debug asan
for preset in "$@"; do
  echo "--- preset $preset"
  scripts/build.sh "$preset"
  ctest --preset "$preset" -j"$(nproc)"
done
