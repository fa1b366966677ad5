#!/usr/bin/env bash
# Builds the fitter's quality tool and measures it on the pictures it draws itself plus
# ImageMagick's built-in samples (rose, logo, wizard) when ImageMagick is installed; prints the
# mean OKLab error of every dither option and of a naive palette, and the 320x200 fitting times.
# Fails when the exhaustive palette is worse than the naive one on any picture.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target fit_quality -j "$(nproc)" >/dev/null

samples=()
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Another program called convert may come first on PATH: only ImageMagick's is used.
if [[ -x /usr/bin/convert ]]; then
    for sample in rose logo wizard; do
        /usr/bin/convert "$sample:" "$work/$sample.png"
        samples+=("$work/$sample.png")
    done
else
    echo "ImageMagick is not installed: its sample pictures are skipped." >&2
fi

"$build/tools/fit_quality" --time "${samples[@]}"
