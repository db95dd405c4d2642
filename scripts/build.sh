#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds one of the presets in CMakePresets.json (debug,
# release, asan, fuzz, bench), or the package's tree: the release preset
# with Debian's hardening flags, in build-pkg/ (or $PKG_BUILD_DIR).
#   scripts/build.sh PRESET|package [cmake --build options]
#   scripts/build.sh --lock PRESET|package   prints the tree's lock file
# A build holds its tree's lock, so that steps run side by side build a tree
# once: the next one waits, then finds it built. BUILD_LOCK_HELD=1 says the
# caller holds it already.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: $0 [--lock] PRESET|package [BUILD-OPTION...]"
print_lock=
if [ "${1:-}" = --lock ]; then print_lock=yes; shift; fi
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
preset=$1
shift
# As the presets' binaryDir has them.
case $preset in
  package) dir=${PKG_BUILD_DIR:-build-pkg} ;;
  debug) dir=build ;;
  *) dir=build-$preset ;;
esac
mkdir -p "$dir"
lock=$dir/.build-lock
if [ -n "$print_lock" ]; then echo "$lock"; exit 0; fi
if [ "${BUILD_LOCK_HELD:-}" != 1 ]; then
  exec {lock_fd}>"$lock"
  flock "$lock_fd"
fi

# Configured once, and again when the presets or this script change (a build
# reruns CMake itself when a CMakeLists.txt does): configuring rewrites the
# test lists that a ctest beside it may be reading.
cache=$dir/CMakeCache.txt
configure=
if [ ! -f "$cache" ] || [ CMakePresets.json -nt "$cache" ] || [ scripts/build.sh -nt "$cache" ]; then
  configure=yes
fi
if [ "$preset" = package ]; then
  # Debian's flags, all of its hardening, and without -g: the package's
  # program is stripped, its debug information would be thrown away. A tree
  # configured with any other flags is configured again.
  command -v dpkg-buildflags >/dev/null ||
    { echo "build.sh: dpkg-buildflags is missing (apt-get install dpkg-dev)" >&2; exit 1; }
  flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get "$1"; }
  cppflags=$(flags CPPFLAGS)
  cxxflags=$(flags CXXFLAGS)
  ldflags=$(flags LDFLAGS)
  if [ -z "$cxxflags" ] || [ -z "$ldflags" ]; then
    echo "build.sh: dpkg-buildflags gives no compiler or linker flags" >&2
    exit 1
  fi
  cached() { sed -n "s/^$1:[A-Z]*=//p" "$cache" 2>/dev/null; }
  if [ "$(cached CMAKE_CXX_FLAGS)" != "$cppflags $cxxflags" ] || [ "$(cached CMAKE_EXE_LINKER_FLAGS)" != "$ldflags" ]; then
    configure=yes
  fi
  if [ -n "$configure" ]; then
    cmake --preset release -B "$dir" \
      -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
  fi
elif [ -n "$configure" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build "$dir" -j"$(nproc)" "$@"
# The tests listed once while the tree is still ours, so that the ctest runs
# side by side after it only read the lists; a listing that fails shows in
# the ctest run that needs it.
if [ -f "$dir/CTestTestfile.cmake" ]; then
  ctest --test-dir "$dir" -N >/dev/null 2>&1 || true
fi
