/*
 * Turns pen tables into arrays of 32-bit pixel words, passing each colour through toQtPixel.
 */
#include "platform/pixel_words.h"

namespace tessel::platform {

codec::PenPixels penPixelsOf(const codec::InkRgbTable& inkRgb, const codec::PenInkTable& penInk) {
    codec::PenPixels pens{};
    for (int p = 0; p < codec::kPenCount; ++p)
        pens[p] = toQtPixel(inkRgb[penInk[p] % codec::kInkCount]);
    return pens;
}

std::array<std::uint32_t, 4> workingPenPixelsOf(const codec::PenRgbTable& penRgb) {
    std::array<std::uint32_t, 4> pens{};
    for (int p = 0; p < 4; ++p) pens[p] = toQtPixel(penRgb[p]);
    return pens;
}

}  // namespace tessel::platform
