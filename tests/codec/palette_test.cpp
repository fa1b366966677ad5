#include "codec/palette.h"

#include <gtest/gtest.h>

namespace tessel::codec {
namespace {

TEST(Palette, FirmwareColoursFollowTheBase3Rule) {
    InkRgbTable ink{};
    PenInkTable pen{};
    InitPalette(ink, pen);
    EXPECT_EQ(ink[0], makeRgb(0, 0, 0));
    EXPECT_EQ(ink[1], makeRgb(0, 0, 127));
    EXPECT_EQ(ink[6], makeRgb(255, 0, 0));
    EXPECT_EQ(ink[24], makeRgb(255, 255, 0));
    EXPECT_EQ(ink[26], makeRgb(255, 255, 255));
    EXPECT_EQ(pen, kDefaultPenInks);
}

}  // namespace
}  // namespace tessel::codec
