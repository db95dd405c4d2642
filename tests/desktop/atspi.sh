#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs atspi_test.py, or the test script named, against PROGRAM on a private
# X server and D-Bus session; the session bus starts the accessibility bus
# and its registry on first use.
#   atspi.sh PROGRAM [SCRIPT.py]
set -euo pipefail
[ $# -eq 1 ] || [ $# -eq 2 ] || { echo "usage: $0 PROGRAM [SCRIPT.py]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
script=${2:-atspi_test.py}
# shellcheck source-path=SCRIPTDIR source=../xvfb.sh
source "$here/../xvfb.sh"

runtime=$(mktemp -d)
cleanup() { stop_xvfb; rm -rf "$runtime"; }
trap cleanup EXIT
start_xvfb

export XDG_RUNTIME_DIR=$runtime LANG=C.UTF-8 QT_QPA_PLATFORM=xcb
# Qt only bridges to AT-SPI when it believes a screen reader asks for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
timeout -k 5 150 dbus-run-session -- /usr/bin/python3 "$here/$script" "$program"
