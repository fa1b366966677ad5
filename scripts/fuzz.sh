#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time; fails
# when any target finds a crash, a broken property, a leak or a time-out.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#
# By default every target in fuzz/targets/ runs for 4 seconds, one after the other. A long run:
#   FUZZ_JOBS=8 scripts/fuzz.sh 3600     # every target for an hour, eight at a time
#   scripts/fuzz-long.sh                 # the same from a new random seed, in build-fuzz-long/
# Each target starts from its seeds (fuzz/seeds/<target>), its saved regressions
# (tests/fuzz-regressions/<target>) and what earlier runs found (build-fuzz/corpus/<target>).
# A failing input is saved in build-fuzz/crashes/<target>/; once fixed, copy it into
# tests/fuzz-regressions/<target>/ under a name that says what it shows, and the normal test run
# replays it from then on.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$here/build-fuzz}
jobs=${FUZZ_JOBS:-1}

targets=()
if [ $# -gt 1 ]; then
    targets=("${@:2}")
else
    for source in "$here"/fuzz/targets/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
seconds=${1:-$(((30 + ${#targets[@]} - 1) / ${#targets[@]}))}
# A fixed seed by default, so the bounded run of the test command explores the same inputs each
# time; FUZZ_SEED=0 lets libFuzzer pick a new one (long runs, several jobs).
seed=${FUZZ_SEED:-1}

# A single allocation above 320 MB fails the run: pictures are limited to 256 MB, and nothing
# else should come near.
# Longest input each target explores: room for a whole screen, snapshot or patch where it matters.
maxLength() {
    case $1 in
        sna_header) echo 512 ;;
        snapshot_memory) echo 70000 ;;
        decoders | hex_listing | amsdos_file) echo 17500 ;;
        screen_file) echo 66000 ;;
        palette_file) echo 6200 ;;
        screen_patch) echo 82000 ;;
        crtc_patch) echo 16400 ;;
        pictures) echo 16384 ;;
        disk_image) echo 25000 ;;
        *) echo 4096 ;;
    esac
}

"$here/scripts/install-deps.sh" tests
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTESSEL_FUZZ=ON -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${TESSEL_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/tests/lsan.supp
mkdir -p "$build/logs"

runTarget() {
    local target=$1
    local corpus=$build/corpus/$target crashes=$build/crashes/$target
    mkdir -p "$corpus" "$crashes"
    local inputs=("$corpus" "$here/fuzz/seeds/$target")
    [ -d "$here/tests/fuzz-regressions/$target" ] && inputs+=("$here/tests/fuzz-regressions/$target")
    local options=(-max_total_time="$seconds" -max_len="$(maxLength "$target")" -timeout=25
        -rss_limit_mb=2048 -malloc_limit_mb=320 -print_final_stats=1 -artifact_prefix="$crashes/"
        -seed="$seed")
    local dictionary=$here/fuzz/dictionaries/$target.dict
    [ -f "$dictionary" ] && options+=(-dict="$dictionary")
    local status=0
    "$build/fuzz/fuzz_$target" "${options[@]}" "${inputs[@]}" >"$build/logs/$target.log" 2>&1 ||
        status=$?
    echo "$status" >"$build/logs/$target.status"
}

echo "Fuzzing ${#targets[@]} targets for ${seconds} s each, ${jobs} at a time"
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    runTarget "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
    log=$build/logs/$target.log
    status=$(cat "$build/logs/$target.status")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    used=$(sed -n 's/^INFO: Seed: *//p' "$log" | head -1)
    if [ "$status" -eq 0 ]; then
        printf '%-14s %10s runs in %s s, corpus %s inputs, seed %s\n' "$target" "${runs:-?}" \
            "${time:-?}" "$(find "$build/corpus/$target" -type f | wc -l)" "${used:-?}"
    else
        failed=1
        printf '%-14s FAILED (exit %s, seed %s); log: %s\n' "$target" "$status" "${used:-?}" "$log"
        grep -E 'ERROR|property does not hold|SUMMARY|Test unit written' "$log" | head -8 | sed 's/^/    /'
        # libFuzzer saves the input it was on when the process dies; after the last run that is
        # the empty input, which then shows nothing.
        if grep -q '^Done [0-9]* runs' "$log"; then
            echo "    the failure came at exit, after the last run: the saved input is not its cause"
        fi
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "Fuzzing found failures; their inputs are in $build/crashes/"
    exit 1
fi
echo "Fuzzing found no failure"
