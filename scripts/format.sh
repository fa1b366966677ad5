#!/usr/bin/env bash
# Formats every C++ source of the tree in place with clang-format 14 and the tree's .clang-format.
#
#   scripts/format.sh            # formats in place
#   scripts/format.sh --check    # changes nothing; fails, naming the files, when any needs it
#
# The files are those git tracks (every .cpp and .h; build folders are never looked at).
# CLANG_FORMAT names another formatter; other versions break lines differently.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

check=false
case ${1:-} in
    --check) check=true ;;
    "") ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

formatter=${CLANG_FORMAT:-}
if [ -z "$formatter" ]; then
    for candidate in clang-format-14 clang-format; do
        if command -v "$candidate" >/dev/null; then formatter=$candidate; break; fi
    done
fi
if [ -z "$formatter" ]; then
    echo "clang-format is missing: scripts/install-deps.sh tests installs it" >&2
    exit 1
fi

cd "$here"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')

if ! $check; then
    printf '%s\0' "${files[@]}" | xargs -0 -P 8 -n 16 "$formatter" -i
    exit 0
fi

# Each file on its own, so that every unformatted one is named.
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
    xargs -0 -P 8 -n 1 sh -c '"$0" --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' \
        "$formatter" | sort)
if [ ${#unformatted[@]} -ne 0 ]; then
    echo "Not formatted as .clang-format says (scripts/format.sh formats them):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "All ${#files[@]} C++ files follow .clang-format"
