#!/usr/bin/env bash
# Installs the Debian packages that are missing for a purpose: "window" (build and run),
# "tests" (everything the test command runs: build, test, fuzz, look at the window, validate what
# is installed, build and check the .deb) or "package" (build the .deb). Runs apt-get update only
# when something is missing. Not as root, it uses sudo when sudo is there; without sudo it says
# in one line what to run as root.
set -euo pipefail

purpose=${1:-window}
packages=(cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev)
case $purpose in
    window) ;;
    tests)
        packages+=(clang libclang-rt-14-dev clang-format xvfb xauth xdotool imagemagick)
        packages+=(desktop-file-utils shared-mime-info mandoc dpkg-dev file lintian strace)
        # The Z80 routines (the self-displaying screen's loader) are run on an emulated Z80 and
        # disassembled.
        packages+=(libz80ex-dev z80dasm)
        # `tessel txt --format db` is assembled with both cross-assemblers, `--format c` compiled.
        packages+=(pasmo z80asm gcc)
        ;;
    package) packages+=(dpkg-dev file) ;;
    *)
        echo "usage: install-deps.sh [window|tests|package]" >&2
        exit 2
        ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}")
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Missing packages; as root, run: apt-get update && ${install[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
