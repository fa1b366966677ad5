/*
 * Compares two translations from a gate array colour number to a firmware colour. One gives the
 * five repeated numbers the colour they duplicate, the other gives them 0. The first test takes
 * the repeats, the second the numbers on which both must agree, and the third all 256 stored byte
 * values, along with their RGB colours.
 */
#include "codec/gate_array.h"

#include <gtest/gtest.h>

#include <set>

namespace tessel::codec {
namespace {

TEST(GateArrayColours, RepeatsShowTheColourTheyRepeat) {
    const struct {
        std::uint8_t hardware, firmware;
    } kRepeats[] = {{1, 13}, {8, 7}, {9, 25}, {16, 1}, {17, 19}};
    for (const auto& r : kRepeats) {
        EXPECT_EQ(gateArrayFirmwareColour(r.hardware), r.firmware) << int(r.hardware);
        EXPECT_TRUE(isRepeatedHardwareColour(r.hardware));
        // The designed rule keeps them black.
        EXPECT_EQ(Get_GA_Color(r.hardware), 0);
    }
}

TEST(GateArrayColours, OtherNumbersAgreeWithTheDesignedTableAndCoverAll27) {
    std::set<int> shown;
    for (int n = 0; n < 32; ++n) {
        const auto hardware = static_cast<std::uint8_t>(n);
        shown.insert(gateArrayFirmwareColour(hardware));
        if (!isRepeatedHardwareColour(hardware)) {
            EXPECT_EQ(gateArrayFirmwareColour(hardware), Get_GA_Color(hardware)) << n;
        }
    }
    // 27 distinct colours with 26 as the largest leave no gap from 0 to 26, as the colour numbers
    // start at 0.
    EXPECT_EQ(shown.size(), 27u);
    EXPECT_EQ(*shown.rbegin(), 26);
}

TEST(GateArrayColours, StoredBytesAreReadByTheirLowFiveBits) {
    for (int b = 0; b < 256; ++b) {
        const auto stored = static_cast<std::uint8_t>(b);
        EXPECT_EQ(gateArrayFirmwareColour(stored), gateArrayFirmwareColour(stored & 31)) << b;
        EXPECT_EQ(gateArrayRgb(stored), firmwareColourRgb(gateArrayFirmwareColour(stored & 31)));
    }
    EXPECT_EQ(gateArrayRgb(0x54), makeRgb(0, 0, 0));        // 0x40 | 20: black
    EXPECT_EQ(gateArrayRgb(0x4B), makeRgb(255, 255, 255));  // 0x40 | 11: bright white
}

}  // namespace
}  // namespace tessel::codec
