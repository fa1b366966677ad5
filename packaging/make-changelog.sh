#!/usr/bin/env bash
# Writes the package's changelog, Debian's format for a native package, from the project's
# history: one entry for the version, each change of the main line a bullet, newest first, dated
# by the last commit. Outside a git checkout the entry says only which version it is.
# Usage: make-changelog.sh SOURCE_DIR VERSION MAINTAINER OUTPUT
set -euo pipefail
source=$1 version=$2 maintainer=$3 output=$4
temporary=$output.new

{
    echo "tessel ($version) unstable; urgency=medium"
    echo
    if command -v git >/dev/null && git -C "$source" rev-parse --verify -q HEAD >/dev/null 2>&1; then
        git -C "$source" log --first-parent --format=%s HEAD | while IFS= read -r subject; do
            printf '%s\n' "$subject" | fold -s -w 74 | sed -e 's/ *$//' -e '1s/^/  * /' -e '1!s/^/    /'
        done
        date=$(git -C "$source" log -1 --format=%cd --date=rfc2822 HEAD)
    else
        echo "  * Version $version."
        date=$(LC_ALL=C date -R -u -d @"${SOURCE_DATE_EPOCH:-$(date +%s)}")
    fi
    echo
    echo " -- $maintainer  $date"
} >"$temporary"

# Only a changed text touches the output, so the package is not rebuilt for nothing.
if cmp -s "$temporary" "$output"; then rm "$temporary"; else mv "$temporary" "$output"; fi
