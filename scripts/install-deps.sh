#!/usr/bin/env bash
# Installs the Debian packages that are missing for a purpose: "window" (build and run), "tests"
# (build, test, check the formatting, fuzz, look at the window, validate what is installed) or
# "package" (build the .deb). Runs apt-get update only when something is missing, and uses sudo
# only when not root.
set -euo pipefail

purpose=${1:-window}
packages=(cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev)
if [ "$purpose" = tests ]; then
    packages+=(clang libclang-rt-14-dev clang-format xvfb xauth xdotool imagemagick)
    packages+=(desktop-file-utils mandoc)
fi
[ "$purpose" = package ] && packages+=(dpkg-dev file)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}"
