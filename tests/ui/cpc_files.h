// Small CPC files made by the tests: AMSDOS screen files, snapshots and PC pictures.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace tessel::ui::test {

using Bytes = std::vector<std::uint8_t>;
// Screen bytes to set, by index into screen memory.
using ScreenPokes = std::vector<std::pair<int, std::uint8_t>>;

// A 128-byte header of zeros, then 16384 screen bytes (zero unless poked).
Bytes amsdosFile(const ScreenPokes& pokes = {});

// Hardware colour numbers whose firmware colours are 0 to 14 and 16 for pens 0 to 15, then the
// border: 11, firmware 26, white.
inline constexpr std::array<std::uint8_t, 17> kTestPalette{20, 4, 21, 28, 24, 29, 12, 5, 13,
                                                           22, 6, 23, 30, 0,  31, 7,  11};

struct SnapshotSpec {
    std::uint8_t version = 3;
    std::uint8_t multiConfig = 0x8D;
    std::uint8_t modeByte = 0;
    std::array<std::uint8_t, 17> palette = kTestPalette;
    ScreenPokes screen;
    std::size_t size = 0x100 + 0x10000;  // a plain 64 KB snapshot

    SnapshotSpec& withVersion(std::uint8_t v) { return version = v, *this; }
    SnapshotSpec& withMultiConfig(std::uint8_t v) { return multiConfig = v, *this; }
    SnapshotSpec& withModeByte(std::uint8_t v) { return modeByte = v, *this; }
    SnapshotSpec& withPalette(const std::array<std::uint8_t, 17>& v) { return palette = v, *this; }
    SnapshotSpec& withScreen(ScreenPokes v) { return screen = std::move(v), *this; }
    SnapshotSpec& withSize(std::size_t v) { return size = v, *this; }
};

// A snapshot header with the given fields and its memory dump, cut or padded to `size` bytes.
Bytes snapshotFile(const SnapshotSpec& spec);

// A palette file beside a screen file: the mode, two animation bytes, 12 bytes a pen for pens 0
// to 15 (hardware colour 0x40 | pen), then the border (hardware 0x4B).
Bytes paletteFile(std::uint8_t mode);

// A picture whose every pixel differs from its neighbours.
QImage testPicture(int width, int height);
// The picture encoded as a file ("BMP", "JPG").
Bytes pictureFile(const QImage& picture, const char* format);

}  // namespace tessel::ui::test
