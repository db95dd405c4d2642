#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a throwaway copy of the machine's system: in a mount
# namespace of its own, /usr, /etc and /var are overlays whose writes go to
# a tmpfs, so a package is installed, started and removed there as on the
# machine itself, and all of it goes when the command ends. The rest of the
# file system (the checkout, /tmp, the home) is the machine's own.
# THROWAWAY_LAYER names the folder that holds what the command changed:
# <layer>/usr, <layer>/etc and <layer>/var. Runs as root, through sudo for
# another user.
#   throwaway-root.sh COMMAND [ARG...]
set -euo pipefail
if [ "${1:-}" = --inside ]; then
  layer=$2
  shift 2
  mount -t tmpfs -o mode=0755 throwaway "$layer"
  for dir in usr etc var; do
    mkdir "$layer/$dir" "$layer/.$dir-work"
    mount -t overlay throwaway -o "lowerdir=/$dir,upperdir=$layer/$dir,workdir=$layer/.$dir-work" "/$dir"
  done
  THROWAWAY_LAYER=$layer exec "$@"
fi
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"
command -v unshare >/dev/null || { echo "$0: unshare is missing (apt-get install util-linux)" >&2; exit 1; }
# The namespace's mounts would show outside it where they are shared with
# the machine's: unshare makes them private, which it cannot in a chroot,
# whose / is no mount point; there the machine's must be private already.
propagation=private
if ! awk '$5 == "/" { found = 1 } END { exit !found }' /proc/self/mountinfo; then
  if grep -q ' shared:' /proc/1/mountinfo; then
    echo "$0: in a chroot on a machine whose mounts are shared, the copy would show on the machine" >&2
    exit 1
  fi
  propagation=unchanged
fi
# Made here, so that it can be removed here once the namespace, whose tmpfs
# is mounted on it, has gone.
layer=$(mktemp -d)
trap 'rmdir "$layer"' EXIT
unshare --mount --propagation "$propagation" -- "$0" --inside "$layer" "$@"
