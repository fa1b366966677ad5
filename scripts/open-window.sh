#!/usr/bin/env bash
# Installs what is missing, builds, and opens the window on the examples (or on the folder or file
# given as the first argument). The window starts with the designed choices and leaves the user's
# remembered ones alone: its settings place is a fresh folder, removed when it closes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh" window
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$here/build" --target tessel ${TESSEL_JOBS:+-j "$TESSEL_JOBS"}
settings=$(mktemp -d -t tessel-settings.XXXXXX)
trap 'rm -rf "$settings"' EXIT
XDG_CONFIG_HOME="$settings" "$here/build/tessel" "${@:-$here/examples}"
