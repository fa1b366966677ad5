// The canvases as Qt images (Format_RGB32, whose words codec/pixel_words.h makes).
#pragma once

#include <QImage>
#include <array>
#include <cstdint>

#include "codec/decoders.h"
#include "codec/palette.h"
#include "codec/pixel_buffer.h"
#include "codec/pixel_words.h"

namespace tessel::platform {

// A canvas of the given size in the back colour.
QImage newCanvas(int width, int height);
// 320x200, 160x200 or 640x200.
QImage newCanvasOfMode(int mode);

codec::PixelSpan pixelSpanOf(QImage& canvas);
codec::ConstPixelSpan pixelSpanOf(const QImage& canvas);

// Clears the canvas to its back colour and copies the picture's pixels to its top-left corner at
// their own size, cut off at the canvas's edges.
void placePicture(QImage& canvas, const QImage& picture);

// The picture's pixels as codec::Rgb words (red in the low byte), at its own size. Transparent
// pixels are laid on black, the colour of a fitted screen's margins, so the colour that an editor
// left under a transparent pixel never counts.
codec::Canvas rgbCanvasOf(const QImage& picture);

// A Format_RGB32 image of the canvas's codec::Rgb words.
QImage imageOf(const codec::Canvas& canvas);
// The same with every pixel repeated `timesWide` times across (a mode-0 pixel is two wide).
QImage imageOf(const codec::Canvas& canvas, int timesWide);

}  // namespace tessel::platform
