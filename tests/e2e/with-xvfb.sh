#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command against a private Xvfb on the first free display of
# :91..:94 (or of those --displays names), and always takes the server down
# afterwards: with-xvfb.sh [--displays 'N...'] COMMAND [ARG...]
set -euo pipefail
displays=(91 92 93 94)
if [ "${1:-}" = --displays ]; then
  read -r -a displays <<<"${2:-}"
  shift 2 || true
fi
if [ $# -eq 0 ] || [ ${#displays[@]} -eq 0 ]; then
  echo "usage: $0 [--displays 'N...'] COMMAND [ARG...]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../xvfb.sh
source "$here/../xvfb.sh"

child=
cleanup() {
  if [ -n "$child" ] && kill -0 "$child" 2>/dev/null; then
    kill "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  fi
  stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
start_xvfb "${displays[@]}"
# In the background, so that a signal to this script is handled at once.
"$@" &
child=$!
wait "$child"
