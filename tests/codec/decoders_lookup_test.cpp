/*
 * Checks that decodeScreen paints screen bytes onto a canvas the way modes 0 to 2 lay out their
 * pixels. Bytes are placed through screenIndex, decoded, and the canvas is compared with the pens
 * that mode0Pen, mode1Pen or mode2Pen give. Those helpers could agree with a wrong decoder, so two
 * later tests use literal bytes and offsets instead. Canvases filled with kUntouched show which
 * pixels a call painted, including none when it refuses.
 */
#include <gtest/gtest.h>

#include "codec/decoders.h"

namespace tessel::codec {
namespace {

// Differs from every word of distinctPens, whose top byte is 0xFF, so a pixel still holding this
// was not painted.
constexpr std::uint32_t kUntouched = 0xDEADBEEF;

PenPixels distinctPens() {
    PenPixels pens{};
    // The product stays within 24 bits (pen 15 gives 0xFFFFFF), so the sixteen words all differ
    // and a wrong pen cannot pass as the right one.
    for (int p = 0; p < 16; ++p) pens[p] = 0xFF000000u | static_cast<std::uint32_t>(p * 0x111111);
    return pens;
}

// Line y, column c holds byte (y * 80 + c) % 256, so every value appears at every position.
ScreenBytes everyByteValue() {
    ScreenBytes screen{};
    for (int y = 0; y < kScreenLines; ++y)
        for (int c = 0; c < kBytesPerLine; ++c)
            screen[screenIndex(y, c)] = static_cast<std::uint8_t>((y * kBytesPerLine + c) % 256);
    return screen;
}

int penOf(int mode, std::uint8_t byte, int k) {
    return mode == 0 ? mode0Pen(byte, k) : mode == 1 ? mode1Pen(byte, k) : mode2Pen(byte, k);
}

class DecodeScreenModes : public testing::TestWithParam<int> {};

TEST_P(DecodeScreenModes, EveryPixelGetsThePenOfItsBits) {
    const int mode = GetParam();
    const int perByte = pixelsPerByteOfMode(mode);
    const PenPixels pens = distinctPens();
    const ScreenBytes screen = everyByteValue();
    Canvas canvas(canvasWidthOfMode(mode), kScreenLines, kUntouched);
    ASSERT_TRUE(decodeScreen(mode, screen, pens, canvas.span()));
    for (int y = 0; y < kScreenLines; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            // A canvas x splits into a byte column and a pixel within that byte: with four pixels
            // per byte in mode 1, x = 6 is pixel 2 of column 1.
            const std::uint8_t byte = screen[screenIndex(y, x / perByte)];
            ASSERT_EQ(canvas.at(x, y), pens[penOf(mode, byte, x % perByte)])
                << "mode " << mode << " x " << x << " y " << y;
        }
}

TEST_P(DecodeScreenModes, LeavesPixelsBeyondTheModesCanvasAlone) {
    const int mode = GetParam();
    const int width = canvasWidthOfMode(mode);
    Canvas canvas(width + 7, kScreenLines + 2, kUntouched);
    ASSERT_TRUE(decodeScreen(mode, everyByteValue(), distinctPens(), canvas.span()));
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (x >= width || y >= kScreenLines) {
                ASSERT_EQ(canvas.at(x, y), kUntouched) << "x " << x << " y " << y;
            }
}

TEST_P(DecodeScreenModes, RefusesASmallerCanvasAndPaintsNothing) {
    const int mode = GetParam();
    // One column or one line short is already enough for a refusal, and comparing the whole buffer
    // shows that no partial picture is left behind.
    Canvas narrow(canvasWidthOfMode(mode) - 1, kScreenLines, kUntouched);
    Canvas low(canvasWidthOfMode(mode), kScreenLines - 1, kUntouched);
    EXPECT_FALSE(decodeScreen(mode, everyByteValue(), distinctPens(), narrow.span()));
    EXPECT_FALSE(decodeScreen(mode, everyByteValue(), distinctPens(), low.span()));
    EXPECT_EQ(narrow.pixels, std::vector<std::uint32_t>(narrow.pixels.size(), kUntouched));
    EXPECT_EQ(low.pixels, std::vector<std::uint32_t>(low.pixels.size(), kUntouched));
}

INSTANTIATE_TEST_SUITE_P(AllModes, DecodeScreenModes, testing::Values(0, 1, 2));

// Mode 0 takes pen bits 0 to 3 of pixel 0 from byte bits 7, 3, 5 and 1, so 0x20 gives pen 4. In
// mode 1, 0x11 sets both bits of pixel 3, giving pen 3.
TEST(DecodeScreen, PixelPensFollowTheBitOrderOfEachMode) {
    struct Case {
        int mode;
        std::uint8_t byte;
        int pixel;
        int pen;
    } const cases[] = {
        {0, 0x80, 0, 1}, {0, 0x08, 0, 2}, {0, 0x20, 0, 4}, {0, 0x02, 0, 8}, {0, 0x40, 1, 1},
        {0, 0x04, 1, 2}, {0, 0x10, 1, 4}, {0, 0x01, 1, 8}, {1, 0x80, 0, 1}, {1, 0x08, 0, 2},
        {1, 0x11, 3, 3}, {1, 0x01, 3, 2}, {2, 0x80, 0, 1}, {2, 0x01, 7, 1},
    };
    const PenPixels pens = distinctPens();
    for (const Case& c : cases) {
        ScreenBytes screen{};
        screen[0] = c.byte;
        Canvas canvas(canvasWidthOfMode(c.mode), kScreenLines);
        ASSERT_TRUE(decodeScreen(c.mode, screen, pens, canvas.span()));
        EXPECT_EQ(canvas.at(c.pixel, 0), pens[c.pen]) << "mode " << c.mode << " byte " << +c.byte;
    }
}

TEST(DecodeScreen, FollowsTheInterleavedLineLayout) {
    const PenPixels pens = distinctPens();
    ScreenBytes screen{};
    screen[2048] = 0xFF;                                         // start of line 1
    screen[80] = 0xFF;                                           // start of line 8
    // 2000 is 25 rows of 80 bytes; the 48 bytes from there to the next 2048-byte block belong to
    // no line.
    for (int gap = 2000; gap < 2048; ++gap) screen[gap] = 0xFF;  // not shown
    Canvas canvas(640, kScreenLines);
    ASSERT_TRUE(decodeScreen(2, screen, pens, canvas.span()));
    for (int y = 0; y < kScreenLines; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool set = x < 8 && (y == 1 || y == 8);
            ASSERT_EQ(canvas.at(x, y), pens[set ? 1 : 0]) << "x " << x << " y " << y;
        }
}

TEST(DecodeScreen, RefusesModesOtherThan0To2) {
    // Wide enough for mode 2, the widest, so only the mode can cause the refusal.
    Canvas canvas(640, kScreenLines, kUntouched);
    for (int mode : {-1, 3, 255})
        EXPECT_FALSE(decodeScreen(mode, {}, distinctPens(), canvas.span()));
    EXPECT_EQ(canvas.pixels, std::vector<std::uint32_t>(canvas.pixels.size(), kUntouched));
}

}  // namespace
}  // namespace tessel::codec
