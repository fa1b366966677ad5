/*
 * Takes a Plus machine's pen and border colours out of a snapshot: snapshotAsicPalette finds the
 * chunk and asicPaletteOfChunk decodes it. Both give nothing rather than a partly filled palette.
 */
#include "codec/asic_palette.h"

#include "codec/snapshot_header.h"

namespace tessel::codec {

std::optional<AsicPalette> asicPaletteOfChunk(std::span<const std::uint8_t> data) {
    // Asks for all 32 entries, 0x880 + 64 = 2240 bytes, though only 17 are read, so entry() needs
    // no check of its own.
    if (data.size() < kAsicPaletteEnd) return std::nullopt;
    const auto entry = [&](std::size_t i) {
        return asicEntryRgb(data[kAsicPaletteOffset + 2 * i], data[kAsicPaletteOffset + 2 * i + 1]);
    };
    AsicPalette palette;
    for (std::size_t pen = 0; pen < palette.pens.size(); ++pen) palette.pens[pen] = entry(pen);
    palette.border = entry(kAsicBorderEntry);
    return palette;
}

std::optional<AsicPalette> snapshotAsicPalette(std::span<const std::uint8_t> file,
                                               const SnapshotMemory& memory) {
    if (file.size() <= kSnaMachineOffset || file[kSnaVersionOffset] != 3) return std::nullopt;
    const std::uint8_t machine = file[kSnaMachineOffset];
    if (machine < 4 || machine > 6) return std::nullopt;
    for (const auto& chunk : memory.chunks) {
        if (chunk.name != "CPC+") continue;
        const std::size_t start = chunk.offset + kChunkHeaderSize;
        // Compared by subtraction so that a huge dataLength cannot overflow a sum; the first test
        // keeps the difference from wrapping below zero.
        if (start > file.size() || chunk.dataLength > file.size() - start) return std::nullopt;
        return asicPaletteOfChunk(file.subspan(start, chunk.dataLength));
    }
    return std::nullopt;
}

}  // namespace tessel::codec
