// A minimal GIF writer for the benchmarks' own test picture, since Qt reads GIF but cannot write
// it. It stores 8-bit codes without compression (a clear code every 128 pixels keeps the code
// width at 9 bits), which every GIF reader accepts.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tessel::bench {

using GifPalette = std::array<std::array<std::uint8_t, 3>, 256>;  // red, green, blue

// A whole GIF89a file of one image; `indices` holds width * height palette indices, row by row.
std::vector<std::uint8_t> gifFileBytes(int width, int height, std::span<const std::uint8_t> indices,
                                       const GifPalette& palette);

}  // namespace tessel::bench
