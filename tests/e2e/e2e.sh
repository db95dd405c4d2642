#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of the built calculator on a private X server, driven by
# real pointer and key events: e2e.sh PROGRAM
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[ -x "$program" ] || { echo "not an executable: $1" >&2; exit 2; }
# Debian's own Python, which has the X library the window is closed with.
for tool in Xvfb xdotool xwd xclip /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/install-deps.sh installs it" >&2; exit 2; }
done
exec "$here/with-xvfb.sh" timeout -k 5 150 /usr/bin/python3 "$here/e2e.py" "$program"
