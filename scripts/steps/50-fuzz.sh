#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# libFuzzer over the number text, the form-resource reader, form building and
# the key dispatcher, each for a short, fixed time. A crash fails the step and
# keeps the input (see scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
FUZZ_SECONDS=${FUZZ_SECONDS:-20} timeout 1200 scripts/fuzz.sh
