/*
 * Reads a mode and its inks out of raw screen bytes through a chain of checks, length, loader
 * bytes, mode and then inks, where the first failure gives no palette.
 */
#include "codec/embedded_palette.h"

#include <algorithm>

namespace tessel::codec {

std::optional<EmbeddedPalette> embeddedPalette(std::span<const std::uint8_t> screen) {
    // This one length check also covers the loader bytes compared next, which lie at a lower
    // index.
    if (screen.size() < kEmbeddedPaletteIndex + 1 + kPenCount) return std::nullopt;
    if (!std::equal(kEmbeddedLoaderStart.begin(), kEmbeddedLoaderStart.end(),
                    screen.begin() + kEmbeddedLoaderIndex))
        return std::nullopt;
    EmbeddedPalette palette;
    const std::uint8_t mode = screen[kEmbeddedPaletteIndex];
    if (mode > 2) return std::nullopt;
    palette.mode = mode;
    for (int pen = 0; pen < kPenCount; ++pen) {
        const std::uint8_t ink = screen[kEmbeddedPaletteIndex + 1 + pen];
        if (ink >= kInkCount) return std::nullopt;
        palette.inks[pen] = ink;
    }
    return palette;
}

}  // namespace tessel::codec
