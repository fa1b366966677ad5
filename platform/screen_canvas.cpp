/*
 * Encodes a QImage as screen bytes, first converting other formats to Format_RGB32 so that the
 * codec gets one 32-bit word per pixel.
 */
#include "platform/screen_canvas.h"

#include "codec/screen_pixels.h"
#include "platform/canvas.h"

namespace tessel::platform {

codec::ScreenBytes encodeCanvas(const QImage& canvas, const codec::PenRgbTable& penRgb) {
    const QImage pixels = canvas.format() == QImage::Format_RGB32
                              ? canvas
                              : canvas.convertToFormat(QImage::Format_RGB32);
    return codec::encodePixels(pixelSpanOf(pixels), penRgb);
}

}  // namespace tessel::platform
