// The mode-1 encoder: matches every pixel of a 320x200 canvas exactly against four pen words and
// packs the pens into screen memory order.
#pragma once

#include <array>
#include <cstdint>

#include "codec/pixel_buffer.h"
#include "codec/screen_layout.h"

namespace tessel::codec {

// Bits that pen p adds to a byte as its pixel k: bit 0 of p into bit 7-k, bit 1 into bit 3-k.
constexpr std::uint8_t mode1PenBits(int pen, int k) {
    return static_cast<std::uint8_t>(((pen & 1) << (7 - k)) | (((pen >> 1) & 1) << (3 - k)));
}

// The first pen whose word equals the pixel gives its pen; a pixel equal to none gives pen 0.
// The gap bytes (2000..2047 of each block) and index 16382 stay 0. The canvas must be at least
// 320x200 with a stride of at least its width; pixels beyond 320x200 are not read. Any other
// canvas gives all zeros.
ScreenBytes encodeMode1(ConstPixelSpan canvas, const std::array<std::uint32_t, 4>& pens);

}  // namespace tessel::codec
