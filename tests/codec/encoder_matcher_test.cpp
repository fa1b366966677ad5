/*
 * Checks encodeMode1 against a plain reference encoder that compares each pixel with each pen.
 * Canvases of mixed pen words and unmatched words go through both, for pen sets with different
 * patterns of equal pens. The remaining tests pin exact bytes, reading through a wider stride, and
 * the round trip through decodeScreen.
 */
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "codec/decoders.h"
#include "codec/encoder.h"
#include "tests/support/random_bytes.h"

namespace tessel::codec {
namespace {

using Pens = std::array<std::uint32_t, 4>;

constexpr std::uint32_t kA = 0xFF000080, kB = 0xFFFFFF00, kC = 0xFF00FFFF, kD = 0xFFFF0000;
constexpr std::uint32_t kOther = 0xFF123456;  // equal to no pen

// The rule spelled out pixel by pixel: the first pen equal to the pixel, pen 0 when none is.
ScreenBytes encodeByTheRule(const Canvas& canvas, const Pens& pens) {
    ScreenBytes screen{};
    for (int y = 0; y < kScreenLines; ++y)
        for (int x = 0; x < 320; ++x) {
            int pen = 0;
            // Counting down lets a lower equal pen overwrite a higher one. With pens {kA, kB, kB,
            // kD} a kB pixel sets pen 2, then pen 1, and stays at 1.
            for (int p = 3; p >= 0; --p)
                if (canvas.at(x, y) == pens[p]) pen = p;
            // Four pixels share a byte and each sets only its own bits, so they are ORed into a
            // screen that starts as zeros.
            screen[screenIndex(y, x / 4)] |= mode1PenBits(pen, x % 4);
        }
    return screen;
}

// Every pixel one of the pens' words or a word equal to none, in a fixed pseudo-random order.
Canvas mixedCanvas(const Pens& pens, int width = 320) {
    std::minstd_rand random(7);
    // The word 0 matches no pen in the colour cases, but is pen 0 itself in ZeroWords.
    const std::uint32_t words[] = {pens[0], pens[1], pens[2], pens[3], kOther, 0};
    Canvas canvas(width, kScreenLines);
    for (auto& pixel : canvas.pixels) pixel = words[random() % 6];
    return canvas;
}

struct PenCase {
    const char* name;
    Pens pens;
};

class EncodeMode1Pens : public testing::TestWithParam<PenCase> {};

TEST_P(EncodeMode1Pens, GivesTheFirstEqualPenAndPen0ForNone) {
    const Pens& pens = GetParam().pens;
    const Canvas canvas = mixedCanvas(pens);
    EXPECT_EQ(encodeMode1(std::as_const(canvas).span(), pens), encodeByTheRule(canvas, pens));
}

// ZeroWords holds pens that differ from 0 only in the top bit or only in the lowest bit, so the
// comparison has to cover the whole 32-bit word, top byte included.
INSTANTIATE_TEST_SUITE_P(
    AllKindsOfEqualPens, EncodeMode1Pens,
    testing::Values(PenCase{"Distinct", {kA, kB, kC, kD}}, PenCase{"Pen1IsPen0", {kA, kA, kC, kD}},
                    PenCase{"Pen2IsPen1", {kA, kB, kB, kD}},
                    PenCase{"Pen3IsPen0", {kA, kB, kC, kA}},
                    PenCase{"Pen3IsPen2", {kA, kB, kC, kC}},
                    PenCase{"Pen3IsPen1", {kA, kB, kC, kB}}, PenCase{"TwoPairs", {kA, kB, kA, kB}},
                    PenCase{"AllEqual", {kD, kD, kD, kD}},
                    PenCase{"ZeroWords", {0, 0xFFFFFFFF, 0x80000000, 1}}),
    [](const testing::TestParamInfo<PenCase>& info) { return std::string(info.param.name); });

TEST(EncodeMode1, PlacesPenBitsAsTheScreenLayoutDoes) {
    const Pens pens{kA, kB, kC, kD};
    Canvas canvas(320, kScreenLines, kA);
    EXPECT_EQ(encodeMode1(std::as_const(canvas).span(), pens), ScreenBytes{});

    canvas.pixels[0] = kD;                                  // pen 3 at (0, 0)
    canvas.pixels[9 * 320 + 3] = kC;                        // pen 2 at (3, 9)
    for (int x = 4; x < 8; ++x) canvas.pixels[x] = kB;      // four of pen 1
    for (int x = 8; x < 12; ++x) canvas.pixels[x] = kC;     // four of pen 2
    for (int x = 316; x < 320; ++x) canvas.pixels[x] = kD;  // four of pen 3, end of line 0
    const ScreenBytes screen = encodeMode1(std::as_const(canvas).span(), pens);
    EXPECT_EQ(screen[0], 0x88);
    EXPECT_EQ(screen[2128], 0x01);
    EXPECT_EQ(screen[1], 0xF0);
    EXPECT_EQ(screen[2], 0x0F);
    EXPECT_EQ(screen[79], 0xFF);
}

TEST(EncodeMode1, ReadsOnlyTheFirst320PixelsOfAWiderCanvas) {
    const Pens pens{kA, kB, kC, kD};
    const Canvas wide = mixedCanvas(pens, 640);
    Canvas narrow(320, kScreenLines);
    // The reference gets a copy of the left half, so the results agree only if the encoder steps
    // 640 words per line and ignores columns 320 to 639.
    for (int y = 0; y < kScreenLines; ++y)
        for (int x = 0; x < 320; ++x) narrow.pixels[y * 320 + x] = wide.at(x, y);
    EXPECT_EQ(encodeMode1(std::as_const(wide).span(), pens), encodeByTheRule(narrow, pens));
}

TEST(EncodeMode1, GivesBackTheShownBytesOfADecodedScreen) {
    const ScreenBytes screen = test::randomScreen(11);
    const Pens pens{kA, kB, kC, kD};
    Canvas canvas(320, kScreenLines);
    ASSERT_TRUE(decodeScreen(1, screen, PenPixels{kA, kB, kC, kD}, canvas.span()));
    // The random screen also has values in bytes that show no pixel. The canvas cannot carry
    // those, so the expected screen has zeros there.
    EXPECT_EQ(encodeMode1(std::as_const(canvas).span(), pens),
              withGapBytesOf(screen, ScreenBytes{}));
}

}  // namespace
}  // namespace tessel::codec
