#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program built with AddressSanitizer, LeakSanitizer and UBSan, on
# Xvfb: driven through everything it does by the end-to-end driver, then
# closed; exit status 0 and no report (tests/e2e/leak_run.py). Once on a
# session bus, as on a desktop, and once with none at all. Then the display
# taken away under the same build, and the accessibility bus's calls with
# hostile arguments made to it (tests/desktop/atspi.sh), and the hostile
# peers' table (tests/desktop/hostile_peers.py); the Wayland test with its
# hostile owners under the same build, without the leak check (Qt 6.4's
# Wayland plugin leaves some dozens of its connection's objects at exit,
# with or without the program's own). Last, the heap of
# the debug build and of its plain-Qt twin while the menu and the About
# panel open a few thousand times (tests/e2e/menu_soak.py).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/build.sh asan --target pelikon_project
program=build-asan/src/app/pelikon_project

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan-program.supp:print_suppressions=1
leak_run=(timeout 600 tests/e2e/with-xvfb.sh timeout -k 5 300 /usr/bin/python3 tests/e2e/leak_run.py "$program")
echo "--- on a session bus"
dbus-run-session -- "${leak_run[@]}"
echo "--- without a session bus"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
(unset DBUS_SESSION_BUS_ADDRESS; XDG_RUNTIME_DIR=$runtime "${leak_run[@]}")
echo "--- the display taken away"
timeout 600 tests/e2e/display_loss.sh "$program"
echo "--- the accessibility bus, and hostile peers"
ctest --test-dir build-asan -R '^(atspi|hostile_peers)$' --output-on-failure
echo "--- on Wayland, and hostile owners there"
ASAN_OPTIONS=detect_leaks=0:halt_on_error=1 ctest --test-dir build-asan -R '^wayland_sway$' --output-on-failure
echo "--- the menu and the About panel, a few thousand times"
scripts/build.sh debug --target pelikon_project ref_twin heap_probe
ctest --test-dir build -L soak --output-on-failure
