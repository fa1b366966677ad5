// The screen encoders: match every pixel of a mode's canvas (160, 320 or 640 x 200) exactly against
// the mode's pen words (16, 4 or 2) and pack the pens into screen memory order, the exact inverse
// of decodeScreen.
#pragma once

#include <array>
#include <cstdint>

#include "codec/decoders.h"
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

// Bits that pen p (0 to 15) adds to a byte as its pixel k (0 or 1), as mode0Pen reads them.
constexpr std::uint8_t mode0PenBits(int pen, int k) {
    const int shift = k == 0 ? 1 : 0;
    return static_cast<std::uint8_t>(
        (((pen & 1) << 6) | (((pen >> 1) & 1) << 2) | (((pen >> 2) & 1) << 4) | ((pen >> 3) & 1))
        << shift);
}

// Bit that pen p (0 or 1) adds to a byte as its pixel k (0 to 7).
constexpr std::uint8_t mode2PenBits(int pen, int k) {
    return static_cast<std::uint8_t>((pen & 1) << (7 - k));
}

// As encodeMode1, for a 160x200 canvas and 16 pens.
ScreenBytes encodeMode0(ConstPixelSpan canvas, const std::array<std::uint32_t, 16>& pens);

// As encodeMode1, for a 640x200 canvas and 2 pens.
ScreenBytes encodeMode2(ConstPixelSpan canvas, const std::array<std::uint32_t, 2>& pens);

// The encoder of `mode` with its first 16, 4 or 2 pens; all zeros for a mode other than 0, 1, 2.
ScreenBytes encodeScreen(int mode, ConstPixelSpan canvas, const PenPixels& pens);

}  // namespace tessel::codec
