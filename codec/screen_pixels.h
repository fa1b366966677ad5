// CPC screens drawn into canvases of plain pixel words, and a mode-1 canvas packed back into a
// screen: what the window does to its Qt images, for code that runs without Qt's image classes.
#pragma once

#include "codec/palette.h"
#include "codec/pixel_buffer.h"
#include "codec/screen_layout.h"

namespace tessel::codec {

// The canvas of `mode` (320x200, 160x200 or 640x200) in Qt's pixel words, every pixel in the ink
// of its pen, InkRgb(PenInk(pen)). An empty canvas for a mode other than 0, 1 and 2.
Canvas drawScreenPixels(int mode, const ScreenBytes& screen, const InkRgbTable& inkRgb,
                        const PenInkTable& penInk);

// Every pixel of the top-left 320x200 of `canvas` (Qt's pixel words) matched exactly against the
// four working pen colours (the first equal pen wins, no match gives pen 0); the gap bytes stay 0.
ScreenBytes encodePixels(ConstPixelSpan canvas, const PenRgbTable& penRgb);

}  // namespace tessel::codec
