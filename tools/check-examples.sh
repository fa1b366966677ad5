#!/usr/bin/env bash
# Runs the example generator into a temporary folder and compares: the files in examples/ must be
# exactly what it makes, no file missing, none changed, none left over (beside the folder's
# README.md). Usage: check-examples.sh MAKE_EXAMPLES EXAMPLES_DIR
set -euo pipefail
generator=${1:?usage: check-examples.sh MAKE_EXAMPLES EXAMPLES_DIR}
examples=${2:?usage: check-examples.sh MAKE_EXAMPLES EXAMPLES_DIR}
made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT

"$generator" "$made"
status=0
for file in "$made"/*; do
    name=$(basename "$file")
    if [ ! -f "$examples/$name" ]; then
        echo "missing from examples/: $name"
        status=1
    elif ! cmp -s "$file" "$examples/$name"; then
        echo "differs from what the generator makes: examples/$name"
        status=1
    fi
done
for file in "$examples"/*; do
    name=$(basename "$file")
    [ "$name" = README.md ] || [ -e "$made/$name" ] || {
        echo "not made by the generator: examples/$name"
        status=1
    }
done
[ "$status" -eq 0 ] && echo "examples/ holds exactly what the generator makes ($(ls "$made" | wc -l) files)"
[ "$status" -eq 0 ] || echo "to make them again: make_examples examples (from the build's tools/ folder)"
exit "$status"
