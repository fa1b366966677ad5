// A CPC screen drawn into a Qt canvas as the window's decoders leave it, for tests that compare
// what the window or the command line shows against the expected picture.
#pragma once

#include <QImage>

#include "codec/decoders.h"
#include "codec/palette.h"
#include "codec/pixel_words.h"
#include "codec/screen_layout.h"
#include "platform/canvas.h"

namespace tessel::test {

// The canvas of `mode` (320x200, 160x200 or 640x200) with every pixel in the ink of its pen,
// InkRgb(PenInk(pen)). A null image for a mode other than 0, 1 and 2.
inline QImage drawScreen(int mode, const codec::ScreenBytes& screen,
                         const codec::InkRgbTable& inkRgb, const codec::PenInkTable& penInk) {
    if (!codec::isDrawableMode(mode)) return {};
    QImage canvas = platform::newCanvasOfMode(mode);
    codec::decodeScreen(mode, screen, codec::penPixelsOf(inkRgb, penInk),
                        platform::pixelSpanOf(canvas));
    return canvas;
}

}  // namespace tessel::test
