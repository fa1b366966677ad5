#!/usr/bin/env bash
# Renders the hand-written application icon packaging/icons/tessel.svg into the PNG sizes that
# are installed beside it (48, 128 and 256 pixels square). The PNGs are committed, so a build
# needs no SVG renderer; run this after changing the SVG. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
icons=$(cd "$(dirname "$0")/../packaging/icons" && pwd)
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 48 128 256; do
    rsvg-convert --width "$size" --height "$size" "$icons/tessel.svg" --output "$icons/tessel-$size.png"
done
ls -l "$icons"/tessel-*.png
