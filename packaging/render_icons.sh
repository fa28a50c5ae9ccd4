#!/usr/bin/env bash
# Renders the icon's PNG sizes from its SVG (rsvg-convert, Debian's
# librsvg2-bin); the PNGs are kept in the tree, so a build needs no renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" org.tessaro.tessaro.svg -o "icons/org.tessaro.tessaro-$size.png"
done
