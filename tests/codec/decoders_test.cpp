#include "codec/decoders.h"

#include <gtest/gtest.h>

#include <vector>

#include "codec/palette.h"
#include "tests/support/random_bytes.h"

namespace tessel::codec {
namespace {

// Pixel words that name their pen, so a wrong pen shows as a wrong word.
PenPixels namedPens() {
    PenPixels pens{};
    for (int p = 0; p < 16; ++p) pens[p] = 0xA000u + static_cast<std::uint32_t>(p);
    return pens;
}

PenPixels defaultInkPixels() {
    InkRgbTable ink{};
    PenInkTable pen{};
    InitPalette(ink, pen);
    PenPixels pens{};
    for (int p = 0; p < 16; ++p) pens[p] = ink[pen[p]];
    return pens;
}

// The screen bit that carries bit j of the pen of pixel k, as the CPC's video hardware wires it.
constexpr int kMode0Bit[2][4] = {{7, 3, 5, 1}, {6, 2, 4, 0}};
constexpr int kMode1Bit[4][2] = {{7, 3}, {6, 2}, {5, 1}, {4, 0}};

int referencePen(int mode, std::uint8_t byte, int k) {
    const auto bit = [byte](int b) { return (byte >> b) & 1; };
    switch (mode) {
        case 0:
            return bit(kMode0Bit[k][0]) | bit(kMode0Bit[k][1]) << 1 | bit(kMode0Bit[k][2]) << 2 |
                   bit(kMode0Bit[k][3]) << 3;
        case 1:
            return bit(kMode1Bit[k][0]) | bit(kMode1Bit[k][1]) << 1;
        default:
            return bit(7 - k);
    }
}

Canvas decoded(int mode, const ScreenBytes& screen, const PenPixels& pens) {
    Canvas canvas(canvasWidthOfMode(mode), kScreenLines, 0xFFFFFFFF);
    EXPECT_TRUE(decodeScreen(mode, screen, pens, canvas.span()));
    return canvas;
}

class DecodeEveryMode : public testing::TestWithParam<int> {};

// Line y, byte column c holds (80y + c) mod 256, so every byte value is decoded many times and
// every pixel of the canvas is checked against the bit-by-bit reference.
TEST_P(DecodeEveryMode, EveryPixelOfEveryByteValueTakesItsWiredPen) {
    const int mode = GetParam();
    ScreenBytes screen{};
    for (int y = 0; y < kScreenLines; ++y)
        for (int c = 0; c < kBytesPerLine; ++c)
            screen[screenIndex(y, c)] = static_cast<std::uint8_t>((y * kBytesPerLine + c) % 256);
    const PenPixels pens = namedPens();
    const Canvas canvas = decoded(mode, screen, pens);
    const int perByte = pixelsPerByteOfMode(mode);
    for (int y = 0; y < kScreenLines; ++y)
        for (int c = 0; c < kBytesPerLine; ++c)
            for (int k = 0; k < perByte; ++k) {
                const auto byte = static_cast<std::uint8_t>((y * kBytesPerLine + c) % 256);
                ASSERT_EQ(canvas.at(perByte * c + k, y), pens[referencePen(mode, byte, k)])
                    << "mode " << mode << " byte " << int{byte} << " pixel " << k;
            }
}

TEST_P(DecodeEveryMode, GapBytesChangeNoPixel) {
    const int mode = GetParam();
    const ScreenBytes shown = test::randomScreen(7);
    ScreenBytes withGaps = shown;
    const ScreenBytes noise = test::randomScreen(8);
    for (int i = 0; i < kScreenByteCount; ++i)
        if (!isShownIndex(i)) withGaps[i] = static_cast<std::uint8_t>(noise[i] | 1);
    EXPECT_EQ(decoded(mode, withGaps, namedPens()).pixels,
              decoded(mode, shown, namedPens()).pixels);
}

TEST_P(DecodeEveryMode, ACanvasTooSmallOrMissingIsRefusedAndLeftUnpainted) {
    const int mode = GetParam();
    const int width = canvasWidthOfMode(mode);
    const ScreenBytes screen = test::randomScreen(3);
    struct Case {
        int width, height;
    } const cases[] = {{width - 1, kScreenLines}, {width, kScreenLines - 1}, {0, 0}};
    for (const Case& c : cases) {
        Canvas canvas(c.width, c.height, 0x123456);
        EXPECT_FALSE(decodeScreen(mode, screen, namedPens(), canvas.span()))
            << c.width << "x" << c.height;
        EXPECT_EQ(canvas.pixels, std::vector<std::uint32_t>(canvas.pixels.size(), 0x123456));
    }
    EXPECT_FALSE(decodeScreen(mode, screen, namedPens(), PixelSpan{nullptr, width, 200, width}));
}

// A stride below the width would paint each line over the start of the next, and past the end
// of a buffer of height x stride.
TEST_P(DecodeEveryMode, AStrideSmallerThanTheCanvasWidthIsRefused) {
    const int mode = GetParam();
    const int width = canvasWidthOfMode(mode);
    Canvas canvas(width, kScreenLines, 0x123456);
    PixelSpan span = canvas.span();
    span.stride = width - 1;
    EXPECT_FALSE(decodeScreen(mode, test::randomScreen(4), namedPens(), span));
    span.stride = 0;
    EXPECT_FALSE(decodeScreen(mode, test::randomScreen(4), namedPens(), span));
    EXPECT_EQ(canvas.pixels, std::vector<std::uint32_t>(canvas.pixels.size(), 0x123456));
}

// The decoder paints the mode's canvas size at the top left of a larger buffer and leaves the
// rest of each line, beyond the width and up to the stride, as it was.
TEST_P(DecodeEveryMode, AWiderBufferIsPaintedAtItsTopLeftThroughItsStride) {
    const int mode = GetParam();
    const int width = canvasWidthOfMode(mode);
    const ScreenBytes screen = test::randomScreen(5);
    const Canvas compact = decoded(mode, screen, namedPens());

    constexpr int kPad = 13;
    constexpr std::uint32_t kUntouched = 0x55555555;
    Canvas wide(width + kPad, kScreenLines + 2, kUntouched);
    PixelSpan span{wide.pixels.data(), width, kScreenLines, width + kPad};
    ASSERT_TRUE(decodeScreen(mode, screen, namedPens(), span));
    for (int y = 0; y < kScreenLines + 2; ++y)
        for (int x = 0; x < width + kPad; ++x) {
            const bool painted = x < width && y < kScreenLines;
            ASSERT_EQ(wide.at(x, y), painted ? compact.at(x, y) : kUntouched) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Modes, DecodeEveryMode, testing::Values(0, 1, 2),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

TEST(Decode, OnlyModes0To2AreDrawn) {
    Canvas canvas(640, 200, 0x123456);
    for (int mode : {3, 4, -1, 255, 7}) {
        EXPECT_FALSE(decodeScreen(mode, test::randomScreen(1), namedPens(), canvas.span())) << mode;
    }
    EXPECT_EQ(canvas.pixels, std::vector<std::uint32_t>(canvas.pixels.size(), 0x123456));
}

// The examples of each mode's pixel format, with the default inks: byte at index 0, pens of the
// first pixels of line 0 from the left; every other pixel has pen 0.
TEST(Decode, DefaultInkExamples) {
    struct Case {
        int mode;
        std::uint8_t byte;
        std::vector<int> pens;
    } const cases[] = {
        {1, 0x88, {3, 0, 0, 0}},
        {1, 0x80, {1, 0, 0, 0}},
        {1, 0x08, {2, 0, 0, 0}},
        {1, 0xF0, {1, 1, 1, 1}},
        {1, 0x0F, {2, 2, 2, 2}},
        {1, 0x11, {0, 0, 0, 3}},
        {1, 0xFF, {3, 3, 3, 3}},
        {0, 0xAA, {15, 0}},
        {0, 0x20, {4, 0}},
        {0, 0x02, {8, 0}},
        {0, 0x40, {0, 1}},
        {0, 0x11, {0, 12}},
        {0, 0x55, {0, 15}},
        {2, 0x80, {1, 0, 0, 0, 0, 0, 0, 0}},
        {2, 0x01, {0, 0, 0, 0, 0, 0, 0, 1}},
    };
    const PenPixels ink = defaultInkPixels();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " byte " << int{c.byte});
        ScreenBytes screen{};
        screen[0] = c.byte;
        const Canvas canvas = decoded(c.mode, screen, ink);
        for (int x = 0; x < canvas.width; ++x) {
            const int pen = x < static_cast<int>(c.pens.size()) ? c.pens[x] : 0;
            ASSERT_EQ(canvas.at(x, 0), ink[pen]) << "pixel " << x;
        }
    }
}

TEST(Decode, Mode1Byte0x88IsARedPixelOnDarkBlue) {
    ScreenBytes screen{};
    screen[0] = 0x88;
    const Canvas canvas = decoded(1, screen, defaultInkPixels());
    EXPECT_EQ(canvas.at(0, 0), makeRgb(255, 0, 0));
    for (int x = 1; x < 4; ++x) EXPECT_EQ(canvas.at(x, 0), makeRgb(0, 0, 127));
    EXPECT_EQ(canvas.at(0, 1), makeRgb(0, 0, 127));
}

// One byte set to 0xFF changes exactly the pixels of its line and column (mode 2: 8 pixels).
TEST(Decode, OneByteChangesExactlyItsOwnPixels) {
    struct Case {
        int index, line, column;
    } const cases[] = {{0, 0, 0},        {2048, 1, 0}, {80, 8, 0},    {1920, 192, 0},
                       {16335, 199, 79}, {2128, 9, 0}, {14336, 7, 0}, {1999, 192, 79}};
    const PenPixels pens = namedPens();
    const Canvas blank = decoded(2, ScreenBytes{}, pens);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ScreenBytes screen{};
        screen[c.index] = 0xFF;
        const Canvas canvas = decoded(2, screen, pens);
        for (int y = 0; y < kScreenLines; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool own = y == c.line && x / 8 == c.column;
                ASSERT_EQ(canvas.at(x, y), own ? pens[1] : blank.at(x, y)) << x << "," << y;
            }
    }
}

TEST(Decode, Mode1UsesOnlyTheFirstFourPensAndMode2TheFirstTwo) {
    PenPixels pens = namedPens();
    const ScreenBytes screen = test::randomScreen(9);
    const Canvas mode1 = decoded(1, screen, pens);
    const Canvas mode2 = decoded(2, screen, pens);
    for (int p = 4; p < 16; ++p) pens[p] = 0xBAD;
    EXPECT_EQ(decoded(1, screen, pens).pixels, mode1.pixels);
    pens[2] = pens[3] = 0xBAD;
    EXPECT_EQ(decoded(2, screen, pens).pixels, mode2.pixels);
}

}  // namespace
}  // namespace tessel::codec
