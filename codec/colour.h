// Colour values as the system keeps them: 24-bit RGB with red in the low byte, then green, then
// blue (0x00BBGGRR). Compared only for exact equality.
#pragma once

#include <cstdint>

namespace tessel::codec {

using Rgb = std::uint32_t;

constexpr Rgb makeRgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
constexpr std::uint32_t redOf(Rgb c) { return c & 0xFF; }
constexpr std::uint32_t greenOf(Rgb c) { return (c >> 8) & 0xFF; }
constexpr std::uint32_t blueOf(Rgb c) { return (c >> 16) & 0xFF; }

}  // namespace tessel::codec
