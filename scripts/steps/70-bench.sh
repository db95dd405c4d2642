#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Benchmarks, briefly, so they cannot rot: fails only if one cannot build or
# run. The figures are printed; a missed target does not fail the step.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/bench/micro.sh --brief
scripts/bench/startup.sh --rounds 1 --settle 300 --clicks 20
scripts/bench/profile-startup.sh --runs 1
