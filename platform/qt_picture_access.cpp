/*
 * Implements the command line's picture functions by moving pixels between QImage and the codec's
 * Canvas. Loading yields either a picture placed on a 320-wide screen canvas or one converted by
 * rgbCanvasOf; writing produces PNG. The loaders return an empty string for success.
 */
#include "platform/qt_picture_access.h"

#include <cstring>

#include "codec/screen_layout.h"
#include "platform/canvas.h"
#include "platform/pictures.h"

namespace tessel::platform {

namespace {

codec::Canvas wordsOf(const QImage& image) {
    codec::Canvas canvas(image.width(), image.height());
    // Rows are copied one by one because QImage may pad its scan lines; the byte count assumes
    // four bytes per pixel.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(canvas.span().line(y), image.constScanLine(y),
                    static_cast<std::size_t>(image.width()) * sizeof(std::uint32_t));
    return canvas;
}

QString loadScreenCanvas(const QString& path, codec::Canvas& canvas) {
    const LoadedPicture picture = loadPicture(path);
    // On failure the caller's canvas keeps its old contents.
    if (picture.image.isNull()) return picture.problem;
    QImage placed = newCanvas(320, codec::kScreenLines);
    placePicture(placed, picture.image);
    canvas = wordsOf(placed);
    return {};
}

QString loadRgb(const QString& path, codec::Canvas& rgb) {
    const LoadedPicture picture = loadPicture(path);
    if (picture.image.isNull()) return picture.problem;
    rgb = rgbCanvasOf(picture.image);
    return {};
}

QString writePng(const codec::Canvas& canvas, const QString& path) {
    QImage image(canvas.width, canvas.height, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height; ++y)
        std::memcpy(image.scanLine(y), canvas.span().line(y),
                    static_cast<std::size_t>(canvas.width) * sizeof(std::uint32_t));
    return writePicture(image, path, "PNG");
}

constexpr PictureAccess kQtPictures{loadScreenCanvas, loadRgb, writePng};

}  // namespace

const PictureAccess& qtPictureAccess() { return kQtPictures; }

}  // namespace tessel::platform
