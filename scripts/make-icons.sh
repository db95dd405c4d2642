#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the icon's SVG source into the PNG sizes the program and the
# desktop use. Run after editing data/icons/pelikon.svg; the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
src=data/icons/pelikon.svg
for size in 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$src" -o "data/icons/pelikon-$size.png"
done
