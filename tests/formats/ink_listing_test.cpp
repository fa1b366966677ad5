/*
 * Compares the ink listing with literal text: one BASIC INK line per pen, then the firmware
 * numbers and the Gate Array bytes as db lines, each under a comment line. The number of inks
 * passed in sets the number of pens, so lists of four, two, sixteen and no inks are tried.
 */
#include "formats/ink_listing.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tessel::formats {
namespace {

// The last line is the hardware number plus &40: ink 1 is hardware &04 and is sent as &44, ink 24
// is &0A and is sent as &4A.
TEST(InkListing, BasicStatementsThenFirmwareAndGateArrayBytes) {
    struct Case {
        std::array<std::uint8_t, 4> inks;
        const char* text;
    } const cases[] = {
        {{1, 24, 20, 6},
         "INK 0,1\n"
         "INK 1,24\n"
         "INK 2,20\n"
         "INK 3,6\n"
         "; firmware colour numbers of pens 0 to 3, as INK and SCR SET INK (&BC32) take them\n"
         "        db 1,24,20,6\n"
         "; hardware colour numbers &04,&0A,&13,&0C with bit 6 set: the byte to OUT to &7Fxx "
         "after selecting the pen\n"
         "        db &44,&4A,&53,&4C\n"},
        // Black is hardware 20, never the repeat 16 or 17; grey is 0, never the repeat 1.
        {{0, 13, 26, 0},
         "INK 0,0\n"
         "INK 1,13\n"
         "INK 2,26\n"
         "INK 3,0\n"
         "; firmware colour numbers of pens 0 to 3, as INK and SCR SET INK (&BC32) take them\n"
         "        db 0,13,26,0\n"
         "; hardware colour numbers &14,&00,&0B,&14 with bit 6 set: the byte to OUT to &7Fxx "
         "after selecting the pen\n"
         "        db &54,&40,&4B,&54\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(inkListingText(c.inks), c.text);
}

TEST(InkListing, ListsEveryPenOfTheMode) {
    const std::vector<std::uint8_t> two{0, 26};
    EXPECT_EQ(inkListingText(two),
              "INK 0,0\n"
              "INK 1,26\n"
              "; firmware colour numbers of pens 0 to 1, as INK and SCR SET INK (&BC32) take them\n"
              "        db 0,26\n"
              "; hardware colour numbers &14,&0B with bit 6 set: the byte to OUT to &7Fxx after "
              "selecting the pen\n"
              "        db &54,&4B\n");
    std::vector<std::uint8_t> sixteen;
    // Gives inks 11 to 26, ending on the highest firmware colour number.
    for (std::uint8_t ink = 0; ink < 16; ++ink) sixteen.push_back(ink + 11);
    const std::string text = inkListingText(sixteen);
    // rfind from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(text.rfind("INK 0,11\n", 0), 0u);
    // The comment line directly after INK 15 shows that no further pen is listed.
    EXPECT_NE(text.find("INK 15,26\n; firmware colour numbers of pens 0 to 15,"),
              std::string::npos);
    EXPECT_NE(text.find("        db 11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26\n"),
              std::string::npos);
    // Without inks even the comment lines and the db lines are left out.
    EXPECT_EQ(inkListingText(std::vector<std::uint8_t>{}), "");
}

}  // namespace
}  // namespace tessel::formats
