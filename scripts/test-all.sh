#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file follows .clang-format, then builds and runs
# every test twice: once in a sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer,
# LeakSanitizer) and once in the release build with warnings as errors; between them, every fuzz
# target runs for a few seconds. Ends with CTest's summary.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$here/scripts/install-deps.sh" tests
"$here/scripts/format.sh" --check

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/tests/lsan.supp

cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSEL_SANITIZE=ON \
    -DTESSEL_WERROR=ON -DTESSEL_BUILD_BENCH=OFF
cmake --build "$here/build-asan" -j "$jobs"
ctest --test-dir "$here/build-asan" -j "$jobs" --output-on-failure

# Bounded fuzzing, about 30 s in all (FUZZ_SECONDS sets the seconds per target); fails on any
# finding.
"$here/scripts/fuzz.sh" "${FUZZ_SECONDS:-}"

cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSEL_WERROR=ON
cmake --build "$here/build" -j "$jobs"
ctest --test-dir "$here/build" -j "$jobs" --output-on-failure
