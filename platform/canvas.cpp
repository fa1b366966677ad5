#include "platform/canvas.h"

#include <algorithm>

namespace tessel::platform {

QImage newCanvas(int width, int height) {
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(codec::toQtPixel(codec::kCanvasBackColour));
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

void placePicture(QImage& canvas, const QImage& picture) {
    canvas.fill(codec::toQtPixel(codec::kCanvasBackColour));
    // Only the part that lands on the canvas is converted: a large picture in a small format
    // would otherwise be copied whole at 4 bytes a pixel.
    const int width = std::min(picture.width(), canvas.width());
    const int height = std::min(picture.height(), canvas.height());
    const QImage source = picture.copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32);
    // Some readers leave words without the opaque alpha byte in an RGB32 picture (a GIF frame
    // smaller than its screen leaves 0 around it); they are made opaque here, so that each pixel
    // is exactly the pen word of its colour, as the encoder and the colour picker compare them.
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
        auto* to = reinterpret_cast<std::uint32_t*>(canvas.scanLine(y));
        for (int x = 0; x < width; ++x) to[x] = 0xFF000000u | from[x];
    }
}

codec::Canvas rgbCanvasOf(const QImage& picture) {
    const QImage source = picture.hasAlphaChannel()
                              ? picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              : picture.convertToFormat(QImage::Format_RGB32);
    codec::Canvas canvas(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
        std::uint32_t* to = canvas.span().line(y);
        std::transform(from, from + source.width(), to, codec::fromQtPixel);
    }
    return canvas;
}

QImage imageOf(const codec::Canvas& canvas) {
    QImage image(canvas.width, canvas.height, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height; ++y) {
        const std::uint32_t* from = canvas.span().line(y);
        std::transform(from, from + canvas.width,
                       reinterpret_cast<std::uint32_t*>(image.scanLine(y)), codec::toQtPixel);
    }
    return image;
}

QImage imageOf(const codec::Canvas& canvas, int timesWide) {
    if (timesWide <= 1) return imageOf(canvas);
    QImage image(canvas.width * timesWide, canvas.height, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height; ++y) {
        const std::uint32_t* from = canvas.span().line(y);
        auto* to = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < canvas.width; ++x)
            to = std::fill_n(to, timesWide, codec::toQtPixel(from[x]));
    }
    return image;
}

}  // namespace tessel::platform
