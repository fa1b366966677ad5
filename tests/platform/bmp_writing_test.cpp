// BMP files are written by the program's own writer; they must be the bytes Qt's writer gives
// for the same picture, which every earlier BMP of the program was.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <random>

#include "platform/pictures.h"

namespace tessel::platform {
namespace {

// Gives the reference bytes. The picture is first converted to RGB32, so alpha and other source
// formats do not lead Qt to another kind of BMP.
QByteArray qtBmpOf(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    EXPECT_TRUE(writer.write(picture.convertToFormat(QImage::Format_RGB32)));
    return bytes;
}

QImage randomPicture(int width, int height, QImage::Format format, unsigned seed) {
    QImage picture(width, height, format);
    // The standard fixes the sequence of mt19937 for a seed, so a failing picture is the same on
    // every run.
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, static_cast<QRgb>(random()));
    return picture;
}

// Rows of 24-bit pixels are padded to a multiple of 4 bytes, which makes the padding equal to
// width mod 4: width 5 gives 15 bytes and 1 of padding, width 6 gives 18 and 2. The small widths
// cover each remainder except 0, which the canvases cover.
TEST(BmpWriting, GivesTheBytesOfQtsWriter) {
    QImage denser = randomPicture(7, 5, QImage::Format_RGB32, 6);
    // The two resolutions differ so that swapping the header's horizontal and vertical fields
    // shows.
    denser.setDotsPerMeterX(3780);
    denser.setDotsPerMeterY(1000);
    QImage scaled = randomPicture(640, 200, QImage::Format_RGB32, 7)
                        .scaled(323, 211, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    struct Case {
        const char* name;
        QImage picture;
    } const cases[] = {
        {"mode 1 canvas", randomPicture(320, 200, QImage::Format_RGB32, 1)},
        {"mode 0 canvas", randomPicture(160, 200, QImage::Format_RGB32, 2)},
        {"mode 2 canvas", randomPicture(640, 200, QImage::Format_RGB32, 3)},
        {"width 1", randomPicture(1, 1, QImage::Format_RGB32, 4)},
        {"width 2", randomPicture(2, 3, QImage::Format_RGB32, 5)},
        {"width 3", randomPicture(3, 4, QImage::Format_RGB32, 5)},
        {"width 5", randomPicture(5, 2, QImage::Format_RGB32, 5)},
        {"width 6", randomPicture(6, 2, QImage::Format_RGB32, 5)},
        {"other resolution", denser},
        {"a picture with alpha", randomPicture(9, 4, QImage::Format_ARGB32, 8)},
        {"another format", randomPicture(5, 5, QImage::Format_RGB888, 9)},
        {"a scaled view", scaled},
        {"a picture cut from a larger one",
         randomPicture(100, 80, QImage::Format_RGB32, 10).copy(13, 7, 41, 30)},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is reused, so each write must also shorten a longer file: the 640 x 200 picture
        // takes 384054 bytes, and the 1 x 1 picture after it only 58.
        const QString path = dir.filePath(QStringLiteral("out.bmp"));
        // An empty string means success; otherwise the comparison prints the problem returned.
        ASSERT_EQ(writePicture(c.picture, path, "BMP"), QString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), qtBmpOf(c.picture));
    }
}

}  // namespace
}  // namespace tessel::platform
