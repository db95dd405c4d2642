#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program as the first and only client of an X server that ends at its
# first reset (Xvfb -terminate; a server without -noreset, as xvfb-run starts
# one, resets at the same moment): the program's own check that the server
# answers must not be what makes it reset before Qt connects.
#   first_client.sh PROGRAM
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../xvfb.sh
source "$here/../xvfb.sh"
work=$(mktemp -d)
app=
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb_until_reset

HOME=$work XDG_RUNTIME_DIR=$work "$program" >"$work/out" 2>&1 &
app=$!
sleep 3  # long past its start; a second client now keeps the server up anyway
if ! kill -0 "$app" 2>/dev/null; then
  wait "$app" && status=0 || status=$?
  echo "FAIL: the program ended with status $status as the server's only client:"
  cat "$work/out"
  exit 1
fi
if ! xdotool search --sync --onlyvisible --name 'Számológép' >/dev/null; then
  echo "FAIL: the program runs, but its window is not mapped"
  exit 1
fi
echo "PASS: started as the only client of a server that ends at its first reset"
