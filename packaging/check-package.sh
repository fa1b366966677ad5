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
    command -v "$tool" >/dev/null || { echo "skipped: $tool not installed (dpkg-dev, file)"; exit 77; }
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
# The window module's folder below the prefix, as the build chose it.
module_dir=$(sed -n 's/^TESSEL_MODULE_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
for file in ./usr/bin/tessel "./usr/$module_dir/libtessel-gui.so" \
    ./usr/share/applications/tessel.desktop ./usr/share/mime/packages/tessel.xml \
    ./usr/share/icons/hicolor/scalable/apps/tessel.svg ./usr/share/icons/hicolor/256x256/apps/tessel.png ./usr/share/man/man1/tessel.1.gz \
    ./usr/share/doc/tessel/copyright ./usr/share/doc/tessel/changelog.gz; do
    check "the package holds $file" grep -qx "$file" "$out/files"
done
check "everything lies under /usr" bash -c '! grep -v "^\./usr/\|^\./$" "$1"' _ "$out/files"
check "the package has no maintainer script" bash -c '! dpkg-deb -I "$1" | grep -qE " (pre|post)(inst|rm)$"' _ "$deb"
check "the changelog's entry is this version" \
    bash -c 'dpkg-deb --fsys-tarfile "$1" | tar -xO ./usr/share/doc/tessel/changelog.gz | gzip -dc |
             head -1 | grep -qx "tessel ($2) unstable; urgency=medium"' _ "$deb" "$version"

# Debian's own checker, on everything it knows about a binary package.
if command -v lintian >/dev/null; then
    check "lintian reports no error and no warning" \
        lintian --fail-on error,warning "$deb"
else
    skip "lintian's check of the package" lintian
fi

finish
