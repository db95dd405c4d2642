#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Refreshes docs/screenshot.png: builds if needed, runs the calculator on a
# private Xvfb, works 7 + 5 = and grabs the window with the pointer on a key;
# and docs/screenshot-tape.png, the tape open after a few steps.
# Usage: scripts/screenshot.sh [KEY|none]   (default "=")
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh scripts/deps/base.txt scripts/deps/e2e.txt
scripts/build.sh release
mkdir -p docs
tests/e2e/with-xvfb.sh timeout -k 5 60 /usr/bin/python3 tests/e2e/screenshot.py build-release/src/app/pelikon_project docs/screenshot.png "$@"
exec tests/e2e/with-xvfb.sh timeout -k 5 60 /usr/bin/python3 tests/e2e/screenshot.py build-release/src/app/pelikon_project docs/screenshot-tape.png --tape
