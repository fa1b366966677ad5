// The screen as assembler "db" lines and as a C array: the names made from file names, and every
// byte read back from the text where it belongs.
#include "formats/data_listing.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "tests/support/random_bytes.h"

namespace tessel::formats {
namespace {

struct NameCase {
    const char* fileName;
    const char* name;
};

TEST(ListingName, IsALowerCaseIdentifierMadeFromTheFileName) {
    const NameCase cases[] = {
        {"TITLE.SCR", "title_scr"},
        {"title", "title"},
        {"Game Over.sna", "game_over_sna"},
        {"my  file..scr", "my_file_scr"},
        {"a-b+c(1).bin", "a_b_c_1_bin"},
        {"x.", "x_"},
        {"\xC3\xA9t\xC3\xA9.scr", "screen__t_scr"},  // "été.scr": each non-ASCII letter a "_"
        {"1.scr", "screen_1_scr"},                   // no leading digit
        {"_x.scr", "screen__x_scr"},                 // nor a leading "_", reserved at C file scope
        {".hidden", "screen__hidden"},
        {"   ", "screen__"},
        {"", "screen"},
        // Words the assemblers or C keep for themselves, in any letter case.
        {"HL", "screen_hl"},
        {"a", "screen_a"},
        {"af", "screen_af"},
        {"ld", "screen_ld"},
        {"ORG", "screen_org"},
        {"defb", "screen_defb"},
        {"high", "screen_high"},
        {"int", "screen_int"},
        {"main", "screen_main"},
        {"static assert", "screen_static_assert"},
        // ... but only those words: one that merely contains one is kept.
        {"hl.scr", "hl_scr"},
        {"org2", "org2"},
        {"integer", "integer"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(listingNameOf(c.fileName), c.name) << c.fileName;
}

TEST(ListingName, AnyBytesGiveAnIdentifier) {
    const std::regex identifier("[a-z][a-z0-9_]*");
    for (int b = 0; b < 256; ++b) {
        const std::string single(1, static_cast<char>(b));
        EXPECT_TRUE(std::regex_match(listingNameOf(single), identifier)) << b;
        EXPECT_TRUE(std::regex_match(listingNameOf(single + std::string("\n/x\0y", 5)), identifier))
            << b;
    }
    for (unsigned seed = 0; seed < 50; ++seed) {
        const auto bytes = test::randomBytes(1 + seed * 7, seed);
        const std::string name(bytes.begin(), bytes.end());
        EXPECT_TRUE(std::regex_match(listingNameOf(name), identifier)) << seed;
    }
}

std::vector<std::string> linesOf(const std::string& text) {
    EXPECT_TRUE(text.ends_with('\n'));
    EXPECT_EQ(text.find('\r'), std::string::npos);  // LF line ends only
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The bytes of the data lines, each line checked against `line`, whose one group is the bytes.
std::vector<int> bytesOfLines(const std::vector<std::string>& lines, std::size_t first,
                              std::size_t count, const std::regex& line, const std::regex& number) {
    std::vector<int> bytes;
    for (std::size_t i = first; i < first + count && i < lines.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(lines[i], m, line)) {
            ADD_FAILURE() << "line " << i + 1 << ": " << lines[i];
            continue;
        }
        const std::string list = m[1].str();
        for (std::sregex_iterator n(list.begin(), list.end(), number), end; n != end; ++n)
            bytes.push_back(std::stoi((*n)[1].str(), nullptr, 16));
    }
    return bytes;
}

// Every byte value, and bytes that differ from their neighbours, so a misplaced byte shows.
codec::ScreenBytes busyScreen() {
    codec::ScreenBytes screen = test::randomScreen(21);
    screen[0] = 0xB0;  // "&B0" would be a binary number to z80asm
    screen[16382] = 0xFF;
    EXPECT_EQ(std::set<std::uint8_t>(screen.begin(), screen.end()).size(), 256u);
    return screen;
}

std::vector<int> expectedBytes(const codec::ScreenBytes& screen) {
    std::vector<int> bytes(screen.begin(), screen.end());
    bytes.push_back(0);  // &FFFF
    return bytes;
}

TEST(DbListing, ListsTheScreenAndAZeroForFFFFUnderItsLabel) {
    const codec::ScreenBytes screen = busyScreen();
    const auto lines = linesOf(dbListingText("title_scr", screen));
    ASSERT_EQ(lines.size(), 3u + 1024u);
    EXPECT_EQ(lines[0], "; Screen memory from $C000 to $FFFF, 16384 bytes");
    EXPECT_EQ(lines[1], "        org $C000");
    EXPECT_EQ(lines[2], "title_scr:");
    const std::regex line(R"(        db ((?:\$[0-9A-F]{2},){15}\$[0-9A-F]{2}))");
    EXPECT_EQ(bytesOfLines(lines, 3, 1024, line, std::regex(R"(\$([0-9A-F]{2}))")),
              expectedBytes(screen));
    EXPECT_EQ(lines[3].substr(0, 15), "        db $B0,");
    EXPECT_EQ(lines.back().substr(lines.back().size() - 8), ",$FF,$00");
}

TEST(CArray, ListsTheScreenAndAZeroForFFFFInOneArray) {
    const codec::ScreenBytes screen = busyScreen();
    const auto lines = linesOf(cArrayText("title_scr", screen));
    ASSERT_EQ(lines.size(), 2u + 1024u + 1u);
    EXPECT_EQ(lines[0], "/* Screen memory from 0xC000 to 0xFFFF, 16384 bytes */");
    EXPECT_EQ(lines[1], "const unsigned char title_scr[16384] = {");
    // Every line but the last ends in a comma (one after the last would be legal C too, but the
    // array reads as written by hand).
    const std::regex line(R"(    ((?:0x[0-9A-F]{2}, ){15}0x[0-9A-F]{2}),)");
    const std::regex lastLine(R"(    ((?:0x[0-9A-F]{2}, ){15}0x[0-9A-F]{2}))");
    const std::regex number(R"(0x([0-9A-F]{2}))");
    std::vector<int> bytes = bytesOfLines(lines, 2, 1023, line, number);
    const std::vector<int> last = bytesOfLines(lines, 1025, 1, lastLine, number);
    bytes.insert(bytes.end(), last.begin(), last.end());
    EXPECT_EQ(bytes, expectedBytes(screen));
    EXPECT_EQ(lines[2].substr(0, 10), "    0xB0, ");
    EXPECT_TRUE(lines[1025].ends_with(", 0xFF, 0x00")) << lines[1025];
    EXPECT_EQ(lines.back(), "};");
}

}  // namespace
}  // namespace tessel::formats
