#include "platform/canvas.h"

#include <algorithm>
#include <cstring>

namespace tessel::platform {

QImage newCanvas(int width, int height) {
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(toQtPixel(kCanvasBackColour));
    return canvas;
}

QImage newCanvasOfMode(int mode) {
    return newCanvas(codec::canvasWidthOfMode(mode), codec::kScreenLines);
}

codec::PixelSpan pixelSpanOf(QImage& canvas) {
    return {reinterpret_cast<std::uint32_t*>(canvas.bits()), canvas.width(), canvas.height(),
            canvas.bytesPerLine() / 4};
}

codec::ConstPixelSpan pixelSpanOf(const QImage& canvas) {
    return {reinterpret_cast<const std::uint32_t*>(canvas.constBits()), canvas.width(),
            canvas.height(), canvas.bytesPerLine() / 4};
}

codec::PenPixels penPixelsOf(const codec::InkRgbTable& inkRgb, const codec::PenInkTable& penInk) {
    codec::PenPixels pens{};
    for (int p = 0; p < codec::kPenCount; ++p) pens[p] = toQtPixel(inkRgb[penInk[p] % codec::kInkCount]);
    return pens;
}

std::array<std::uint32_t, 4> workingPenPixelsOf(const codec::PenRgbTable& penRgb) {
    std::array<std::uint32_t, 4> pens{};
    for (int p = 0; p < 4; ++p) pens[p] = toQtPixel(penRgb[p]);
    return pens;
}

void placePicture(QImage& canvas, const QImage& picture) {
    canvas.fill(toQtPixel(kCanvasBackColour));
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const int width = std::min(source.width(), canvas.width());
    const int height = std::min(source.height(), canvas.height());
    for (int y = 0; y < height; ++y)
        std::memcpy(canvas.scanLine(y), source.constScanLine(y), sizeof(std::uint32_t) * width);
}

}  // namespace tessel::platform
