#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of the built calculator as a native Wayland client of a
# private headless sway, typed on by a virtual keyboard with real layouts and
# read back through the accessibility bus of a private D-Bus session.
#   wayland.sh PROGRAM
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
[ -x "$program" ] || { echo "not an executable: $1" >&2; exit 2; }
for tool in sway swaymsg xkbcli setpriv dbus-run-session wl-copy wl-paste /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/install-deps.sh installs it" >&2; exit 2; }
done
# shellcheck source-path=SCRIPTDIR source=sway.sh
source "$here/sway.sh"
trap stop_sway EXIT
start_sway

export LANG=C.UTF-8
# Qt only bridges to AT-SPI when it believes a screen reader asks for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DISPLAY QT_QPA_PLATFORM WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
timeout -k 5 100 dbus-run-session -- /usr/bin/python3 "$here/wayland_test.py" "$program"
