#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds one of the presets in CMakePresets.json (debug,
# release, asan, fuzz, bench): scripts/build.sh PRESET [cmake --build options]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: $0 PRESET [BUILD-OPTION...]" >&2; exit 2; }
preset=$1
shift
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)" "$@"
