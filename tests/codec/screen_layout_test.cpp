/*
 * Checks how a line and column map to an index in the 16384-byte screen, and which indices are
 * gaps. Fixed examples pin both functions, a full sweep shows that they agree, and the merge test
 * then relies on isShownIndex.
 */
#include "codec/screen_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/random_bytes.h"

namespace tessel::codec {
namespace {

TEST(ScreenLayout, IndexOfLineAndColumn) {
    struct Case {
        int line, column, index;
    } const cases[] = {
        {0, 0, 0},       {1, 0, 2048},     {7, 0, 14336},  {8, 0, 80},
        {9, 0, 2128},    {192, 0, 1920},   {0, 79, 79},    {8, 1, 81},
        {199, 0, 16256}, {199, 79, 16335}, {193, 5, 3973},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screenIndex(c.line, c.column), c.index) << c.line << "," << c.column;
}

// Every shown index belongs to exactly one pixel byte, and no pixel byte lies in a gap.
TEST(ScreenLayout, PixelBytesCoverTheShownIndicesExactlyOnce) {
    std::vector<int> uses(kScreenByteCount);
    for (int line = 0; line < kScreenLines; ++line)
        for (int column = 0; column < kBytesPerLine; ++column) {
            const int i = screenIndex(line, column);
            // The range must be asserted before the increment, which would otherwise write outside
            // the vector.
            ASSERT_GE(i, 0);
            ASSERT_LT(i, kScreenByteCount);
            ++uses[i];
        }
    int shown = 0;
    for (int i = 0; i < kScreenByteCount; ++i) {
        EXPECT_EQ(uses[i], isShownIndex(i) ? 1 : 0) << "index " << i;
        shown += isShownIndex(i);
    }
    // 200 lines of 80 bytes, or eight blocks of 2000.
    EXPECT_EQ(shown, 16000);
}

// Both sides of each block boundary are probed, and -1 must count as not shown.
TEST(ScreenLayout, GapsAreTheLast48BytesOfEachBlock) {
    struct Case {
        int index;
        bool shown;
    } const cases[] = {
        {-1, false},   {0, true},      {1999, true},   {2000, false},  {2047, false},
        {2048, true},  {4047, true},   {4048, false},  {14335, false}, {14336, true},
        {16335, true}, {16336, false}, {16382, false}, {16383, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isShownIndex(c.index), c.shown) << "index " << c.index;
}

TEST(ScreenLayout, WithGapBytesOfTakesPixelsFromOneScreenAndGapsFromTheOther) {
    const ScreenBytes pixels = test::randomScreen(1);
    const ScreenBytes kept = test::randomScreen(2);
    const ScreenBytes merged = withGapBytesOf(pixels, kept);
    for (int i = 0; i < kScreenByteCount; ++i)
        EXPECT_EQ(merged[i], isShownIndex(i) ? pixels[i] : kept[i]) << "index " << i;
}

}  // namespace
}  // namespace tessel::codec
