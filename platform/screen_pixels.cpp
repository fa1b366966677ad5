/*
 * Connects the codec's screen decoder and mode-1 encoder to Qt pixel words, so that both work on
 * colours in the form images store.
 */
#include "platform/screen_pixels.h"

#include "codec/decoders.h"
#include "codec/encoder.h"
#include "platform/pixel_words.h"

namespace tessel::platform {

codec::Canvas drawScreenPixels(int mode, const codec::ScreenBytes& screen,
                               const codec::InkRgbTable& inkRgb, const codec::PenInkTable& penInk) {
    // An undrawable mode yields an empty canvas, before its width is asked for.
    if (!codec::isDrawableMode(mode)) return {};
    codec::Canvas canvas(codec::canvasWidthOfMode(mode), codec::kScreenLines,
                         toQtPixel(kCanvasBackColour));
    codec::decodeScreen(mode, screen, penPixelsOf(inkRgb, penInk), canvas.span());
    return canvas;
}

codec::ScreenBytes encodePixels(codec::ConstPixelSpan canvas, const codec::PenRgbTable& penRgb) {
    return codec::encodeMode1(canvas, workingPenPixelsOf(penRgb));
}

}  // namespace tessel::platform
