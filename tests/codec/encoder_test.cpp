/*
 * Pins down how mode 1 screens are encoded, from the bits of one pixel up to whole screens. The
 * first tests fix the bit layout with mode1PenBits and mode1Pen, and the later ones run
 * encodeMode1 on painted canvases and compare its bytes. They cover screen addressing, equal pens,
 * colours that match no pen, the round trip through decodeScreen, and spans that are larger or
 * smaller than 320 x 200. The start-up pens serve as the palette wherever a test does not need its
 * own.
 */
#include "codec/encoder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "codec/decoders.h"
#include "codec/palette.h"
#include "tests/support/random_bytes.h"

namespace tessel::codec {
namespace {

using Pens = std::array<std::uint32_t, 4>;

// The working pens at start-up: the inks of pens 0 to 3 by default.
const Pens kStartUpPens{makeRgb(0, 0, 127), makeRgb(255, 255, 0), makeRgb(0, 255, 255),
                        makeRgb(255, 0, 0)};

Canvas mode1Canvas(std::uint32_t fill) { return Canvas(320, kScreenLines, fill); }
void paint(Canvas& canvas, int x, int y, std::uint32_t colour) {
    // Pixels lie row by row with no padding, so the canvas width is also the stride.
    canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x] = colour;
}

TEST(Encoder, PenBitsOfEachPixelPosition) {
    // The low bit of the pen goes to bit 7 - k and the high bit to bit 3 - k. Pen 2 at pixel 1 is
    // therefore 0x04, and pen 3 is the OR of the rows for pens 1 and 2.
    constexpr std::uint8_t kTable[4][4] = {
        {0x00, 0x00, 0x00, 0x00},
        {0x80, 0x40, 0x20, 0x10},
        {0x08, 0x04, 0x02, 0x01},
        {0x88, 0x44, 0x22, 0x11},
    };
    for (int pen = 0; pen < 4; ++pen)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(mode1PenBits(pen, k), kTable[pen][k]) << "pen " << pen << " pixel " << k;
}

// All 256 ways of giving four pixels a pen pack into 256 different bytes that decode back.
TEST(Encoder, PackingIsTheInverseOfMode1Decoding) {
    std::vector<int> seen(256);
    for (int combo = 0; combo < 256; ++combo) {
        std::uint8_t byte = 0;
        // Pixel k takes bits 2k and 2k + 1 of combo. Combo 27 gives pens 3, 2, 1, 0 from left to
        // right, which pack as 0x88 | 0x04 | 0x20 = 0xAC.
        for (int k = 0; k < 4; ++k) byte |= mode1PenBits((combo >> (2 * k)) & 3, k);
        ++seen[byte];
        for (int k = 0; k < 4; ++k) EXPECT_EQ(mode1Pen(byte, k), (combo >> (2 * k)) & 3);
    }
    for (int b = 0; b < 256; ++b) EXPECT_EQ(seen[b], 1) << b;
}

TEST(Encoder, ACanvasAllInPen0GivesZeros) {
    const Canvas canvas = mode1Canvas(kStartUpPens[0]);
    EXPECT_EQ(encodeMode1(std::as_const(canvas).span(), kStartUpPens), ScreenBytes{});
}

// One painted byte on a pen-0 canvas: every other index stays 0.
TEST(Encoder, PixelsPackIntoTheirIndex) {
    // A byte's index is 2048 * (y % 8) + 80 * (y / 8) + x / 4. For (319, 199) that is 14336 + 1920
    // + 79 = 16335. Pixels 316 and 318 are the first and third of their byte, so pen 1 gives 0x80
    // | 0x20 = 0xA0.
    struct Case {
        std::vector<std::pair<int, int>> pixels;  // (x, y)
        int pen;
        int index;
        std::uint8_t byte;
    } const cases[] = {
        {{{0, 0}}, 3, 0, 0x88},
        {{{3, 9}}, 2, 2128, 0x01},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 1, 0, 0xF0},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 2, 0, 0x0F},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 3, 0, 0xFF},
        {{{319, 199}}, 3, 16335, 0x11},
        {{{5, 1}}, 1, 2049, 0x40},
        {{{316, 192}, {318, 192}}, 1, 1999, 0xA0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " byte " << int{c.byte});
        Canvas canvas = mode1Canvas(kStartUpPens[0]);
        for (auto [x, y] : c.pixels) paint(canvas, x, y, kStartUpPens[c.pen]);
        ScreenBytes expected{};
        expected[c.index] = c.byte;
        EXPECT_EQ(encodeMode1(std::as_const(canvas).span(), kStartUpPens), expected);
    }
}

TEST(Encoder, EqualPensGiveTheLowerPen) {
    const std::uint32_t a = 0x111111, b = 0x222222, c = 0x333333;
    struct Case {
        Pens pens;
        std::uint32_t pixel;
        int pen;
    } const cases[] = {
        {{a, b, b, c}, b, 1}, {{a, b, c, c}, c, 2}, {{a, a, b, c}, a, 0},
        {{a, b, c, b}, b, 1}, {{a, a, a, a}, a, 0}, {{a, b, c, a}, a, 0},
    };
    for (const Case& t : cases) {
        const Canvas canvas = mode1Canvas(t.pixel);
        // The canvas has one colour, so every shown byte holds the same pen four times, such as
        // 0xF0 for pen 1. The first and last shown bytes stand for the rest.
        const std::uint8_t all =
            static_cast<std::uint8_t>(mode1PenBits(t.pen, 0) | mode1PenBits(t.pen, 1) |
                                      mode1PenBits(t.pen, 2) | mode1PenBits(t.pen, 3));
        const ScreenBytes screen = encodeMode1(std::as_const(canvas).span(), t.pens);
        EXPECT_EQ(screen[0], all) << "pen " << t.pen;
        EXPECT_EQ(screen[16335], all) << "pen " << t.pen;
    }
}

// There is no nearest colour: anything but an exact match, including a back colour around a
// small picture, is pen 0; unless a pen has that colour itself.
TEST(Encoder, AColourThatMatchesNoPenIsPen0) {
    const std::uint32_t white = makeRgb(255, 255, 255);
    // Two of these are a single level away from a pen: red 254 beside 255, and blue 128 beside
    // 127.
    for (std::uint32_t offPalette : {white, makeRgb(254, 0, 0), makeRgb(0, 0, 128), 0xFF0000FFu}) {
        Canvas canvas = mode1Canvas(offPalette);
        // One exact match among unmatched neighbours: (4, 0) is the first pixel of byte 1, so pen
        // 3 gives 0x88 and the other three pixels add nothing.
        paint(canvas, 4, 0, kStartUpPens[3]);
        ScreenBytes expected{};
        expected[1] = 0x88;
        EXPECT_EQ(encodeMode1(std::as_const(canvas).span(), kStartUpPens), expected)
            << std::hex << offPalette;
    }
    const Pens whiteIsPen2{kStartUpPens[0], kStartUpPens[1], white, kStartUpPens[3]};
    const Canvas allWhite = mode1Canvas(white);
    EXPECT_EQ(encodeMode1(allWhite.span(), whiteIsPen2)[100], 0x0F);
}

// Decoding a screen and encoding the canvas again gives back every pixel byte, when the four
// pen colours differ; the gap bytes and the last index come back as 0.
TEST(Encoder, DecodeThenEncodeGivesBackEveryShownByte) {
    PenPixels decodePens{};
    // Mode 1 has four pens. The others get a colour that no encoder pen has, so a pixel decoded
    // through one of them could not come back as its own pen.
    decodePens.fill(0xBAD);
    for (int p = 0; p < 4; ++p) decodePens[p] = kStartUpPens[p];
    for (unsigned seed : {1u, 2u, 3u, 42u}) {
        const ScreenBytes screen = test::randomScreen(seed);
        Canvas canvas = mode1Canvas(0);
        ASSERT_TRUE(decodeScreen(1, screen, decodePens, canvas.span()));
        const ScreenBytes again = encodeMode1(std::as_const(canvas).span(), kStartUpPens);
        for (int i = 0; i < kScreenByteCount; ++i)
            ASSERT_EQ(again[i], isShownIndex(i) ? screen[i] : 0)
                << "seed " << seed << " index " << i;
    }
}

// Only the top-left 320 x 200 pixels of a larger canvas are read, through its stride.
TEST(Encoder, ALargerCanvasIsReadAtItsTopLeft) {
    const ScreenBytes screen = test::randomScreen(5);
    PenPixels decodePens{};
    for (int p = 0; p < 4; ++p) decodePens[p] = kStartUpPens[p];
    // The surround is pen 3's colour, so pixels read from outside the top-left area would set bits
    // instead of passing as pen 0.
    Canvas big(333, 210, kStartUpPens[3]);
    ASSERT_TRUE(decodeScreen(1, screen, decodePens, big.span()));
    const ConstPixelSpan span{big.pixels.data(), 333, 210, 333};
    EXPECT_EQ(encodeMode1(span, kStartUpPens), withGapBytesOf(screen, ScreenBytes{}));
}

TEST(Encoder, ACanvasTooSmallGivesZeros) {
    struct Case {
        int width, height;
        std::ptrdiff_t stride;
    } const cases[] = {{319, 200, 319}, {320, 199, 320}, {320, 200, 319}, {320, 200, 0}};
    // Each case misses one requirement: width, height, or a stride of at least 320. The pixels are
    // all pen 3, so even a partial encoding would leave non-zero bytes.
    for (const Case& c : cases) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * c.height,
                                          kStartUpPens[3]);
        const ConstPixelSpan span{pixels.data(), c.width, c.height, c.stride};
        EXPECT_EQ(encodeMode1(span, kStartUpPens), ScreenBytes{})
            << c.width << "x" << c.height << " stride " << c.stride;
    }
    // The dimensions are sufficient here, so the null pointer alone has to give zeros.
    EXPECT_EQ(encodeMode1(ConstPixelSpan{nullptr, 320, 200, 320}, kStartUpPens), ScreenBytes{});
}

}  // namespace
}  // namespace tessel::codec
