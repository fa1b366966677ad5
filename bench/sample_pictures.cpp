/*
 * Draws one picture from a formula, saves it in three formats and hands out the paths by format
 * name. The first request writes all the files, and later ones only look in the map. A path enters
 * the map only after its file was written and read back at the right size, so a format that fails
 * yields an empty path and leaves the others usable.
 */
#include "bench/sample_pictures.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <map>
#include <vector>

#include "bench/gif_writer.h"

namespace tessel::bench {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Smooth gradients with fine texture, so JPEG has detail to encode; colours on a 3-3-2 grid, so
// the same picture fits a 256-colour GIF exactly.
std::uint8_t colourIndexAt(int x, int y) {
    // Red and green run from 0 to 7 across and down the picture, and blue from 0 to 3 in blocks of
    // 2x2 pixels. At x 100, y 50 they are 2, 2 and 3, packed as 64 + 8 + 3 = 75.
    const int red = x * 8 / kWidth;
    const int green = y * 8 / kHeight;
    const int blue = ((x ^ y) >> 1) & 3;
    return static_cast<std::uint8_t>(red << 5 | green << 2 | blue);
}

GifPalette palette332() {
    GifPalette palette{};
    // Undoes the packing of colourIndexAt and stretches each field to the full 0 to 255 range:
    // index 75 becomes 72, 72, 255.
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<std::uint8_t>((i >> 5) * 255 / 7),
                      static_cast<std::uint8_t>(((i >> 2) & 7) * 255 / 7),
                      static_cast<std::uint8_t>((i & 3) * 255 / 3)};
    return palette;
}

QImage samplePicture() {
    const GifPalette palette = palette332();
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        // The cast relies on Format_RGB32 holding one 32-bit word per pixel.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const auto& c = palette[colourIndexAt(x, y)];
            line[x] = qRgb(c[0], c[1], c[2]);
        }
    }
    return picture;
}

bool writeGif(const QImage& picture, const QString& path) {
    QImageWriter writer(path, "GIF");
    // When Qt cannot write GIF, the indices are computed again from the formula instead of being
    // matched from the picture's colours, so both routes describe the same pixels.
    if (writer.canWrite()) return writer.write(picture);
    std::vector<std::uint8_t> indices;
    indices.reserve(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) indices.push_back(colourIndexAt(x, y));
    const std::vector<std::uint8_t> bytes = gifFileBytes(kWidth, kHeight, indices, palette332());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

bool readsBackAtSize(const QString& path) {
    // A failed read gives a null image of size 0x0, so the size test catches that as well. Pixels
    // are not compared, since JPEG changes them.
    const QImage image = QImageReader(path).read();
    return image.width() == kWidth && image.height() == kHeight;
}

std::map<QString, QString> writeSamplePictures(const QTemporaryDir& folder) {
    std::map<QString, QString> paths;
    if (!folder.isValid()) return paths;
    const QImage picture = samplePicture();
    const QString bmp = folder.filePath(QStringLiteral("sample.bmp"));
    const QString gif = folder.filePath(QStringLiteral("sample.gif"));
    const QString jpeg = folder.filePath(QStringLiteral("sample.jpg"));
    if (picture.save(bmp, "BMP") && readsBackAtSize(bmp)) paths[QStringLiteral("BMP")] = bmp;
    if (writeGif(picture, gif) && readsBackAtSize(gif)) paths[QStringLiteral("GIF")] = gif;
    if (picture.save(jpeg, "JPEG", 90) && readsBackAtSize(jpeg))
        paths[QStringLiteral("JPEG")] = jpeg;
    return paths;
}

}  // namespace

QString samplePicturePath(const QString& format) {
    // Must be declared before the paths, whose initialiser writes into it. Being static, it keeps
    // the files until the program ends.
    static const QTemporaryDir folder;
    static const std::map<QString, QString> paths = writeSamplePictures(folder);
    const auto found = paths.find(format);
    return found == paths.end() ? QString() : found->second;
}

}  // namespace tessel::bench
