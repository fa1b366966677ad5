/*
 * Compares the hex listing with a second, plain construction of the same text, character for
 * character, and then pins its length and both ends with literal strings. The literals matter
 * because a misreading of the format shared by both constructions would pass the comparison alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "formats/hex_listing.h"
#include "tests/support/random_bytes.h"

namespace tessel::formats {
namespace {

// The listing put together piece by piece, as its format reads.
std::string listingByTheFormat(std::string_view title, const codec::ScreenBytes& screen) {
    std::string text = "## Binary Splash Screen form \r\n## " + std::string(title) +
                       " Picture.\r\n\r\n  [ASM ORG(&hC000) HEX:\\\r\n";
    // A comma follows each byte but the last, and after every eighth one, such as index 7, a
    // backslash and a line break come too. Leaving the loop at the last byte keeps its comma out,
    // so the closing bracket follows the digits directly.
    for (std::size_t i = 0; i < screen.size(); ++i) {
        char hex[3];
        std::snprintf(hex, sizeof(hex), "%02X", screen[i]);
        text += hex;
        if (i + 1 == screen.size()) break;  // the last byte has no comma after it
        text += ',';
        if (i % 8 == 7) text += "\\\r\n";
    }
    return text + " ]\r\n";
}

TEST(HexListingText, FollowsTheFormatForEveryByteValue) {
    const codec::ScreenBytes screen = test::randomScreen(3);
    // Makes sure that the random screen really contains all 256 values; otherwise the comparison
    // would leave some digit pairs untested.
    ASSERT_EQ(std::set<std::uint8_t>(screen.begin(), screen.end()).size(), 256u);
    // The last title has a non-ASCII letter, which must pass through unchanged.
    for (std::string_view title : {"PHOTO.SCR", "", "ä b.bin"})
        EXPECT_EQ(hexListingText(title, screen), listingByTheFormat(title, screen)) << title;
}

TEST(HexListingText, HasTheKnownLengthAndEnds) {
    codec::ScreenBytes screen{};
    screen[0] = 0xAB;
    screen[8] = 0x0F;
    screen[16382] = 0xFF;
    const std::string text = hexListingText("T", screen);
    // The title T adds one character to the fixed length.
    EXPECT_EQ(text.size(), 55366u + 1);
    EXPECT_NE(text.find("HEX:\\\r\nAB,00,00,00,00,00,00,00,\\\r\n0F,00,"), std::string::npos);
    EXPECT_TRUE(text.ends_with("00,00,00,00,00,00,FF ]\r\n"));
}

}  // namespace
}  // namespace tessel::formats
