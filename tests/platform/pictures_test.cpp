// PNG pictures load like the other PC pictures, under the same guards against huge ones: the
// allocation limit, and before it the check of what a file's headers claim against its size.
#include "platform/pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <string>

#include "codec/picture_claims.h"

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

QByteArray encoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image;
}

TEST_F(Pictures, PicturesAsWritersMakeThemPassTheCheckAndLoad) {
    const QImage small = gradient(37, 23);
    // One colour over many pixels: the most a writer compresses, still within every bound.
    QImage plain(2000, 2000, QImage::Format_RGB32);
    plain.fill(qRgb(10, 20, 30));
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"rgb.png", encoded(small, "png")},
        {"alpha.png", encoded(small.convertToFormat(QImage::Format_ARGB32), "png")},
        {"indexed.png", encoded(small.convertToFormat(QImage::Format_Indexed8), "png")},
        {"grey.png", encoded(small.convertToFormat(QImage::Format_Grayscale8), "png")},
        {"mono.png", encoded(small.convertToFormat(QImage::Format_Mono), "png")},
        {"deep.png", encoded(small.convertToFormat(QImage::Format_RGBA64), "png")},
        {"plain.png", encoded(plain, "png")},
        {"rgb.jpg", encoded(small, "jpg")},
        {"grey.jpg", encoded(small.convertToFormat(QImage::Format_Grayscale8), "jpg")},
        {"progressive.jpg", encoded(small, "jpg", true)},
        {"plain.jpg", encoded(plain, "jpg")},
        {"rgb.bmp", encoded(small, "bmp")},
        {"indexed.bmp", encoded(small.convertToFormat(QImage::Format_Indexed8), "bmp")},
        {"mono.bmp", encoded(small.convertToFormat(QImage::Format_Mono), "bmp")},
        {"alpha.bmp", encoded(small.convertToFormat(QImage::Format_ARGB32), "bmp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedPicture fromFile = loadPicture(write(QString::fromLatin1(c.name), c.bytes));
        EXPECT_FALSE(fromFile.image.isNull()) << fromFile.problem.toStdString();
        const LoadedPicture fromBytes = loadPictureFromBytes(c.bytes);
        EXPECT_FALSE(fromBytes.image.isNull()) << fromBytes.problem.toStdString();
        EXPECT_EQ(fromFile.image, fromBytes.image);
    }
}

TEST_F(Pictures, HeadersClaimingMoreThanTheFileHoldsAreRefusedBeforeDecoding) {
    // The 121-byte PNG a fuzzer found: libpng allocated 1.4 GB for its second chunk.
    QByteArray bomb = pngClaimingSize(3, 3).left(33);
    bomb += QByteArray::fromHex("5628F0BF") + "zTXt" + QByteArray(121 - 33 - 8, 'A');
    ASSERT_EQ(bomb.size(), 121);
    // A BMP cut short: Qt would leave its missing rows as they were in memory.
    const QByteArray bmp = encoded(gradient(64, 64), "bmp");
    const QByteArray cutBmp = bmp.left(bmp.size() / 2);
    // A GIF of 35 bytes whose screen claims 8000 x 8000 pixels, which Qt would fill (256 MB).
    QByteArray gif = QByteArray::fromHex(
        "474946383961401F401F8000000000"
        "00FFFFFF"
        "2C00000000401F401F0002024C01003B");
    struct Case {
        const char* name;
        QByteArray bytes;
        codec::PictureOverclaim claim;
    };
    const Case cases[] = {
        {"bomb.png", bomb, codec::PictureOverclaim::ChunkPastEnd},
        {"cut.bmp", cutBmp, codec::PictureOverclaim::PixelsPastData},
        {"huge.gif", gif, codec::PictureOverclaim::PixelsPastData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString reason = QString::fromLatin1(codec::describe(c.claim));
        const LoadedPicture fromFile = loadPicture(write(QString::fromLatin1(c.name), c.bytes));
        EXPECT_TRUE(fromFile.image.isNull());
        EXPECT_EQ(fromFile.problem, reason);
        const LoadedPicture fromBytes = loadPictureFromBytes(c.bytes);
        EXPECT_TRUE(fromBytes.image.isNull());
        EXPECT_EQ(fromBytes.problem, reason);
    }
}

}  // namespace
}  // namespace tessel::platform
