// The canvases' pixel words, Qt's 0xFFRRGGBB, and the conversion of the system's colour values
// (red in the low byte) to them. Plain words, so the command line draws screens without Qt's
// image classes.
#pragma once

#include <array>
#include <cstdint>

#include "codec/decoders.h"
#include "codec/palette.h"

namespace tessel::codec {

constexpr std::uint32_t toQtPixel(Rgb c) {
    return 0xFF000000u | redOf(c) << 16 | greenOf(c) << 8 | blueOf(c);
}

constexpr Rgb fromQtPixel(std::uint32_t argb) {
    return makeRgb((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// The canvases' back colour before anything is drawn into them.
inline constexpr Rgb kCanvasBackColour = makeRgb(255, 255, 255);

// Pixel words of the 16 pens: InkRgb(PenInk(p)).
PenPixels penPixelsOf(const InkRgbTable& inkRgb, const PenInkTable& penInk);

// Pixel words of the four working pen colours, as the encoder compares them.
std::array<std::uint32_t, 4> workingPenPixelsOf(const PenRgbTable& penRgb);

}  // namespace tessel::codec
