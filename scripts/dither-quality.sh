#!/usr/bin/env bash
# Builds tools/dither_quality and measures the inks chosen for dithering on the pictures it draws
# itself plus ImageMagick's built-in samples when ImageMagick is installed. Arguments go to the
# tool (--time, --save DIR).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target dither_quality -j 8 >/dev/null

samples=()
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Another program called convert may come first on PATH: only ImageMagick's is used.
if [[ -x /usr/bin/convert ]]; then
    for sample in rose logo wizard granite netscape; do
        /usr/bin/convert "$sample:" "$work/$sample.png"
        samples+=("$work/$sample.png")
    done
else
    echo "ImageMagick is not installed: its sample pictures are skipped." >&2
fi

"$build/tools/dither_quality" "$@" "${samples[@]}"
