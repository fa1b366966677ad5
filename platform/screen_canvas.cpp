#include "platform/screen_canvas.h"

#include "codec/decoders.h"
#include "platform/canvas.h"
#include "codec/screen_pixels.h"

namespace tessel::platform {

QImage drawScreen(int mode, const codec::ScreenBytes& screen, const codec::InkRgbTable& inkRgb,
                  const codec::PenInkTable& penInk) {
    if (!codec::isDrawableMode(mode)) return {};
    QImage canvas = newCanvasOfMode(mode);
    codec::decodeScreen(mode, screen, codec::penPixelsOf(inkRgb, penInk), pixelSpanOf(canvas));
    return canvas;
}

codec::ScreenBytes encodeCanvas(const QImage& canvas, const codec::PenRgbTable& penRgb) {
    const QImage pixels = canvas.format() == QImage::Format_RGB32
                              ? canvas
                              : canvas.convertToFormat(QImage::Format_RGB32);
    return codec::encodePixels(pixelSpanOf(pixels), penRgb);
}

}  // namespace tessel::platform
