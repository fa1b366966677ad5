#!/usr/bin/env bash
# Installs what is missing, builds, and opens the window on the examples (or on the folder or file
# given as the first argument).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh" window
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$here/build" --target tessel ${TESSEL_JOBS:+-j "$TESSEL_JOBS"}
exec "$here/build/tessel" "${@:-$here/examples}"
