#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file follows .clang-format, then builds and runs
# every test twice: once in a sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer,
# LeakSanitizer) and once in the release build with warnings as errors; between them, every fuzz
# target runs for a few seconds. Prints the time taken before the last tests, and ends with
# CTest's summary.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${TESSEL_JOBS:-$(nproc)}  # TESSEL_JOBS: fewer parallel jobs on a shared machine
start=$SECONDS
"$here/scripts/install-deps.sh" tests
"$here/scripts/format.sh" --check

export QT_QPA_PLATFORM=offscreen
# intercept_tls_get_addr=0: the runtime's guess at the bounds of a library's thread-local block
# (libjpeg's, loaded with Qt's JPEG plugin) can be wrong depending on where the heap puts it, and
# the leak check then faults at exit; see fuzz/targets/pictures.cpp.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/tests/lsan.supp
# Without a runtime folder (root's shell, su, a container) Qt warns in every window test; a private
# one for this run keeps the output to what matters.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSEL_SANITIZE=ON \
    -DTESSEL_WERROR=ON -DTESSEL_BUILD_BENCH=OFF
cmake --build "$here/build-asan" -j "$jobs"
ctest --test-dir "$here/build-asan" -j "$jobs" --output-on-failure

# Bounded fuzzing, 4 s a target, about 45 s with the build (FUZZ_SECONDS sets the seconds per
# target); fails on any finding. It runs with no locale and nothing else from this environment,
# as a fresh system's login shell has it, where the leak check once faulted at exit.
env -i PATH="$PATH" HOME="$HOME" TESSEL_JOBS="$jobs" ${FUZZ_SEED:+FUZZ_SEED="$FUZZ_SEED"} \
    ${FUZZ_JOBS:+FUZZ_JOBS="$FUZZ_JOBS"} "$here/scripts/fuzz.sh" "${FUZZ_SECONDS:-}"

cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSEL_WERROR=ON
cmake --build "$here/build" -j "$jobs"
# The time so far, before the last tests, so that the run ends with CTest's summary.
echo "Installed, built, tested and fuzzed in $((SECONDS - start)) s; the release build's tests follow"
ctest --test-dir "$here/build" -j "$jobs" --output-on-failure
