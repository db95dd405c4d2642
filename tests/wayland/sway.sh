# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced wherever a Wayland compositor is needed. start_sway starts a
# private, headless sway (no input devices, no Xwayland, software rendering)
# in a runtime folder of its own, and sets for its clients XDG_RUNTIME_DIR (a
# folder of theirs, where the compositor's socket is linked), WAYLAND_DISPLAY
# and SWAYSOCK; stop_sway ends that compositor only.
SWAY_PID=
SWAY_DIR=
SWAY_CLIENT_DIR=

start_sway() {
  local _ path socket ipc as_user=()
  # Each 0700, as a runtime folder must be, and owned by whoever uses it.
  SWAY_DIR=$(mktemp -d)
  SWAY_CLIENT_DIR=$(mktemp -d)
  printf 'xwayland disable\n' >"$SWAY_DIR/config"
  # sway will not run as root: as root it runs as nobody, in a folder of
  # nobody's (root reaches its sockets all the same). A user namespace would
  # do too, but not inside a chroot.
  if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$SWAY_DIR"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  XDG_RUNTIME_DIR=$SWAY_DIR WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway --config "$SWAY_DIR/config" >"$SWAY_DIR/log" 2>&1 </dev/null &
  SWAY_PID=$!
  for _ in $(seq 100); do
    socket='' ipc=''
    for path in "$SWAY_DIR"/wayland-* "$SWAY_DIR"/sway-ipc.*.sock; do
      [ -S "$path" ] || continue  # not the lock files
      case $path in */wayland-*) socket=${path##*/} ;; *) ipc=$path ;; esac
    done
    if [ -n "$socket" ] && [ -n "$ipc" ] && SWAYSOCK=$ipc swaymsg -t get_version >/dev/null 2>&1; then
      ln -s "$SWAY_DIR/$socket" "$SWAY_CLIENT_DIR/$socket"
      export XDG_RUNTIME_DIR=$SWAY_CLIENT_DIR WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc
      return 0
    fi
    kill -0 "$SWAY_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "sway.sh: the compositor did not start" >&2
  cat "$SWAY_DIR/log" >&2
  stop_sway
  return 1
}

stop_sway() {
  if [ -n "$SWAY_PID" ]; then
    kill "$SWAY_PID" 2>/dev/null || true
    wait "$SWAY_PID" 2>/dev/null || true
    SWAY_PID=
  fi
  rm -rf "$SWAY_DIR" "$SWAY_CLIENT_DIR"
  SWAY_DIR=''
  SWAY_CLIENT_DIR=''
}
