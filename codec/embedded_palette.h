// The mode and inks some screen files keep inside the screen itself: a loader at &C7D0 that
// starts with LD A,(&D7D0) sets the mode from the byte at &D7D0 and the 16 inks from the firmware
// colour numbers after it. The loader's first bytes, not the file's entry address, tell such a
// file apart: real files leave the entry address at 0.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "codec/palette.h"

namespace tessel::codec {

inline constexpr std::size_t kEmbeddedLoaderIndex = 0x07D0;   // &C7D0 in the screen
inline constexpr std::size_t kEmbeddedPaletteIndex = 0x17D0;  // &D7D0 in the screen
inline constexpr std::array<std::uint8_t, 3> kEmbeddedLoaderStart{0x3A, 0xD0, 0xD7};

struct EmbeddedPalette {
    int mode = 1;
    PenInkTable inks{};  // firmware colours

    friend bool operator==(const EmbeddedPalette&, const EmbeddedPalette&) = default;
};

// The palette kept in `screen` (its bytes from &C000, as many as the file holds): none without
// the loader, with a mode above 2 or an ink above 26, or when the screen ends before the inks.
std::optional<EmbeddedPalette> embeddedPalette(std::span<const std::uint8_t> screen);

}  // namespace tessel::codec
