// CPC screens drawn into Qt canvases, and the mode-1 canvas packed back into a screen: the
// decoders and the encoder of the codec applied to QImage pixel memory.
#pragma once

#include <QImage>

#include "codec/palette.h"
#include "codec/screen_layout.h"

namespace tessel::platform {

// The canvas of `mode` (320x200, 160x200 or 640x200) with every pixel in the ink of its pen,
// InkRgb(PenInk(pen)). A null image for a mode other than 0, 1 and 2.
QImage drawScreen(int mode, const codec::ScreenBytes& screen, const codec::InkRgbTable& inkRgb,
                  const codec::PenInkTable& penInk);

// Every pixel of the top-left 320x200 of `canvas` matched exactly against the four working pen
// colours (the first equal pen wins, no match gives pen 0); the gap bytes stay 0.
codec::ScreenBytes encodeCanvas(const QImage& canvas, const codec::PenRgbTable& penRgb);

}  // namespace tessel::platform
