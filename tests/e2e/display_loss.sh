#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The display taken away under the running calculator, in each thing it can
# be showing, on a private Xvfb per case: display_loss.sh PROGRAM
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
# shellcheck source-path=SCRIPTDIR source=../xvfb.sh
source "$here/../xvfb.sh"
trap stop_xvfb EXIT
failed=0
for how in server-killed connection-dropped; do
  for state in idle error-box about menu; do
    start_xvfb
    XVFB_PID=${XVFB_PIDS[-1]} timeout -k 5 60 /usr/bin/python3 "$here/display_loss.py" "$program" "$state" "$how" || failed=$((failed + 1))
    stop_xvfb
  done
done
echo "$failed of 8 cases failed"
[ "$failed" -eq 0 ]
