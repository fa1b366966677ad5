// A 24-bit Windows bitmap file: a 14-byte file header, a 40-byte information header, then the
// lines from the bottom up, three bytes (blue, green, red) per pixel, each line padded with zeros
// to a multiple of four bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "codec/pixel_buffer.h"

namespace tessel::formats {

struct BmpResolution {
    std::int32_t xPixelsPerMetre = 2834;  // 72 dots per inch
    std::int32_t yPixelsPerMetre = 2834;
};

// The whole file for pixels whose words are 0x..RRGGBB (the top byte is not written).
std::vector<std::uint8_t> bmpFileBytes(codec::ConstPixelSpan pixels, BmpResolution resolution);

}  // namespace tessel::formats
