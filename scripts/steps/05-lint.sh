#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The house checks, first because they are quick: every shell script is
# clean for shellcheck, and every C and C++ source is formatted as
# .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/../.."
# The tree's own files, not the build folders' (a tarball has no git to ask).
ours() { find . -type d \( -name 'build*' -o -name '.*' ! -name . ! -name .ci \) -prune -o -type f "$@" -print | sort; }
mapfile -t scripts < <(ours -name '*.sh'; echo ./.ci/run)
shellcheck -x "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"
mapfile -t sources < <(ours \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \))
clang-format --dry-run -Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} sources formatted"
