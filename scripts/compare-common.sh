# What scripts/compare-programs.sh and scripts/compare-window.sh share: the list of intended
# differences and the generated corpus. Sourced, not run; `here` is the checkout.

# Reads a --known FILE into `patterns` (shell patterns of case names), `lookPatterns` (those of
# "look: GLOB" lines: only what the window looks like may differ, never a file) and `leftOut` (the
# corpus files named by "batch: NAME" lines, left out of the batches).
readKnown() {
    patterns=()
    lookPatterns=()
    leftOut=()
    [ -n "$1" ] || return 0
    local line
    while IFS= read -r line; do
        line=$(echo "${line%%#*}" | sed -e 's/[[:space:]]*$//' -e 's/^[[:space:]]*//')
        if [[ $line == batch:* ]]; then
            leftOut+=("$(echo "${line#batch:}" | sed 's/^[[:space:]]*//')")
        elif [[ $line == look:* ]]; then
            lookPatterns+=("$(echo "${line#look:}" | sed 's/^[[:space:]]*//')")
        elif [ -n "$line" ]; then
            patterns+=("$line")
        fi
    done <"$1"
}

# Writes the generated corpus into the folder $1 with tools/compare_corpus, built in
# build-compare/ unless COMPARE_CORPUS names one.
makeCorpus() {
    local tool=${COMPARE_CORPUS:-}
    if [ -z "$tool" ]; then
        local build=$here/build-compare
        cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSEL_BUILD_TESTS=OFF \
            -DTESSEL_BUILD_BENCH=OFF >/dev/null
        cmake --build "$build" --target compare_corpus >/dev/null
        tool=$build/tools/compare_corpus
    fi
    "$tool" "$1"
}
