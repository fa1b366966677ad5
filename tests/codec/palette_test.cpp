/*
 * Pins the colour tables to charts written out in full: the red, green and blue levels of the
 * firmware colours, the default ink of each pen and the firmware colour behind each gate array
 * number. The tables are arrays owned by the caller: InitPalette fills both, ResetPenInks the pens
 * alone, and workingPensFromInks looks up the first four pens in them. Get_GA_Color needs no table
 * and is checked on its own for each byte value.
 */
#include "codec/palette.h"

#include <gtest/gtest.h>

#include <array>

namespace tessel::codec {
namespace {

struct Level {
    std::uint32_t red, green, blue;
};

// Written out as the colour chart gives them, not derived from the base-3 rule.
constexpr std::array<Level, kInkCount> kInkChart{{
    {0, 0, 0},       {0, 0, 127},     {0, 0, 255},     {127, 0, 0},     {127, 0, 127},
    {127, 0, 255},   {255, 0, 0},     {255, 0, 127},   {255, 0, 255},   {0, 127, 0},
    {0, 127, 127},   {0, 127, 255},   {127, 127, 0},   {127, 127, 127}, {127, 127, 255},
    {255, 127, 0},   {255, 127, 127}, {255, 127, 255}, {0, 255, 0},     {0, 255, 127},
    {0, 255, 255},   {127, 255, 0},   {127, 255, 127}, {127, 255, 255}, {255, 255, 0},
    {255, 255, 127}, {255, 255, 255},
}};

TEST(Colour, RedIsTheLowByteThenGreenThenBlue) {
    EXPECT_EQ(makeRgb(0xFF, 0, 0), 0x0000FFu);
    EXPECT_EQ(makeRgb(0, 0xFF, 0), 0x00FF00u);
    EXPECT_EQ(makeRgb(0, 0, 0xFF), 0xFF0000u);
    const Rgb c = makeRgb(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x563412u);
    EXPECT_EQ(redOf(c), 0x12u);
    EXPECT_EQ(greenOf(c), 0x34u);
    EXPECT_EQ(blueOf(c), 0x56u);
}

TEST(Palette, InitPaletteGivesEveryFirmwareColourItsChartLevels) {
    InkRgbTable ink;
    // Both tables start with values no entry should end up with, so one that InitPalette leaves
    // out shows.
    ink.fill(0xDEADBEEF);
    PenInkTable pen;
    pen.fill(99);
    InitPalette(ink, pen);
    for (int n = 0; n < kInkCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ink[n], makeRgb(kInkChart[n].red, kInkChart[n].green, kInkChart[n].blue));
        EXPECT_EQ(firmwareColourRgb(n), ink[n]);
    }
}

TEST(Palette, DefaultInksOfThe16Pens) {
    constexpr PenInkTable kExpected{1, 24, 20, 6, 26, 0, 2, 8, 10, 12, 14, 16, 18, 22, 3, 4};
    InkRgbTable ink{};
    PenInkTable pen{};
    InitPalette(ink, pen);
    EXPECT_EQ(pen, kExpected);

    // Ink 13 is no pen's default, so a pen that ResetPenInks skips can't pass by chance.
    PenInkTable changed{};
    changed.fill(13);
    ResetPenInks(changed);
    EXPECT_EQ(changed, kExpected);
}

TEST(Palette, WorkingPensAreTheInksOfTheFirstFourPens) {
    InkRgbTable ink{};
    PenInkTable pen{};
    InitPalette(ink, pen);
    // Pens 0 to 3 start with inks 1, 24, 20 and 6, which the chart gives as these four colours.
    const PenRgbTable startUp{makeRgb(0, 0, 127), makeRgb(255, 255, 0), makeRgb(0, 255, 255),
                              makeRgb(255, 0, 0)};
    EXPECT_EQ(workingPensFromInks(ink, pen), startUp);

    // Pens 4 to 15 never reach a working pen.
    PenInkTable snapshot{0, 26, 13, 13, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const PenRgbTable fromSnapshot{makeRgb(0, 0, 0), makeRgb(255, 255, 255), makeRgb(127, 127, 127),
                                   makeRgb(127, 127, 127)};
    EXPECT_EQ(workingPensFromInks(ink, snapshot), fromSnapshot);
}

// Hardware colour number -> firmware colour number; the five repeats 1, 8, 9, 16, 17 are 0.
constexpr std::array<std::uint8_t, 32> kHardwareChart{
    13, 0, 19, 25, 1, 7, 10, 16, 0, 0,  24, 26, 6, 8, 15, 17,
    0,  0, 18, 20, 0, 2, 9,  11, 4, 22, 21, 23, 3, 5, 12, 14,
};

TEST(GateArrayColour, EveryByteValueFollowsTheHardwareChart) {
    for (int hw = 0; hw < 256; ++hw) {
        // From 32 on the answer is 0; the upper bits aren't masked off. 75 is 64 + 11, yet it
        // gives 0 and not the 26 of number 11.
        const std::uint8_t expected = hw < 32 ? kHardwareChart[hw] : 0;
        EXPECT_EQ(Get_GA_Color(static_cast<std::uint8_t>(hw)), expected) << "hardware " << hw;
    }
}

TEST(GateArrayColour, NamedExamples) {
    struct Case {
        std::uint8_t hardware, firmware;
    } const cases[] = {{0, 13}, {20, 0}, {30, 12}, {31, 14}, {1, 0},   {8, 0}, {9, 0},
                       {16, 0}, {17, 0}, {32, 0},  {84, 0},  {255, 0}, {4, 1}, {11, 26}};
    for (const Case& c : cases)
        EXPECT_EQ(Get_GA_Color(c.hardware), c.firmware) << "hardware " << int{c.hardware};
}

TEST(GateArrayColour, EachFirmwareColourHasExactlyOneHardwareNumberBesidesTheRepeats) {
    std::array<int, kInkCount> reached{};
    for (int hw = 0; hw < 32; ++hw) {
        // The repeats return 0 and would count colour 0 six times. The other 32 - 5 = 27 numbers
        // then have to reach each of the 27 colours once.
        if (hw == 1 || hw == 8 || hw == 9 || hw == 16 || hw == 17) continue;
        const int firmware = Get_GA_Color(static_cast<std::uint8_t>(hw));
        // Stops the test before the value is used as an index.
        ASSERT_LT(firmware, kInkCount);
        ++reached[firmware];
    }
    for (int n = 0; n < kInkCount; ++n) EXPECT_EQ(reached[n], 1) << "firmware colour " << n;
}

}  // namespace
}  // namespace tessel::codec
