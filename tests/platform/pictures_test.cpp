// PNG pictures load like the other PC pictures, under the same guard against huge ones.
#include "platform/pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <array>
#include <cstdint>

namespace tessel::platform {
namespace {

std::uint32_t crc32Of(const char* bytes, qsizetype size) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A real PNG of a small picture whose header then claims another size, its checksum made right,
// so only the size can make a reader refuse it.
QByteArray pngClaimingSize(std::uint32_t width, std::uint32_t height) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    // Signature (8 bytes), then the IHDR chunk: length (4), type (4), width, height, 5 more bytes,
    // and the CRC of type and data.
    constexpr int kType = 12, kWidth = 16, kHeight = 20, kCrc = 29;
    qToBigEndian(width, png.data() + kWidth);
    qToBigEndian(height, png.data() + kHeight);
    qToBigEndian(crc32Of(png.constData() + kType, kCrc - kType), png.data() + kCrc);
    return png;
}

class Pictures : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(Pictures, PngLoadsWithItsExactPixels) {
    QImage picture(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) picture.setPixel(x, y, qRgb(x * 50, y * 100, 7));
    const QString path = dir_.filePath(QStringLiteral("pic.PNG"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    const LoadedPicture loaded = loadPicture(path);
    ASSERT_FALSE(loaded.image.isNull()) << loaded.problem.toStdString();
    EXPECT_EQ(loaded.image.convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(Pictures, PngBeyondTheAllocationLimitIsRefusedBeforeDecoding) {
    // The header checks out: the same bytes at a small claimed size read as a picture.
    const LoadedPicture small =
        loadPicture(write(QStringLiteral("small.png"), pngClaimingSize(8, 8)));
    EXPECT_FALSE(small.image.isNull()) << small.problem.toStdString();

    // 20000 x 20000 pixels of 4 bytes is 1600 MB, far above the limit.
    const LoadedPicture huge =
        loadPicture(write(QStringLiteral("huge.png"), pngClaimingSize(20000, 20000)));
    EXPECT_TRUE(huge.image.isNull());
    EXPECT_FALSE(huge.problem.isEmpty());
}

}  // namespace
}  // namespace tessel::platform
