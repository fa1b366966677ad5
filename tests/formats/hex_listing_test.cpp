/*
 * Checks the text listing of a 16383-byte screen from the single byte up to the file on disk.
 * HexByte and FileTitleOf are tested alone, then hexListingText, which builds the whole text in
 * memory, and last ExportHexText, whose output file is compared with what hexListingText returns.
 * linesOf and numbersOf take a listing apart again, so the shape tests do not lean on the code
 * that wrote it. The path argument is passed as a variable because the functions may rewrite it,
 * and the tests look at it after the call.
 */
#include "formats/hex_listing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/random_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::formats {
namespace {

namespace fs = std::filesystem;
using codec::ScreenBytes;
using formats::FileError;

// Lines split at CR LF; the text's final CR LF ends the last line and adds no empty one.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Steps over both characters of the line end, so after a final CR LF start equals text.size()
    // and nothing more is added.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start != text.size()) lines.push_back(text.substr(start));  // no line end: shows as a fault
    return lines;
}

// Reads the hex numbers of the data lines back, independently of how they were written.
std::vector<std::uint8_t> numbersOf(const std::vector<std::string>& lines) {
    std::vector<std::uint8_t> bytes;
    // The first four lines are headings. Numbers stand three characters apart: a 25-character row
    // gives offsets 0 to 21, eight bytes, and the 22-character last row gives 0 to 18, seven
    // bytes. The bound on at + 1 keeps the closing backslash or bracket from being parsed.
    for (std::size_t n = 4; n < lines.size(); ++n)
        for (std::size_t at = 0; at + 1 < lines[n].size(); at += 3)
            bytes.push_back(
                static_cast<std::uint8_t>(std::stoi(lines[n].substr(at, 2), nullptr, 16)));
    return bytes;
}

// Values outside a byte are clamped, not wrapped: 256 gives FF, where keeping the low eight bits
// would give 00, and -1 gives 00, where they would give FF.
TEST(HexByte, TwoUpperCaseDigits) {
    struct Case {
        std::int32_t value;
        const char* text;
    } const cases[] = {
        {0, "00"},   {10, "0A"},   {15, "0F"},        {16, "10"}, {171, "AB"},  {255, "FF"},
        {256, "FF"}, {1000, "FF"}, {INT32_MAX, "FF"}, {-1, "00"}, {-255, "00"}, {INT32_MIN, "00"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexByte(c.value), c.text) << c.value;
    for (int v = 0; v < 256; ++v) {
        char expected[3];
        std::snprintf(expected, sizeof expected, "%02X", v);
        EXPECT_EQ(HexByte(v), expected);
    }
}

using test::InFolder;

// Trimming goes with the slash: "  SPACED.SCR  " loses its spaces after a folder, while "  loose"
// without one keeps them. A path ending in a slash has an empty title but stays as it is, whereas
// a missing file empties both the title and the path.
TEST(FileTitle, IsTheTrimmedNameAfterTheLastSlashOfTheLongPath) {
    test::TempDir dir;
    test::writeFile(dir / "DEMO.SCR", {});
    test::writeFile(dir / "  SPACED.SCR  ", {});
    test::writeFile(dir / "  loose", {});
    fs::create_directory(dir / "CPC");
    const std::string base = dir.path().string();
    struct Case {
        std::string path, title, longPath;
    } const cases[] = {
        {base + "/DEMO.SCR", "DEMO.SCR", base + "/DEMO.SCR"},
        {base + "/  SPACED.SCR  ", "SPACED.SCR", base + "/  SPACED.SCR  "},
        {base + "/CPC/", "", base + "/CPC/"},
        {base + "/CPC", "CPC", base + "/CPC"},
        {"DEMO.SCR", "DEMO.SCR", "DEMO.SCR"},  // no slash: the whole path, relative to the folder
        {"  loose", "  loose", "  loose"},
        {base + "/missing.scr", "", ""},
        {"missing.scr", "", ""},
        {"", "", ""},
    };
    // The relative cases name files created only in dir, so they depend on this standing before
    // the loop.
    InFolder in(dir.path());
    for (const Case& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(FileTitleOf(path), c.title) << '"' << c.path << '"';
        EXPECT_EQ(path, c.longPath) << '"' << c.path << '"';
    }
}

class ListingText : public testing::TestWithParam<std::string> {};

TEST_P(ListingText, HasItsExactShape) {
    const std::string title = GetParam();
    const ScreenBytes screen = test::randomScreen(1);
    const std::string text = hexListingText(title, screen);
    // Headings with their line ends take 31 + 14 + 2 + 26 = 73 characters plus the title, 2047
    // full rows take 27 each, 55269, and the last row takes 24: 55366 together.
    EXPECT_EQ(text.size(), 55366 + title.size());

    // Every CR is followed by LF and every LF follows a CR.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << i;
        }
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << i;
        }
    }
    ASSERT_EQ(text.substr(text.size() - 4), " ]\r\n");

    const auto lines = linesOf(text);
    ASSERT_EQ(lines.size(), 2052u);
    EXPECT_EQ(lines[0], "## Binary Splash Screen form ");
    EXPECT_EQ(lines[1], "## " + title + " Picture.");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "  [ASM ORG(&hC000) HEX:\\");
    EXPECT_EQ(lines[0].size(), 29u);
    EXPECT_EQ(lines[1].size(), 12 + title.size());
    EXPECT_EQ(lines[3].size(), 24u);
    // 2047 rows of eight hold 16376 bytes, which leaves seven for the last row; that one closes
    // the bracket instead of continuing with a backslash.
    for (std::size_t n = 4; n < 2051; ++n) {
        ASSERT_EQ(lines[n].size(), 25u) << "line " << n + 1;
        ASSERT_EQ(lines[n].substr(23), ",\\") << "line " << n + 1;
    }
    EXPECT_EQ(lines[2051].size(), 22u);
    EXPECT_EQ(lines[2051].substr(20), " ]");

    EXPECT_EQ(numbersOf(lines), std::vector<std::uint8_t>(screen.begin(), screen.end()));
}

// The empty and the 200-character titles show that the title is neither padded nor cut, since the
// expected size grows by exactly its length.
INSTANTIATE_TEST_SUITE_P(Titles, ListingText,
                         testing::Values("DEMO.SCR", "", "A", "a title with spaces.sna",
                                         std::string(200, 'X')));

TEST(Listing, ListsTheBytesInIndexOrderWithUpperCaseDigits) {
    ScreenBytes screen{};
    screen[0] = 0x88;
    screen[1] = 0xab;
    screen[7] = 0x0F;
    screen[8] = 0xF0;
    // The last index: 16382 = 2047 * 8 + 6, so it is the seventh number of row 2047, which is
    // lines[2051] after the four headings.
    screen[16382] = 0x5C;
    const auto lines = linesOf(hexListingText("DEMO.SCR", screen));
    ASSERT_EQ(lines.size(), 2052u);
    EXPECT_EQ(lines[1], "## DEMO.SCR Picture.");
    EXPECT_EQ(lines[4], "88,AB,00,00,00,00,00,0F,\\");
    EXPECT_EQ(lines[5], "F0,00,00,00,00,00,00,00,\\");
    EXPECT_EQ(lines[2050], "00,00,00,00,00,00,00,00,\\");
    EXPECT_EQ(lines[2051], "00,00,00,00,00,00,5C ]");
}

TEST(ExportHexText, WritesTheListingBesideTheSource) {
    test::TempDir dir;
    // The source holds other bytes than the screen passed in, so the comparison below also shows
    // that the listing comes from the argument and not from the file.
    test::writeFile(dir / "DEMO.SCR", test::randomBytes(16511, 2));
    const ScreenBytes screen = test::randomScreen(3);
    std::string path = (dir / "DEMO.SCR").string();
    const std::string given = path;
    ASSERT_TRUE(ExportHexText(path, screen));
    EXPECT_EQ(path, given);
    EXPECT_EQ(test::readText(dir / "DEMO.SCR.txt"), hexListingText("DEMO.SCR", screen));
    EXPECT_EQ(test::entryNames(dir.path()), (std::vector<std::string>{"DEMO.SCR", "DEMO.SCR.txt"}));
}

TEST(ExportHexText, ReplacesALongerListingEntirely) {
    test::TempDir dir;
    test::writeFile(dir / "GAME.SNA", {});
    // Longer than the new listing of 55374 characters, so without truncation the old x characters
    // would remain as a tail.
    test::writeFile(dir / "GAME.SNA.txt", std::vector<std::uint8_t>(100000, 'x'));
    std::string path = (dir / "GAME.SNA").string();
    ASSERT_TRUE(ExportHexText(path, ScreenBytes{}));
    EXPECT_EQ(test::readText(dir / "GAME.SNA.txt"), hexListingText("GAME.SNA", ScreenBytes{}));
}

TEST(ExportHexText, LeadingSpacesStayInTheFileNameButNotInTheTitle) {
    test::TempDir dir;
    test::writeFile(dir / "  DEMO.SCR", {});
    std::string path = (dir / "  DEMO.SCR").string();
    ASSERT_TRUE(ExportHexText(path, ScreenBytes{}));
    const auto lines = linesOf(test::readText(dir / "  DEMO.SCR.txt"));
    ASSERT_EQ(lines.size(), 2052u);
    EXPECT_EQ(lines[1], "## DEMO.SCR Picture.");
}

TEST(ExportHexText, ASourceThatDoesNotExistWritesNothing) {
    test::TempDir dir;
    std::string path = (dir / "GONE.SCR").string();
    const auto status = ExportHexText(path, ScreenBytes{});
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), FileError::NoLongPathName);
    EXPECT_EQ(path, "");
    EXPECT_TRUE(test::entryNames(dir.path()).empty());
    // The path has been emptied by now; appending the extension to it regardless would create a
    // file called just .txt in the current folder.
    EXPECT_FALSE(fs::exists(".txt"));
}

TEST(ExportHexText, WriteFailuresAreReported) {
    test::TempDir dir;
    test::writeFile(dir / "A.SCR", {});
    test::writeFile(dir / "B.SCR", {});
    // A directory already holding the output name cannot be opened for writing.
    fs::create_directory(dir / "A.SCR.txt");
    // On Linux /dev/full opens normally but fails writes with no space left, so this reaches the
    // error after opening, which buffered output may report only on flush or close.
    fs::create_symlink("/dev/full", dir / "B.SCR.txt");
    std::string a = (dir / "A.SCR").string();
    EXPECT_FALSE(ExportHexText(a, ScreenBytes{}));
    std::string b = (dir / "B.SCR").string();
    const auto full = ExportHexText(b, ScreenBytes{});
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error(), FileError::WriteFailed);
    EXPECT_TRUE(fs::is_directory(dir / "A.SCR.txt"));
}

}  // namespace
}  // namespace tessel::formats
