#!/usr/bin/env bash
# Runs two builds of tessel over the same corpus with every command and compares what they do,
# byte for byte: the files each run writes or changes, its exit status, its standard output and
# its standard error. Use it to show that a change of the code changes nothing the user sees, or
# only what it means to change.
#
#   scripts/compare-programs.sh [options] OLD_TESSEL NEW_TESSEL
#
#   --known FILE   the differences that are intended: one shell pattern a line, matched against
#                  the case names the summary prints ("render-mode0__photo.png"), or "batch: NAME"
#                  to leave the corpus file NAME out of the batches (its own cases still run);
#                  "# why" may follow; blank lines and lines starting with # are skipped
#   --only GLOB    runs only the cases whose names match GLOB (e.g. '*__sna-chunks-*')
#   --jobs N       cases run at once (default 4)
#   --keep DIR     keeps the corpus and every run's files in DIR (which must not exist)
#
# The corpus is every file of ../shared/fixtures/real beside the checkout (or COMPARE_REAL_FILES)
# when that folder exists, and the files that tools/compare_corpus.cpp writes: screen files,
# snapshots of every version and mode (plain, in chunks, packed, cut short, malformed), pictures
# of every format, pixel format and odd sizes, and broken pictures. The corpus tool is built in
# build-compare/ unless COMPARE_CORPUS names one.
#
# Every case runs each program in a fresh folder holding copies of its input files, by their
# names, with an empty environment (no display, no Qt platform); "out/" is an empty folder there
# for the outputs of batches. Messages name files as given, so no path needs rewriting; the case
# folder's absolute path, should a message hold it, is written as <case>. The lines that Qt's
# image readers log themselves ("qt.gui.imageio...", "libpng ...") come in the order the threads
# of a batch meet them, so they are compared apart from the program's own lines, as a sorted list.
#
# Exit status: 0 when every case matched (or differed only as --known allows), 1 on any other
# difference, 2 on wrong arguments.
#
# Example, the program of an earlier commit against the current build:
#   git worktree add /tmp/before HEAD~3 && cmake -S /tmp/before -B /tmp/before/build -G Ninja \
#     -DCMAKE_BUILD_TYPE=Release -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_BENCH=OFF &&
#     cmake --build /tmp/before/build --target tessel tessel-gui
#   scripts/compare-programs.sh /tmp/before/build/tessel build/tessel
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/compare-common.sh
source "$here/scripts/compare-common.sh"

known=
only='*'
jobs=4
keep=
usage() {
    sed -n '/^#   scripts/,/^#   --keep/p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case $1 in
        --known) known=$(realpath "$2"); shift 2 ;;
        --only) only=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --keep) keep=$2; shift 2 ;;
        -h | --help) usage ;;
        --) shift; break ;;
        -*) echo "compare-programs: unknown option $1" >&2; usage ;;
        *) break ;;
    esac
done
[ $# -eq 2 ] || usage
old=$(realpath "$1")
new=$(realpath "$2")
for program in "$old" "$new"; do
    [ -x "$program" ] || { echo "compare-programs: $program is not a program" >&2; exit 2; }
done

if [ -n "$keep" ]; then
    [ ! -e "$keep" ] || { echo "compare-programs: $keep exists" >&2; exit 2; }
    mkdir -p "$keep"
    work=$(realpath "$keep")
else
    work=$(mktemp -d -t tessel-compare.XXXXXX)
    trap 'rm -rf "$work"' EXIT
fi
corpus=$work/corpus
mkdir -p "$corpus" "$work/cases" "$work/verdicts" "$work/old" "$work/new" "$work/home"

readKnown "$known"

# ---- The corpus ---------------------------------------------------------------------------------
makeCorpus "$corpus"
real=${COMPARE_REAL_FILES:-$here/../shared/fixtures/real}
if [ -d "$real" ]; then
    for file in "$real"/*; do
        [ "$(basename "$file")" = SOURCES.md ] || cp "$file" "$corpus/"
    done
    chmod u+w "$corpus"/*
fi
files=()
while IFS= read -r -d '' file; do files+=("$(basename "$file")"); done \
    < <(find "$corpus" -maxdepth 1 -type f -print0 | sort -z)

batchFiles=()
for file in "${files[@]}"; do
    keepIt=1
    for name in "${leftOut[@]}"; do [ "$file" = "$name" ] && keepIt=0; done
    [ "$keepIt" -eq 0 ] || batchFiles+=("$file")
done

isPicture() {
    local lower=${1,,}
    case ${lower: -4} in .bmp | .gif | .jpg | .png) return 0 ;; *) return 1 ;; esac
}

# ---- The cases ----------------------------------------------------------------------------------
# addCase NAME INPUT... ::: ARGUMENT...  An input "a/x.scr" is the corpus file x.scr in the
# case's subfolder a.
caseCount=0
addCase() {
    local name=$1
    shift
    [[ $name == $only ]] || return 0
    local inputs=()
    while [ "$1" != ::: ]; do inputs+=("$1"); shift; done
    shift
    printf '%s\n' "${inputs[@]}" >"$work/cases/$name.inputs"
    printf '%s\n' "$@" >"$work/cases/$name.arguments"
    caseCount=$((caseCount + 1))
}

# One file: the file goes first, or after "--" when its name starts with a dash.
addFileCase() {
    local label=$1 command=$2 file=$3
    shift 3
    if [ "${file:0:1}" = - ]; then
        addCase "${label}__$file" "$file" ::: "$command" "$@" -- "$file"
    else
        addCase "${label}__$file" "$file" ::: "$command" "$file" "$@"
    fi
}

pens=00007F,FFFF00,00FFFF,FF0000
otherPens=000000,FFFFFF,FF0000,00FF00
for file in "${files[@]}"; do
    addFileCase render render "$file"
    addFileCase render-png render "$file" -o out.png
    addFileCase render-bmp render "$file" -o OUT.BMP
    for mode in 0 1 2; do addFileCase "render-mode$mode" render "$file" --mode "$mode"; done
    addFileCase render-at1 render "$file" --at 1
    addFileCase render-at129-mode2 render "$file" --at 129 --mode 2
    addFileCase render-at49409-mode0 render "$file" --at 49409 --mode 0
    addFileCase render-at16000 render "$file" --at 16000
    addFileCase render-at0 render "$file" --at 0
    addFileCase info info "$file"
    addFileCase info-json info "$file" --json
    addFileCase bin bin "$file"
    addFileCase bin-o bin "$file" -o out/X.BIN
    addFileCase bin-pens bin "$file" --pens "$otherPens"
    for dither in none bayer4 bayer8 fs; do
        addFileCase "bin-fit-$dither" bin "$file" --fit --dither "$dither"
    done
    addFileCase bin-fit-crop-inks bin "$file" --fit --scale crop --inks 0,26,6,18 \
        --palette-out inks.txt
    addFileCase txt txt "$file"
    addFileCase txt-o txt "$file" -o out/listing.txt
done

# Patches: every file as the source into a few targets, and as the target of two sources.
patchTargets=(sna-v3-mode1.sna sna-v1-mode1.sna sna-chunks-packed-mode1.sna sna-chunks-464-flop.sna
    sna-v2-mode0.sna)
for target in "${patchTargets[@]}"; do
    for file in "${files[@]}"; do
        [ "$file" = "$target" ] && continue
        addCase "patch__${target}__$file" "$target" "$file" ::: patch "$target" -- "$file"
    done
done
for file in "${files[@]}"; do
    addCase "patch-pens__sna-v3-mode1.sna__$file" sna-v3-mode1.sna "$file" ::: \
        patch sna-v3-mode1.sna --pens "$pens" -- "$file"
    for target in sna-v3-mode1.sna sna-chunks-packed-mode1.sna; do
        isPicture "$file" || continue
        for dither in none bayer4 bayer8 fs; do
            addCase "patch-fit-${dither}__${target}__$file" "$target" "$file" ::: \
                patch "$target" --fit --dither "$dither" -- "$file"
        done
        addCase "patch-fit-crop__${target}__$file" "$target" "$file" ::: \
            patch "$target" --fit --scale crop --palette-out inks.txt -- "$file"
    done
    addCase "patch-fit__sna-v3-mode1.sna__$file" sna-v3-mode1.sna "$file" ::: \
        patch sna-v3-mode1.sna --fit -- "$file"
    for source in screen-full.scr sna-v3-mode1-second.sna pens.png; do
        [ "$file" = "$source" ] && continue
        addCase "patch-into__${file}__$source" "$file" "$source" ::: patch -- "$file" "$source"
    done
done
addCase patch-itself sna-v3-mode1.sna ::: patch sna-v3-mode1.sna sna-v3-mode1.sna

# Batches, into a folder and beside their files, at several thread counts.
all=("${batchFiles[@]}")
for threads in 1 3 8; do
    addCase "batch-render-j$threads" "${all[@]}" ::: render -j "$threads" -o out -- "${all[@]}"
    addCase "batch-bin-j$threads" "${all[@]}" ::: bin -j "$threads" -o out -- "${all[@]}"
    addCase "batch-txt-j$threads" "${all[@]}" ::: txt -j "$threads" -o out -- "${all[@]}"
done
addCase batch-render-beside "${all[@]}" ::: render -j 4 -- "${all[@]}"
addCase batch-bin-beside "${all[@]}" ::: bin -- "${all[@]}"
addCase batch-txt-beside "${all[@]}" ::: txt -j 2 -- "${all[@]}"
addCase batch-render-modes screen-full.scr sna-v3-mode0.sna photo.png ::: \
    render --mode 2 --at 1 -o out -- screen-full.scr sna-v3-mode0.sna photo.png
addCase batch-bin-pens pens.png photo.bmp pens.gif ::: bin --pens "$pens" -o out pens.png photo.bmp pens.gif
addCase batch-bin-pens-screen pens.png screen-full.scr ::: bin --pens "$pens" pens.png screen-full.scr
addCase batch-same-name a/screen-full.scr b/screen-full.scr ::: \
    render -o out a/screen-full.scr b/screen-full.scr
addCase batch-same-file screen-full.scr ::: txt -j 2 -o out screen-full.scr screen-full.scr
addCase batch-output-is-input screen-full.scr screen-16512.bin ::: \
    render -o . screen-full.scr screen-16512.bin
addCase batch-no-folder screen-full.scr photo.png ::: render -o nowhere screen-full.scr photo.png
addCase batch-folder-is-file screen-full.scr photo.png ::: bin -o photo.png screen-full.scr photo.png
addCase batch-fit-two photo.png pens.png ::: bin --fit photo.png pens.png
addCase batch-missing screen-full.scr ::: render -o out screen-full.scr missing.scr
addCase batch-jobs-0 screen-full.scr ::: render -j 0 screen-full.scr screen-full.scr

# The command line itself.
addCase cli-none ::: 
addCase cli-help ::: --help
addCase cli-version ::: --version
addCase cli-unknown ::: frobnicate
addCase cli-bogus ::: --bogus
for command in render info bin txt patch; do
    addCase "cli-$command-help" ::: "$command" --help
    addCase "cli-$command-bare" ::: "$command"
done
addCase cli-missing-file ::: render missing.scr
addCase cli-folder ::: info out
addCase cli-render-mode3 screen-full.scr ::: render screen-full.scr --mode 3
addCase cli-render-at-text screen-full.scr ::: render screen-full.scr --at 1.5
addCase cli-info-two screen-full.scr ::: info screen-full.scr screen-full.scr
addCase cli-patch-one sna-v3-mode1.sna ::: patch sna-v3-mode1.sna
addCase cli-fit-options pens.png ::: bin pens.png --dither fs
addCase cli-fit-pens pens.png ::: bin pens.png --fit --pens "$pens"
addCase cli-fit-inks-bad pens.png ::: bin pens.png --fit --inks 0,1,2,27
addCase cli-patch-inks sna-v3-mode1.sna pens.png ::: patch sna-v3-mode1.sna pens.png --fit --inks 0,1,2,3

echo "compare-programs: $caseCount cases over ${#files[@]} files, $jobs at a time"

# ---- Running and comparing ----------------------------------------------------------------------
runOne() {
    local label=$1 program=$2 name=$3
    local folder=$work/$label/$name
    mkdir -p "$folder/out"
    local input arguments=()
    while IFS= read -r input; do
        [ -n "$input" ] || continue
        mkdir -p "$folder/$(dirname -- "$input")"
        cp -- "$corpus/$(basename -- "$input")" "$folder/$input"
    done <"$work/cases/$name.inputs"
    mapfile -t arguments <"$work/cases/$name.arguments"
    [ "${#arguments[@]}" -eq 1 ] && [ -z "${arguments[0]}" ] && arguments=()
    local status=0
    (cd "$folder" && env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8 \
        timeout 300 "$program" "${arguments[@]}") >"$folder.out" 2>"$folder.err" || status=$?
    echo "$status" >"$folder.status"
    sed -i "s|$folder|<case>|g" "$folder.out" "$folder.err"
    local qtLines='^(qt\.[a-z.]+: |libpng (warning|error): )'
    grep -E "$qtLines" "$folder.err" | sort >"$folder.qt" || true
    grep -vE "$qtLines" "$folder.err" >"$folder.own" || true
    mv "$folder.own" "$folder.err"
}

compareCase() {
    local name=$1
    # The shell's own notes (a program killed by a signal) go to the harness log, not the summary.
    runOne old "$old" "$name" 2>>"$work/harness.log"
    runOne new "$new" "$name" 2>>"$work/harness.log"
    local a=$work/old/$name b=$work/new/$name what=()
    cmp -s "$a.status" "$b.status" || what+=("status $(cat "$a.status") -> $(cat "$b.status")")
    cmp -s "$a.out" "$b.out" || what+=(stdout)
    cmp -s "$a.err" "$b.err" || what+=(stderr)
    cmp -s "$a.qt" "$b.qt" || what+=("Qt's log")
    local files
    files=$(diff -rq "$a" "$b" 2>&1 | sed -e "s|^Only in $a|only in old: .|" \
        -e "s|^Only in $b|only in new: .|" -e "s|$a/||g" -e "s|$b/||g" | tr '\n' ';' || true)
    [ -z "$files" ] || what+=("files: $files")
    if [ ${#what[@]} -eq 0 ]; then
        echo same >"$work/verdicts/$name"
        [ -n "$keep" ] || rm -rf "$a" "$b" "$a".* "$b".*
    else
        printf '%s\n' "${what[@]}" >"$work/verdicts/$name"
    fi
}
export -f runOne compareCase
export work old new corpus keep

find "$work/cases" -name '*.arguments' -printf '%f\0' | sed -z 's/\.arguments$//' |
    xargs -0 -P "$jobs" -I{} bash -c 'compareCase "$1"' _ {}

# ---- The summary --------------------------------------------------------------------------------
isKnown() {
    local pattern
    for pattern in "${patterns[@]}"; do [[ $1 == $pattern ]] && return 0; done
    return 1
}

same=0 intended=0 unexpected=0
while IFS= read -r -d '' verdict; do
    name=$(basename "$verdict")
    if [ "$(cat "$verdict")" = same ]; then
        same=$((same + 1))
    elif isKnown "$name"; then
        intended=$((intended + 1))
        echo "intended  $name: $(paste -sd, "$verdict")"
    else
        unexpected=$((unexpected + 1))
        echo "DIFFERENT $name: $(paste -sd, "$verdict")"
        for stream in out err qt; do
            cmp -s "$work/old/$name.$stream" "$work/new/$name.$stream" ||
                { diff "$work/old/$name.$stream" "$work/new/$name.$stream" | head -6 |
                    sed 's/^/    /' || true; }
        done
    fi
done < <(find "$work/verdicts" -type f -print0 | sort -z)

echo "compare-programs: $caseCount cases: $same the same, $intended with an intended difference," \
    "$unexpected with another difference"
[ -z "$keep" ] || echo "compare-programs: every run is kept in $work"
[ "$unexpected" -eq 0 ]
