/*
 * Builds the pens' pixel words by passing each pen's colour through toQtPixel.
 */
#include "codec/pixel_words.h"

namespace tessel::codec {

PenPixels penPixelsOf(const InkRgbTable& inkRgb, const PenInkTable& penInk) {
    PenPixels pens{};
    // The remainder keeps ink numbers of 27 and above inside the table.
    for (int p = 0; p < kPenCount; ++p) pens[p] = toQtPixel(inkRgb[penInk[p] % kInkCount]);
    return pens;
}

std::array<std::uint32_t, 4> workingPenPixelsOf(const PenRgbTable& penRgb) {
    std::array<std::uint32_t, 4> pens{};
    for (int p = 0; p < 4; ++p) pens[p] = toQtPixel(penRgb[p]);
    return pens;
}

}  // namespace tessel::codec
