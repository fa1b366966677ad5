#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what lands there: the program runs, the
# desktop entry, the file types, the icons and the manual page are in place and well formed.
# A validator that is not installed (desktop-file-validate, update-mime-database, mandoc) is
# skipped with a note, and the whole check then reports itself skipped. Usage: check-install.sh
# BUILD_DIR
set -uo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
scratch=$prefix
. "$(dirname "$0")/checks.sh"

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed"; exit 1; }

share=$prefix/share
# The window module's folder below the prefix, as the build chose it.
module_dir=$(sed -n 's/^TESSEL_MODULE_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
for file in bin/tessel "$module_dir/libtessel-gui.so" share/applications/tessel.desktop share/mime/packages/tessel.xml \
    share/icons/hicolor/scalable/apps/tessel.svg share/icons/hicolor/48x48/apps/tessel.png \
    share/icons/hicolor/128x128/apps/tessel.png share/icons/hicolor/256x256/apps/tessel.png \
    share/man/man1/tessel.1.gz share/doc/tessel/README.md share/doc/tessel/copyright \
    share/doc/tessel/changelog.gz; do
    check "$file is installed" test -s "$prefix/$file"
done
version=$(sed -n 's/^project(tessel VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
check "the installed program reports version $version" \
    bash -c '[ "$("$1/bin/tessel" --version)" = "tessel $2" ]' _ "$prefix" "$version"

# Pictures come through the window module, which the installed program finds beside itself; a
# screen file needs no module.
head -c 16512 /dev/zero >"$scratch/blank.scr"
check "the installed program reads a picture through its window module" bash -c \
    '"$1/bin/tessel" render "$2/blank.scr" -o "$2/blank.bmp" >/dev/null &&
     "$1/bin/tessel" bin "$2/blank.bmp" -o "$2/blank.bin" >/dev/null && test -s "$2/blank.bin"' \
    _ "$prefix" "$scratch"

# The entry opens the window with the one file a file manager hands it, under the icon's name.
desktop=$share/applications/tessel.desktop
check "the entry starts the window with one file" grep -qx 'Exec=tessel %f' "$desktop"
check "the entry is in the Graphics category" grep -qE '^Categories=(.*;)?Graphics;' "$desktop"
check "the entry names the installed icon" grep -qx 'Icon=tessel' "$desktop"
for type in application/x-amstrad-cpc-snapshot application/x-amstrad-cpc-screen image/bmp \
    image/gif image/jpeg image/png; do
    check "the entry lists $type" grep -qE "^MimeType=(.*;)?$type;" "$desktop"
done
if command -v desktop-file-validate >/dev/null; then
    check "desktop-file-validate accepts the entry" desktop-file-validate "$desktop"
else
    skip "validating the entry" desktop-file-validate
fi

# The file types compile into a MIME database whose globs and magic name them.
if command -v update-mime-database >/dev/null; then
    check "update-mime-database compiles the file types" update-mime-database "$share/mime"
    check "*.sna is a CPC snapshot" \
        grep -qx '50:application/x-amstrad-cpc-snapshot:\*\.sna' "$share/mime/globs2"
    check "*.scr is a CPC screen file" \
        grep -qx '50:application/x-amstrad-cpc-screen:\*\.scr' "$share/mime/globs2"
    check "*.bin is left to other programs" bash -c '! grep -q "\*\.bin" "$1"' _ "$share/mime/globs2"
    check "snapshots are also known by their signature" grep -q 'MV - SNA' "$share/mime/magic"
else
    skip "compiling the file types" update-mime-database
fi

for size in 48 128 256; do
    check "the ${size}px icon is ${size} pixels square" bash -c \
        'head -c 24 "$1" | od -An -tx1 | tr -d " \n" | grep -q "$(printf "%08x%08x" "$2" "$2")$"' \
        _ "$share/icons/hicolor/${size}x${size}/apps/tessel.png" "$size"
done

# The manual page reads, has its sections, and names every command.
manual=$prefix/.tessel.1
gzip -dc "$share/man/man1/tessel.1.gz" >"$manual"
for section in NAME SYNOPSIS DESCRIPTION "HARDWARE VIEW" COMMANDS "EXIT STATUS" FILES EXAMPLES; do
    check "the manual has the section $section" grep -qx "\.SH \"*$section\"*" "$manual"
done
for command in render info bin txt patch; do
    check "the manual describes tessel $command" grep -q "^\.SS \"tessel $command " "$manual"
done
check "the manual carries version $version" grep -q "\"tessel $version\"" "$manual"
if command -v mandoc >/dev/null; then
    check "mandoc finds nothing to lint in the manual" mandoc -T lint -W all "$manual"
else
    skip "linting the manual" mandoc
fi

finish
