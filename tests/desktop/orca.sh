#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs orca_test.py: Debian's screen reader, Orca, against PROGRAM on a
# private X server with the Hungarian keyboard layout, a window manager, a
# D-Bus session and the accessibility bus, in a Hungarian locale. What Orca speaks goes through
# speech-dispatcher to a module that appends it to a file (there is no sound
# card); Orca's debug file has a SPEECH OUTPUT line for each utterance.
#   orca.sh PROGRAM
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
# shellcheck source-path=SCRIPTDIR source=../xvfb.sh
source "$here/../xvfb.sh"

work=$(mktemp -d)
cleanup() { stop_xvfb; rm -rf "$work"; }
trap cleanup EXIT
start_xvfb
# The keys are pressed as on a Hungarian keyboard.
setxkbmap -display "$DISPLAY" hu

# A home and desktop folders of our own: no settings of the machine's user.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$work/orca" "$work/locale"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# Orca speaks Hungarian only in a Hungarian locale; a fresh system has none
# generated, so one is compiled here from the locales package's sources.
localedef -i hu_HU -f UTF-8 "$work/locale/hu_HU.UTF-8"
export LOCPATH=$work/locale LANG=hu_HU.UTF-8 LANGUAGE=hu
unset LC_ALL

# Without an audio output speech-dispatcher finds no module that can start;
# ALSA's null device takes the sound, the module writes the text.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AudioALSADevice "null"
DefaultLanguage "hu"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $work/spoken.txt"
AddVoice "hu" "MALE1" "hu"
GenericLanguage "hu" "hu" "utf-8"
CONF

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export ORCA_TEST_DEBUG=$work/orca/debug.txt ORCA_TEST_PREFS=$work/orca ORCA_TEST_SPOKEN=$work/spoken.txt
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS NO_AT_BRIDGE

# Orca will not start while another process named orca runs on the machine,
# as another test's may: in a process namespace of its own it sees only ours.
isolate=()
if unshare --pid --fork --mount-proc true 2>/dev/null; then
  isolate=(unshare --pid --fork --mount-proc)
elif unshare --user --map-root-user --pid --fork --mount-proc true 2>/dev/null; then
  isolate=(unshare --user --map-root-user --pid --fork --mount-proc)
fi
status=0
timeout -k 5 150 "${isolate[@]}" dbus-run-session -- /usr/bin/python3 "$here/orca_test.py" "$program" || status=$?
# ORCA_TEST_KEEP=FOLDER keeps Orca's whole debug file there.
if [ -n "${ORCA_TEST_KEEP:-}" ] && [ -f "$ORCA_TEST_DEBUG" ]; then
  cp "$ORCA_TEST_DEBUG" "$ORCA_TEST_KEEP/orca-debug.txt"
fi
if [ "$status" -ne 0 ] && [ -f "$ORCA_TEST_DEBUG" ]; then
  echo "---- what Orca said"
  grep -a 'SPEECH OUTPUT' "$ORCA_TEST_DEBUG" || true
fi
[ "$status" -eq 0 ]
