/*
 * Checks how the palette of a Plus machine is read from the "CPC+" chunk of a snapshot, and when
 * it is left out. plusChunk writes entries by a simple formula and expectedEntry computes their
 * colours from the same formula, without going through the decoder. Whole files made with
 * SnapshotBuilder go through paletteOf, which parses the memory first and then asks for the
 * palette. The last test skips the parser and hands over a chunk list that does not fit the file.
 */
#include "codec/asic_palette.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/snapshot_builder.h"

namespace tessel::codec {
namespace {

using test::Bytes;
using test::SnapshotBuilder;

// A "CPC+" chunk's data whose palette entry i has red i, green 15 - i and blue (i * 7) & 15; the
// unused top bits of each green byte are set, and the bytes around the palette are 0xA5.
Bytes plusChunk(std::size_t size = 2296) {
    Bytes data(size, 0xA5);
    for (std::size_t i = 0; i < kAsicPaletteEntries; ++i) {
        const auto at = kAsicPaletteOffset + 2 * i;
        // Stops at the first entry that does not fit whole, so a chunk cut inside the palette
        // keeps 0xA5 in the half entry.
        if (at + 1 >= size) break;
        // Red is in the high four bits, blue in the low four, and green in the next byte. Entry 3
        // has red 3, green 12 and blue 21 & 15 = 5, stored as 0x35 0xFC.
        data[at] = static_cast<std::uint8_t>((i & 15) << 4 | ((i * 7) & 15));
        data[at + 1] = static_cast<std::uint8_t>(0xF0 | (15 - (i & 15)));
    }
    return data;
}

// Multiplying by 17 spreads levels 0 to 15 over 0 to 255. Entry 3 becomes (51, 204, 85).
Rgb expectedEntry(std::size_t i) {
    return makeRgb(17 * (i & 15), 17 * (15 - (i & 15)), 17 * ((i * 7) & 15));
}

std::optional<AsicPalette> paletteOf(const Bytes& file) {
    const auto memory = parseSnapshotMemory(file);
    // A file that does not parse counts as one without a palette.
    if (!memory) return std::nullopt;
    return snapshotAsicPalette(file, memory.value());
}

TEST(AsicPalette, EntriesGiveSeventeenTimesEachLevelWithTheBorderFromEntry16) {
    const auto palette = asicPaletteOfChunk(plusChunk());
    ASSERT_TRUE(palette);
    for (std::size_t pen = 0; pen < 16; ++pen) EXPECT_EQ(palette->pens[pen], expectedEntry(pen));
    EXPECT_EQ(palette->border, expectedEntry(16));
    // Red and green full, blue zero: swapped bytes or nibbles would give another colour.
    EXPECT_EQ(asicEntryRgb(0xF0, 0x0F), makeRgb(255, 255, 0));
}

TEST(AsicPalette, TakenOnlyFromAVersion3PlusSnapshotWithAWholeChunk) {
    const BaseMemory base = test::patternedMemory();
    const auto chunked = [&](std::uint8_t version, std::uint8_t machine, const Bytes& chunk) {
        return SnapshotBuilder()
            .version(version)
            .headerByte(kSnaMachineOffset, machine)
            .mem0(base)
            .chunk("CPC+", chunk)
            .bytes();
    };
    // The first row is accepted; most refused rows change one thing in it: the machine, the
    // version or the chunk's length.
    const struct {
        const char* what;
        Bytes file;
        bool hasPalette;
    } kCases[] = {
        {"6128 Plus, in chunks", chunked(3, 4, plusChunk()), true},
        {"464 Plus", chunked(3, 5, plusChunk()), true},
        {"GX4000", chunked(3, 6, plusChunk()), true},
        {"after a plain dump",
         SnapshotBuilder()
             .headerByte(kSnaMachineOffset, 4)
             .dump(Bytes(0x10000, 0x11))
             .chunk("CPC+", plusChunk())
             .bytes(),
         true},
        {"palette ends at the chunk's end", chunked(3, 4, plusChunk(kAsicPaletteEnd)), true},
        {"chunk one byte short of the palette", chunked(3, 4, plusChunk(kAsicPaletteEnd - 1)),
         false},
        {"chunk shorter than 0x8A0", chunked(3, 4, plusChunk(0x89F)), false},
        {"empty chunk", chunked(3, 4, Bytes{}), false},
        {"6128", chunked(3, 2, plusChunk()), false},
        {"machine 7", chunked(3, 7, plusChunk()), false},
        {"version 2", chunked(2, 4, plusChunk()), false},
        {"no CPC+ chunk", SnapshotBuilder().headerByte(kSnaMachineOffset, 4).mem0(base).bytes(),
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto palette = paletteOf(c.file);
        ASSERT_EQ(palette.has_value(), c.hasPalette);
        if (palette) {
            EXPECT_EQ(palette->border, expectedEntry(16));
        }
    }
}

TEST(AsicPalette, ShortHeadOrChunkClaimingMoreThanTheFileGivesNone) {
    SnapshotMemory memory;
    // The list claims 2296 bytes from 0x100, but the builder was given no chunk, so the range runs
    // past the end of the file.
    memory.chunks.push_back({"CPC+", 0x100, 2296});
    Bytes file = SnapshotBuilder().headerByte(kSnaMachineOffset, 4).bytes();
    EXPECT_FALSE(snapshotAsicPalette(file, memory));
    // Keeps offsets 0 to 0x6C, which cuts the header just before the machine byte.
    EXPECT_FALSE(snapshotAsicPalette(std::span(file).first(0x6D), memory));
}

}  // namespace
}  // namespace tessel::codec
