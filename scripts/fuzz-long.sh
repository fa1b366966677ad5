#!/usr/bin/env bash
# The long fuzzing run: every target (or the ones named) for SECONDS_PER_TARGET, an hour by
# default, from a seed that libFuzzer picks anew for each target, two targets at a time unless
# FUZZ_JOBS says otherwise. It builds and keeps its corpus in build-fuzz-long/, apart from the
# short run of the test command, and ends with each target's runs and seed; a finding fails it.
#
#   scripts/fuzz-long.sh                      # every target for an hour
#   scripts/fuzz-long.sh 900 pictures         # one target for 15 minutes
#   FUZZ_JOBS=4 scripts/fuzz-long.sh 7200
#
# To replay what a seed explored: FUZZ_SEED=<seed> scripts/fuzz.sh SECONDS TARGET.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export FUZZ_SEED=0
export FUZZ_JOBS=${FUZZ_JOBS:-2}
export FUZZ_BUILD=${FUZZ_BUILD:-$here/build-fuzz-long}
exec "$here/scripts/fuzz.sh" "${1:-3600}" "${@:2}"
