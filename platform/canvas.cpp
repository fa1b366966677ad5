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
    for (int p = 0; p < codec::kPenCount; ++p)
        pens[p] = toQtPixel(inkRgb[penInk[p] % codec::kInkCount]);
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

codec::Canvas rgbCanvasOf(const QImage& picture) {
    const QImage source = picture.hasAlphaChannel()
                              ? picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              : picture.convertToFormat(QImage::Format_RGB32);
    codec::Canvas canvas(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
        std::uint32_t* to = canvas.span().line(y);
        std::transform(from, from + source.width(), to, fromQtPixel);
    }
    return canvas;
}

QImage imageOf(const codec::Canvas& canvas) {
    QImage image(canvas.width, canvas.height, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height; ++y) {
        const std::uint32_t* from = canvas.span().line(y);
        std::transform(from, from + canvas.width,
                       reinterpret_cast<std::uint32_t*>(image.scanLine(y)), toQtPixel);
    }
    return image;
}

}  // namespace tessel::platform
