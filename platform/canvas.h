// The canvases as Qt images (Format_RGB32, 0xFFRRGGBB), and the conversion of the system's colour
// values (red in the low byte) at this edge only.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>

#include "codec/decoders.h"
#include "codec/palette.h"
#include "codec/pixel_buffer.h"

namespace tessel::platform {

constexpr std::uint32_t toQtPixel(codec::Rgb c) {
    return 0xFF000000u | codec::redOf(c) << 16 | codec::greenOf(c) << 8 | codec::blueOf(c);
}
constexpr codec::Rgb fromQtPixel(std::uint32_t argb) {
    return codec::makeRgb((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// The canvases' back colour before anything is drawn into them.
inline constexpr codec::Rgb kCanvasBackColour = codec::makeRgb(255, 255, 255);

// A canvas of the given size in the back colour.
QImage newCanvas(int width, int height);
// 320x200, 160x200 or 640x200.
QImage newCanvasOfMode(int mode);

codec::PixelSpan pixelSpanOf(QImage& canvas);
codec::ConstPixelSpan pixelSpanOf(const QImage& canvas);

// Pixel words of the 16 pens: InkRgb(PenInk(p)).
codec::PenPixels penPixelsOf(const codec::InkRgbTable& inkRgb, const codec::PenInkTable& penInk);
// Pixel words of the four working pen colours, as the encoder compares them.
std::array<std::uint32_t, 4> workingPenPixelsOf(const codec::PenRgbTable& penRgb);

// Clears the canvas to its back colour and copies the picture's pixels to its top-left corner at
// their own size, cut off at the canvas's edges.
void placePicture(QImage& canvas, const QImage& picture);

// The picture's pixels as codec::Rgb words (red in the low byte), at its own size. Transparent
// pixels are laid on black, the colour of a fitted screen's margins, so the colour that an editor
// left under a transparent pixel never counts.
codec::Canvas rgbCanvasOf(const QImage& picture);

// A Format_RGB32 image of the canvas's codec::Rgb words.
QImage imageOf(const codec::Canvas& canvas);

}  // namespace tessel::platform
