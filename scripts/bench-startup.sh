#!/usr/bin/env bash
# How long the headless commands take to start, beside programs that do nothing: the mean time of
# one run over LOOPS runs in a row, the median of ROUNDS such loops. Also proves that they need no
# display: run with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, no Qt platform plugin may
# be looked at (QT_DEBUG_PLUGINS=1).
#
#   scripts/bench-startup.sh [-b BUILD] [-l LOOPS] [-r ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
loops=200
rounds=7
while getopts "b:l:r:" option; do
    case $option in
        b) build=$OPTARG ;;
        l) loops=$OPTARG ;;
        r) rounds=$OPTARG ;;
        *) sed -n '2,7p' "$0" >&2; exit 2 ;;
    esac
done
tessel=$build/tessel
[ -x "$tessel" ] || { echo "no $tessel: build the project first" >&2; exit 1; }
folder=$(mktemp -d "${TMPDIR:-/tmp}/tessel-startup.XXXXXX")
trap 'rm -rf "$folder"' EXIT
head -c 16512 /dev/urandom > "$folder/screen.scr"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

for arguments in "--version" "render $folder/screen.scr -o $folder/screen.bmp"; do
    # shellcheck disable=SC2086
    log=$(QT_DEBUG_PLUGINS=1 "$tessel" $arguments 2>&1 >/dev/null)
    if grep -q "plugins/platforms" <<< "$log"; then
        echo "tessel $arguments looked for a platform plugin:" >&2
        grep "plugins/platforms" <<< "$log" >&2
        exit 1
    fi
done
echo "no platform plugin looked at by 'tessel --version' or 'tessel render', without a display"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Milliseconds per run of the command given, median of the rounds.
TIMEFORMAT=%R
per_run() {
    for ((r = 0; r < rounds; ++r)); do
        seconds=$({ time for ((i = 0; i < loops; ++i)); do "$@" > /dev/null; done; } 2>&1)
        awk -v s="$seconds" -v n="$loops" 'BEGIN { print s * 1000 / n }'
    done | median
}

printf '%-52s %8s %8s\n' "command" "ms/run" "x true"
true_ms=
for command in "/bin/true" "/bin/echo tessel" "$tessel --version" "$tessel info $folder/screen.scr" \
    "$tessel render $folder/screen.scr -o $folder/screen.bmp"; do
    # shellcheck disable=SC2086
    ms=$(per_run $command)
    [ -n "$true_ms" ] || true_ms=$ms
    shown=${command//$build\//}
    printf '%-52s %8.2f %8.1f\n' "${shown//$folder/DIR}" "$ms" \
        "$(awk -v a="$ms" -v b="$true_ms" 'BEGIN { print a / b }')"
done
