#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The house checks, first because they are quick: every shell script is
# clean for shellcheck.
set -euo pipefail
cd "$(dirname "$0")/../.."
mapfile -t scripts < <(git ls-files '*.sh' .ci/run)
shellcheck -x "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"
