// The codec's colour canvases at the Qt edge: every image format read into codec::Rgb words and
// painted back exactly.
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <QColor>

namespace tessel::platform {
namespace {

// Every pixel a different colour, so a swapped channel or a shifted line shows.
QImage rampPicture(int width, int height, QImage::Format format) {
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 7 + 1, y * 13 + 2, (x * y) & 0xFF));
    return picture.convertToFormat(format);
}

TEST(RgbCanvas, EveryFormatGivesRedInTheLowByteLineByLine) {
    for (const auto format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888,
                              QImage::Format_RGBA8888, QImage::Format_RGB16}) {
        SCOPED_TRACE(format);
        // 33 wide: a line of RGB888 ends between words, so the stride is not width x 3.
        const QImage picture = rampPicture(33, 5, format);
        const codec::Canvas canvas = rgbCanvasOf(picture);
        ASSERT_EQ(canvas.width, 33);
        ASSERT_EQ(canvas.height, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 33; ++x) {
                const QColor want = picture.pixelColor(x, y);
                ASSERT_EQ(canvas.at(x, y), codec::makeRgb(want.red(), want.green(), want.blue()))
                    << x << "," << y;
            }
    }
}

TEST(RgbCanvas, TransparentPixelsLieOnBlack) {
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(200, 100, 50, 0));
    picture.setPixel(1, 0, qRgba(200, 100, 50, 255));
    picture.setPixel(2, 0, qRgba(200, 100, 50, 128));
    const codec::Canvas canvas = rgbCanvasOf(picture);
    EXPECT_EQ(canvas.at(0, 0), codec::makeRgb(0, 0, 0));
    EXPECT_EQ(canvas.at(1, 0), codec::makeRgb(200, 100, 50));
    EXPECT_EQ(canvas.at(2, 0), codec::makeRgb(100, 50, 25));
}

TEST(RgbCanvas, PaintedBackItIsThePictureAgain) {
    const QImage picture = rampPicture(320, 200, QImage::Format_RGB32);
    const QImage painted = imageOf(rgbCanvasOf(picture));
    EXPECT_EQ(painted.format(), QImage::Format_RGB32);
    EXPECT_EQ(painted, picture);
}

TEST(RgbCanvas, NullPictureGivesAnEmptyCanvas) {
    const codec::Canvas canvas = rgbCanvasOf(QImage());
    EXPECT_EQ(canvas.width, 0);
    EXPECT_TRUE(canvas.pixels.empty());
    EXPECT_TRUE(imageOf(canvas).isNull());
}

}  // namespace
}  // namespace tessel::platform
