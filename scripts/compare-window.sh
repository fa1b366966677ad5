#!/usr/bin/env bash
# Drives the window's five tool commands in two builds of tessel on a virtual X display and
# compares what they do: the files each click writes or changes, the titles of the windows left
# open (message boxes), and the window's picture after the click, pixel for pixel.
#
#   scripts/compare-window.sh [--known FILE] [--only GLOB] [--keep DIR] OLD_TESSEL NEW_TESSEL
#
# The options mean what they mean for scripts/compare-programs.sh, whose corpus this uses; a
# "look: GLOB" line of the --known file allows the matching cases to differ only in the window's
# picture and windows, never in a file written. Each case starts the program as "tessel FILE" in
# a fresh folder of copies (the window opens with FILE selected), clicks one of "BIN to BMP",
# "BIN/SNA to TXT", "SNA to BIN", "BMP to BIN" or "Change Memory screen." (typing the source's path
# into the file dialog), waits, and ends the program. Every case starts with no remembered
# choices. Needs Xvfb, xdotool and ImageMagick, which
# it installs when missing.
# Exit status: 0 when every case matched (or differed only as --known allows), 1 otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/compare-common.sh
source "$here/scripts/compare-common.sh"

known=
only='*'
keep=
while [ $# -gt 0 ]; do
    case $1 in
        --known) known=$(realpath "$2"); shift 2 ;;
        --only) only=$2; shift 2 ;;
        --keep) keep=$2; shift 2 ;;
        -*) echo "compare-window: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -eq 2 ] || { sed -n '/^#   scripts/p' "$0" | sed 's/^# *//' >&2; exit 2; }
old=$(realpath "$1")
new=$(realpath "$2")
"$here/scripts/install-deps.sh" tests

if [ -n "$keep" ]; then
    [ ! -e "$keep" ] || { echo "compare-window: $keep exists" >&2; exit 2; }
    mkdir -p "$keep"
    work=$(realpath "$keep")
else
    work=$(mktemp -d -t tessel-window.XXXXXX)
fi
corpus=$work/corpus
mkdir -p "$corpus" "$work/home"

readKnown "$known"

makeCorpus "$corpus"

# One display for the whole run, on a free number; the cases run one after the other, since
# every window opens at the same place.
exec 3> >(cat >"$work/display")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
cleanup() {
    kill "$server" 2>/dev/null || true
    [ -n "$keep" ] || rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")

# The buttons, at their place in the window (pixels from its top-left corner).
declare -A button=([bmp]="523 30" [txt]="523 50" [snabin]="523 71" [bmpbin]="523 101"
    [patch]="523 137")

# A file's folder: the files a selection may meet, every one a copy.
selectionFiles=(sna-v3-mode1.sna sna-v3-mode0.sna sna-v3-mode2.sna sna-chunks-packed-mode1.sna
    sna-chunks-464-flop.sna sna-cut-49500.sna screen-full.scr screen-cut-5000.scr pens.png
    photo.jpg photo.gif odd-321x201.png bomb-ztxt.png cut-half.bmp)
sources=(screen-full.scr sna-v3-mode1-second.sna pens.png photo.jpg screen-cut-5000.scr notes.txt
    photo.jpeg)

windowOf() {
    local pid=$1 id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --pid "$pid" --name 'Tessel' 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# runClick LABEL PROGRAM CASE FILE COMMAND [SOURCE]
runClick() {
    local label=$1 program=$2 name=$3 file=$4 command=$5 source=${6:-}
    local folder=$work/$label/$name
    mkdir -p "$folder"
    for input in "${selectionFiles[@]}" "${sources[@]}"; do cp -n "$corpus/$input" "$folder/"; done
    # A settings place of its own, empty: no case starts from choices an earlier one left.
    mkdir -p "$folder.settings"
    (cd "$folder" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY" \
        XDG_CONFIG_HOME="$folder.settings" LANG=C.UTF-8 "$program" "$folder/$file") \
        >"$folder.out" 2>"$folder.err" &
    local pid=$! window
    if ! window=$(windowOf "$pid"); then
        echo "no window" >"$folder.windows"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        return
    fi
    sleep 0.5
    read -r x y <<<"${button[$command]}"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    if [ "$command" = patch ]; then
        for _ in $(seq 50); do
            xdotool search --onlyvisible --name 'Load a file to patch' >/dev/null 2>&1 && break
            sleep 0.1
        done
        sleep 0.3
        xdotool type --delay 2 "$folder/$source"
        xdotool key Return
    fi
    sleep 1
    import -window "$window" "$folder.png" 2>/dev/null || true
    for id in $(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null); do
        xdotool getwindowname "$id"
    done | sort >"$folder.windows"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    sed -i "s|$folder|<case>|g" "$folder.windows" "$folder.out" "$folder.err"
}

same=0 intended=0 unexpected=0 count=0
compareClick() {
    local name=$1
    [[ $name == $only ]] || return 0
    count=$((count + 1))
    runClick old "$old" "$@"
    runClick new "$new" "$@"
    local a=$work/old/$name b=$work/new/$name what=()
    cmp -s "$a.windows" "$b.windows" || what+=("windows: $(paste -sd, "$a.windows") -> $(paste -sd, "$b.windows")")
    local pixels
    pixels=$(compare -metric AE "$a.png" "$b.png" /dev/null 2>&1 || true)
    [ "$pixels" = 0 ] || what+=("picture: $pixels pixels differ")
    local files
    files=$(diff -rq "$a" "$b" 2>&1 | sed -e "s|^Only in $a|only in old: .|" \
        -e "s|^Only in $b|only in new: .|" -e "s|$a/||g" -e "s|$b/||g" | tr '\n' ';' || true)
    [ -z "$files" ] || what+=("files: $files")
    if [ ${#what[@]} -eq 0 ]; then
        same=$((same + 1))
        return 0
    fi
    local pattern
    [ -n "$files" ] || for pattern in "${lookPatterns[@]}"; do
        if [[ $name == $pattern ]]; then
            intended=$((intended + 1))
            echo "intended  $name: ${what[*]}"
            return 0
        fi
    done
    for pattern in "${patterns[@]}"; do
        if [[ $name == $pattern ]]; then
            intended=$((intended + 1))
            echo "intended  $name: ${what[*]}"
            return 0
        fi
    done
    unexpected=$((unexpected + 1))
    echo "DIFFERENT $name: ${what[*]}"
}

for file in "${selectionFiles[@]}"; do
    for command in bmp txt snabin bmpbin; do
        compareClick "window-$command"__"$file" "$file" "$command"
    done
done
for target in sna-v3-mode1.sna sna-chunks-packed-mode1.sna sna-chunks-464-flop.sna sna-v3-mode0.sna; do
    for source in "${sources[@]}"; do
        compareClick "window-patch__${target}__$source" "$target" patch "$source"
    done
done

echo "compare-window: $count cases: $same the same, $intended with an intended difference," \
    "$unexpected with another difference"
[ -z "$keep" ] || echo "compare-window: every run is kept in $work"
[ "$unexpected" -eq 0 ]
