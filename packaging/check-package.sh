#!/usr/bin/env bash
# Builds the Debian package of a build into a temporary folder and checks its control fields,
# the Qt runtime it depends on, and its files. Usage: check-package.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:?usage: check-package.sh BUILD_DIR}" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
scratch=$out
. "$(dirname "$0")/checks.sh"

for tool in dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool not installed (dpkg-dev, file)"; echo "0 passed, 0 failed"; exit 0; }
done

(cd "$out" && cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1) ||
    { cat "$out/cpack.log"; echo "cpack failed"; exit 1; }

version=$(sed -n 's/^project(tessel VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
arch=$(dpkg --print-architecture)
deb=$out/tessel_${version}_${arch}.deb
check "the package is named tessel_${version}_${arch}.deb" test -s "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is tessel" test "$(field Package)" = tessel
check "Version is $version" test "$(field Version)" = "$version"
check "Section is graphics" test "$(field Section)" = graphics
check "a Maintainer is named" test -n "$(field Maintainer)"
check "the Description has a summary and an extended text" \
    bash -c '[ "$(dpkg-deb -f "$1" Description | wc -l)" -gt 1 ]' _ "$deb"
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
    check "Depends names $dependency" \
        bash -c 'dpkg-deb -f "$1" Depends | tr "," "\n" | grep -q "^ *$2 "' _ "$deb" "$dependency"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$out/files"
for file in ./usr/bin/tessel ./usr/lib/tessel/libtessel-gui.so ./usr/share/applications/tessel.desktop \
    ./usr/share/mime/packages/tessel.xml ./usr/share/icons/hicolor/scalable/apps/tessel.svg \
    ./usr/share/icons/hicolor/256x256/apps/tessel.png ./usr/share/man/man1/tessel.1.gz; do
    check "the package holds $file" grep -qx "$file" "$out/files"
done
check "everything lies under /usr" bash -c '! grep -v "^\./usr/\|^\./$" "$1"' _ "$out/files"

finish
