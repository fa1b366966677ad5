/*
 * Turns the colour tables into pixel words and leaves the pixel work to the screen decoder or the
 * mode-1 encoder.
 */
#include "codec/screen_pixels.h"

#include "codec/decoders.h"
#include "codec/encoder.h"
#include "codec/pixel_words.h"

namespace tessel::codec {

Canvas drawScreenPixels(int mode, const ScreenBytes& screen, const InkRgbTable& inkRgb,
                        const PenInkTable& penInk) {
    // Tested first, so that neither the canvas width nor the decoder is asked for another mode.
    if (!isDrawableMode(mode)) return {};
    Canvas canvas(canvasWidthOfMode(mode), kScreenLines, toQtPixel(kCanvasBackColour));
    decodeScreen(mode, screen, penPixelsOf(inkRgb, penInk), canvas.span());
    return canvas;
}

ScreenBytes encodePixels(ConstPixelSpan canvas, const PenRgbTable& penRgb) {
    return encodeMode1(canvas, workingPenPixelsOf(penRgb));
}

}  // namespace tessel::codec
