#!/usr/bin/env bash
# The real program under LeakSanitizer on Xvfb: keys, the About panel, both
# error paths, closing the window; exit code 0 and no leak (scripts/leakcheck.sh).
# Once on a session bus, as on a desktop, and once with none at all.
set -euo pipefail
cd "$(dirname "$0")/../.."
export LEAKCHECK_BUILD_DIR=${LEAKCHECK_BUILD_DIR:-build-leaks}
echo "--- on a session bus"
timeout 600 dbus-run-session -- scripts/leakcheck.sh
echo "--- without a session bus"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
(unset DBUS_SESSION_BUS_ADDRESS; XDG_RUNTIME_DIR=$runtime timeout 600 scripts/leakcheck.sh)
echo "--- the display taken away under the sanitizer build"
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  timeout 600 tests/e2e/display_loss.sh "$LEAKCHECK_BUILD_DIR/src/app/pelikon_project"
