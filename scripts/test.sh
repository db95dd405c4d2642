#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds warning-free, and runs the whole test
# suite headless: each step in scripts/steps/ in turn.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for step in scripts/steps/*.sh; do
  echo "==> ${step##*/}"
  bash "$step"
done
echo "All test steps passed."
