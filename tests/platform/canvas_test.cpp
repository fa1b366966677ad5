// The canvases at the Qt edge: a picture placed on the mode-1 canvas, and the codec's colour
// canvases read from every image format and painted back exactly.
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <QColor>
#include <cstdint>

namespace tessel::platform {
namespace {

std::uint32_t wordAt(const QImage& image, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x];
}

TEST(PlacePicture, CopiesTheTopLeftCornerOnTheBackColour) {
    QImage picture(400, 3, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0)});
    picture.fill(0);
    picture.setPixel(319, 2, 1);
    picture.setPixel(320, 2, 1);
    QImage canvas = newCanvasOfMode(1);
    placePicture(canvas, picture);
    EXPECT_EQ(wordAt(canvas, 0, 0), 0xFF0A141Eu);
    EXPECT_EQ(wordAt(canvas, 319, 2), 0xFFC86400u);
    EXPECT_EQ(wordAt(canvas, 0, 3), codec::toQtPixel(codec::kCanvasBackColour));
    EXPECT_EQ(wordAt(canvas, 319, 199), codec::toQtPixel(codec::kCanvasBackColour));
}

// Words of an RGB32 picture whose alpha byte is not 0xFF (as a GIF reader leaves around a small
// frame) become the opaque word of the same colour, the word that pen colours are compared with.
TEST(PlacePicture, MakesEveryWordOpaque) {
    QImage picture(2, 1, QImage::Format_RGB32);
    reinterpret_cast<std::uint32_t*>(picture.scanLine(0))[0] = 0x00000000u;
    reinterpret_cast<std::uint32_t*>(picture.scanLine(0))[1] = 0x7F123456u;
    QImage canvas = newCanvasOfMode(1);
    placePicture(canvas, picture);
    EXPECT_EQ(wordAt(canvas, 0, 0), codec::toQtPixel(codec::makeRgb(0, 0, 0)));
    EXPECT_EQ(wordAt(canvas, 1, 0), 0xFF123456u);
}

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

TEST(RgbCanvas, WidenedEveryPixelIsRepeatedAcrossInItsOwnLine) {
    const QImage picture = rampPicture(7, 3, QImage::Format_RGB32);
    const codec::Canvas canvas = rgbCanvasOf(picture);
    for (const int times : {1, 2, 3}) {
        SCOPED_TRACE(times);
        const QImage widened = imageOf(canvas, times);
        ASSERT_EQ(widened.size(), QSize(7 * times, 3));
        EXPECT_EQ(widened.format(), QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7 * times; ++x)
                EXPECT_EQ(widened.pixel(x, y), picture.pixel(x / times, y)) << x << "," << y;
    }
}

TEST(RgbCanvas, NullPictureGivesAnEmptyCanvas) {
    const codec::Canvas canvas = rgbCanvasOf(QImage());
    EXPECT_EQ(canvas.width, 0);
    EXPECT_TRUE(canvas.pixels.empty());
    EXPECT_TRUE(imageOf(canvas).isNull());
}

}  // namespace
}  // namespace tessel::platform
