// The encoders of all three modes against the decoders: every byte value at every place of the
// screen comes back, and pixels that match no pen, or several, take the pen the rule gives.
#include <gtest/gtest.h>

#include <utility>

#include "codec/decoders.h"
#include "codec/encoder.h"

namespace tessel::codec {
namespace {

// 16 different words, none of them 0, so a gap in the canvas could not pass for a pen.
PenPixels distinctPens() {
    PenPixels pens{};
    for (int p = 0; p < 16; ++p) pens[p] = 0x10101u * (p + 1) + 0x3000000u;
    return pens;
}

Canvas decoded(int mode, const ScreenBytes& screen, const PenPixels& pens) {
    Canvas canvas(canvasWidthOfMode(mode), kScreenLines);
    EXPECT_TRUE(decodeScreen(mode, screen, pens, canvas.span()));
    return canvas;
}

TEST(ScreenEncoders, EveryByteValueAtEveryPlaceComesBackInEveryMode) {
    // Screen s holds (index + s) at every shown index, so over the 256 screens every shown byte
    // takes every value; the gap bytes come back 0.
    const PenPixels pens = distinctPens();
    for (int mode = 0; mode <= 2; ++mode)
        for (int s = 0; s < 256; ++s) {
            ScreenBytes screen{};
            for (int i = 0; i < kScreenByteCount; ++i)
                if (isShownIndex(i)) screen[i] = static_cast<std::uint8_t>(i + s);
            const Canvas canvas = decoded(mode, screen, pens);
            ASSERT_EQ(encodeScreen(mode, std::as_const(canvas).span(), pens), screen)
                << "mode " << mode << " shift " << s;
        }
}

TEST(ScreenEncoders, PenBitsAreThoseTheDecoderReads) {
    for (int pen = 0; pen < 16; ++pen)
        for (int k = 0; k < 2; ++k)
            for (int other = 0; other < 16; ++other) {
                const std::uint8_t byte = mode0PenBits(pen, k) | mode0PenBits(other, 1 - k);
                EXPECT_EQ(mode0Pen(byte, k), pen);
                EXPECT_EQ(mode0Pen(byte, 1 - k), other);
            }
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(mode2PenBits(1, k), 0x80 >> k);
        EXPECT_EQ(mode2PenBits(0, k), 0);
    }
}

TEST(ScreenEncoders, FirstMatchingPenWinsAndNoMatchIsPenZero) {
    struct Case {
        int mode;
        int equalTo;  // the pen whose word the last pen repeats
    } const cases[] = {{0, 3}, {1, 1}, {2, 0}};
    for (const Case& c : cases) {
        PenPixels pens = distinctPens();
        const int last = c.mode == 0 ? 15 : c.mode == 1 ? 3 : 1;
        pens[last] = pens[c.equalTo];
        Canvas canvas(canvasWidthOfMode(c.mode), kScreenLines, pens[last]);
        canvas.pixels[0] = 0xABCDEF;  // no pen's word
        const ScreenBytes screen = encodeScreen(c.mode, std::as_const(canvas).span(), pens);
        PenPixels drawn = pens;
        drawn[last] = 0x777777;  // a word the canvas does not hold, to see which pen was chosen
        const Canvas back = decoded(c.mode, screen, drawn);
        EXPECT_EQ(back.pixels[0], pens[0]) << "mode " << c.mode;
        EXPECT_EQ(back.pixels[1], pens[c.equalTo]) << "mode " << c.mode;
        EXPECT_EQ(back.at(canvas.width - 1, kScreenLines - 1), pens[c.equalTo]);
    }
}

TEST(ScreenEncoders, CanvasTooSmallOrUnknownModeGivesZeros) {
    const PenPixels pens = distinctPens();
    for (int mode = 0; mode <= 2; ++mode) {
        const Canvas narrow(canvasWidthOfMode(mode) - 1, kScreenLines, pens[1]);
        const Canvas short_(canvasWidthOfMode(mode), kScreenLines - 1, pens[1]);
        EXPECT_EQ(encodeScreen(mode, narrow.span(), pens), ScreenBytes{}) << mode;
        EXPECT_EQ(encodeScreen(mode, short_.span(), pens), ScreenBytes{}) << mode;
        // A wider canvas is read in its top-left part only.
        Canvas wide(canvasWidthOfMode(mode) + 3, kScreenLines, pens[1]);
        for (int y = 0; y < kScreenLines; ++y)
            for (int x = canvasWidthOfMode(mode); x < wide.width; ++x)
                wide.pixels[static_cast<std::size_t>(y) * wide.width + x] = pens[0];
        const Canvas exact(canvasWidthOfMode(mode), kScreenLines, pens[1]);
        EXPECT_EQ(encodeScreen(mode, std::as_const(wide).span(), pens),
                  encodeScreen(mode, exact.span(), pens));
    }
    const Canvas canvas(640, kScreenLines, pens[1]);
    EXPECT_EQ(encodeScreen(3, canvas.span(), pens), ScreenBytes{});
    EXPECT_EQ(encodeScreen(-1, canvas.span(), pens), ScreenBytes{});
}

}  // namespace
}  // namespace tessel::codec
