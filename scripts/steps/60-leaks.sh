#!/usr/bin/env bash
# The real program under LeakSanitizer on Xvfb: keys, the About panel, both
# error paths, closing the window; exit code 0 and no leak (scripts/leakcheck.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
LEAKCHECK_BUILD_DIR=${LEAKCHECK_BUILD_DIR:-build-leaks} timeout 600 scripts/leakcheck.sh
