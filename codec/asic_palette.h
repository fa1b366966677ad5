// The palette of a CPC+ machine: the ASIC keeps 16 pen colours and the border as 12-bit RGB, and
// a Plus shows those (locked or not) instead of the Gate Array's. A snapshot of a Plus keeps them
// in its "CPC+" chunk.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "codec/colour.h"
#include "codec/snapshot_memory.h"

namespace tessel::codec {

inline constexpr std::size_t kSnaMachineOffset = 0x6D;    // 4, 5, 6: a Plus machine
inline constexpr std::size_t kAsicPaletteOffset = 0x880;  // in the chunk's data
inline constexpr std::size_t kAsicPaletteEntries = 32;    // 16 pens, the border, 15 sprite colours
inline constexpr std::size_t kAsicBorderEntry = 16;
inline constexpr std::size_t kAsicPaletteEnd = kAsicPaletteOffset + 2 * kAsicPaletteEntries;

struct AsicPalette {
    std::array<Rgb, 16> pens{};
    Rgb border = 0;

    friend bool operator==(const AsicPalette&, const AsicPalette&) = default;
};

// One entry: byte 0 red in bits 4 to 7 and blue in bits 0 to 3, byte 1 green in bits 0 to 3;
// each level v shown as 17 v.
constexpr Rgb asicEntryRgb(std::uint8_t redBlue, std::uint8_t green) {
    return makeRgb(17u * (redBlue >> 4), 17u * (green & 15), 17u * (redBlue & 15));
}

// The palette held in a "CPC+" chunk's data; none when the data ends before the palette does.
std::optional<AsicPalette> asicPaletteOfChunk(std::span<const std::uint8_t> data);

// The palette a snapshot shows: that of its "CPC+" chunk when it is a version-3 snapshot of a
// Plus machine with such a chunk; none otherwise (the header's inks apply). `memory` is what
// parseSnapshotMemory(file) gave.
std::optional<AsicPalette> snapshotAsicPalette(std::span<const std::uint8_t> file,
                                               const SnapshotMemory& memory);

}  // namespace tessel::codec
