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
#
# Beside each N it runs the file system's floor in the same rounds: tessel-batch-floor reads every
# input and writes an output of the same size and name with the same threads, converting nothing.
# Its speed-up is what the file system allows for this batch.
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
        *) sed -n '2,14p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
cores=$(nproc)
jobs=("$@")
[ ${#jobs[@]} -gt 0 ] || jobs=(1 2 4 8 "$cores")

tessel=$build/tessel
floor=$build/bench/tessel-batch-floor
[ -x "$tessel" ] && [ -x "$floor" ] || { echo "no $tessel or $floor: build the project first" >&2; exit 1; }
[ "$files" -ge 2 ] || { echo "a batch has at least 2 files" >&2; exit 2; }
if [ -z "$folder" ]; then
    folder=$(mktemp -d "${TMPDIR:-/tmp}/tessel-batch.XXXXXX")
    trap 'rm -rf "$folder"' EXIT
fi
mkdir -p "$folder/in" "$folder/out"

# 128 header bytes and 16384 screen bytes per file, from one read of the random source.
head -c $((16512 * files)) /dev/urandom |
    split -b 16512 -d -a 6 --additional-suffix=.scr - "$folder/in/screen"
inputs=("$folder/in"/*.scr)

# The size and name of an output, from converting the first two files.
mkdir -p "$folder/probe"
first=$("$tessel" "$command" "${inputs[@]:0:2}" -o "$folder/probe" | head -n 1)
output_bytes=$(stat -c %s "$first")
suffix=.${first##*.}

# Wall and processor seconds of one batch, the outputs of the run before removed first.
TIMEFORMAT='%R %U %S'
one_run() {
    find "$folder/out" -type f -delete
    { time "$tessel" "$command" "${inputs[@]}" -o "$folder/out" -j "$1" > /dev/null; } 2>&1
}

floor_run() {
    find "$folder/out" -type f -delete
    { time "$floor" "$output_bytes" "$suffix" "$1" "$folder/out" "${inputs[@]}"; } 2>&1
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A wall cpu floor_wall
for ((r = 1; r <= runs; ++r)); do
    for n in "${jobs[@]}"; do
        read -r real user system < <(one_run "$n")
        wall[$n]+="$real "
        cpu[$n]+="$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }') "
        read -r real user system < <(floor_run "$n")
        floor_wall[$n]+="$real "
    done
done

startup=$(for ((r = 0; r < 21; ++r)); do
    { time "$tessel" --version > /dev/null; } 2>&1 | cut -d' ' -f1
done | median)

echo "tessel $command, $files files on $(stat -f -c %T "$folder") ($folder), $cores cores," \
    "median of $runs runs; start-up (tessel --version) ${startup} s"
echo "floor: the same $files reads and $output_bytes-byte writes by tessel-batch-floor, no conversion"
printf '%6s %10s %12s %9s %11s %10s %9s %9s\n' "-j" "wall s" "files/s" "speed-up" "per thread" \
    "cpu s" "floor s" "floor up"
base=
floor_base=
for n in "${jobs[@]}"; do
    w=$(tr ' ' '\n' <<< "${wall[$n]}" | grep . | median)
    c=$(tr ' ' '\n' <<< "${cpu[$n]}" | grep . | median)
    fw=$(tr ' ' '\n' <<< "${floor_wall[$n]}" | grep . | median)
    [ -n "$base" ] || base=$w
    [ -n "$floor_base" ] || floor_base=$fw
    awk -v n="$n" -v w="$w" -v c="$c" -v b="$base" -v f="$files" -v fw="$fw" -v fb="$floor_base" \
        'BEGIN { printf "%6d %10.3f %12.0f %9.2f %11.2f %10.3f %9.3f %9.2f\n",
                 n, w, f / w, b / w, b / w / n, c, fw, fb / fw }'
done
