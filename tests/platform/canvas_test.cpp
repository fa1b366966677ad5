#include "platform/canvas.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(wordAt(canvas, 0, 3), toQtPixel(kCanvasBackColour));
    EXPECT_EQ(wordAt(canvas, 319, 199), toQtPixel(kCanvasBackColour));
}

// Words of an RGB32 picture whose alpha byte is not 0xFF (as a GIF reader leaves around a small
// frame) become the opaque word of the same colour, the word that pen colours are compared with.
TEST(PlacePicture, MakesEveryWordOpaque) {
    QImage picture(2, 1, QImage::Format_RGB32);
    reinterpret_cast<std::uint32_t*>(picture.scanLine(0))[0] = 0x00000000u;
    reinterpret_cast<std::uint32_t*>(picture.scanLine(0))[1] = 0x7F123456u;
    QImage canvas = newCanvasOfMode(1);
    placePicture(canvas, picture);
    EXPECT_EQ(wordAt(canvas, 0, 0), toQtPixel(codec::makeRgb(0, 0, 0)));
    EXPECT_EQ(wordAt(canvas, 1, 0), 0xFF123456u);
}

}  // namespace
}  // namespace tessel::platform
