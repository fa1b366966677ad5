#!/usr/bin/env bash
# The throughput of a batch conversion across cores: makes FILES random AMSDOS screen files, then
# converts them all with `tessel COMMAND FILE... -o OUT -j N` for each N, several times over in
# turn, and prints the median wall time of each N with its speed-up over -j 1.
#
#   scripts/bench-batch.sh [-b BUILD] [-c render|bin|txt] [-n FILES] [-r RUNS] [-d FOLDER] [N...]
#
# Defaults: build/, render, 1000 files, 7 runs, a new folder under $TMPDIR (or /tmp), and N in
# 1 2 4 8 and every core. The files and outputs go on FOLDER's file system, so that decides what
# each output's write and flush cost (see docs/benchmarks.md).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
command=render
files=1000
runs=7
folder=

while getopts "b:c:n:r:d:" option; do
    case $option in
        b) build=$OPTARG ;;
        c) command=$OPTARG ;;
        n) files=$OPTARG ;;
        r) runs=$OPTARG ;;
        d) folder=$OPTARG ;;
        *) sed -n '2,11p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
cores=$(nproc)
jobs=("$@")
[ ${#jobs[@]} -gt 0 ] || jobs=(1 2 4 8 "$cores")

tessel=$build/tessel
[ -x "$tessel" ] || { echo "no $tessel: build the project first" >&2; exit 1; }
if [ -z "$folder" ]; then
    folder=$(mktemp -d "${TMPDIR:-/tmp}/tessel-batch.XXXXXX")
    trap 'rm -rf "$folder"' EXIT
fi
mkdir -p "$folder/in" "$folder/out"

# 128 header bytes and 16384 screen bytes per file, from one read of the random source.
head -c $((16512 * files)) /dev/urandom |
    split -b 16512 -d -a 6 --additional-suffix=.scr - "$folder/in/screen"
inputs=("$folder/in"/*.scr)

# Wall and processor seconds of one batch, the outputs of the run before removed first.
TIMEFORMAT='%R %U %S'
one_run() {
    find "$folder/out" -type f -delete
    { time "$tessel" "$command" "${inputs[@]}" -o "$folder/out" -j "$1" > /dev/null; } 2>&1
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A wall cpu
for ((r = 1; r <= runs; ++r)); do
    for n in "${jobs[@]}"; do
        read -r real user system < <(one_run "$n")
        wall[$n]+="$real "
        cpu[$n]+="$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }') "
    done
done

startup=$(for ((r = 0; r < 21; ++r)); do
    { time "$tessel" --version > /dev/null; } 2>&1 | cut -d' ' -f1
done | median)

echo "tessel $command, $files files on $(stat -f -c %T "$folder") ($folder), $cores cores," \
    "median of $runs runs; start-up (tessel --version) ${startup} s"
printf '%6s %10s %12s %9s %11s %10s\n' "-j" "wall s" "files/s" "speed-up" "per thread" "cpu s"
base=
for n in "${jobs[@]}"; do
    w=$(tr ' ' '\n' <<< "${wall[$n]}" | grep . | median)
    c=$(tr ' ' '\n' <<< "${cpu[$n]}" | grep . | median)
    [ -n "$base" ] || base=$w
    awk -v n="$n" -v w="$w" -v c="$c" -v b="$base" -v f="$files" 'BEGIN {
        printf "%6d %10.3f %12.0f %9.2f %11.2f %10.3f\n", n, w, f / w, b / w, b / w / n, c }'
done
