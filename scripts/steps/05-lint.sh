#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The house checks, first because they are quick: every shell script is
# clean for shellcheck, and every C and C++ source is formatted as
# .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/../.."
mapfile -t scripts < <(git ls-files '*.sh' .ci/run)
shellcheck -x "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.c')
clang-format --dry-run -Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} sources formatted"
