/*
 * Checks the one-line BASIC program that loads a screen file and calls a routine inside it.
 * cpcNameOf reduces a path to a name the CPC accepts, or to nothing, and that name goes into both
 * the program text and the loader's own file name.
 */
#include "formats/basic_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/amsdos_file.h"
#include "formats/amsdos_header.h"

namespace tessel::formats {
namespace {

namespace fs = std::filesystem;

TEST(BasicLoader, OneLineThatLoadsTheScreenAndCallsItsRoutine) {
    const auto bytes = basicLoaderBytes({"PHOTO", "BIN"}, 0xC7D0);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "10 LOAD\"PHOTO.BIN\":CALL &C7D0\r\n");
    // Plain text: no AMSDOS header, which a CPC would take for a binary program.
    EXPECT_FALSE(hasAmsdosHeader(bytes));
    // An empty extension drops the dot as well.
    const auto bare = basicLoaderBytes({"PIC", ""}, 0xC7D0);
    EXPECT_EQ(std::string(bare.begin(), bare.end()), "10 LOAD\"PIC\":CALL &C7D0\r\n");
}

// Names are cut to 8 characters and extensions to 3; of several extensions only the last stays, so
// PHOTO.PNG.BIN becomes PHOTO.BIN.
TEST(BasicLoader, ScreenNamesAsTheCpcSeesThem) {
    const struct {
        const char* file;
        std::optional<CpcName> cpc;
    } kCases[] = {
        {"out/photo.bin", CpcName{"PHOTO", "BIN"}},
        {"PHOTO.PNG.BIN", CpcName{"PHOTO", "BIN"}},
        {"averylongname.screen", CpcName{"AVERYLON", "SCR"}},
        {"pic", CpcName{"PIC", ""}},
        {"my-pic_2.bin", CpcName{"MY-PIC_2", "BIN"}},
        {".bin", std::nullopt},           // no name
        {"my pic.bin", std::nullopt},     // a space
        {"say\"hi\".bin", std::nullopt},  // would end the BASIC string
        {"caf\xc3\xa9.bin", std::nullopt},
        {"pic.b n", std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(cpcNameOf(c.file), c.cpc);
    }
    EXPECT_EQ(basicLoaderPathFor("out/photo.png.bin", {"PHOTO", "BIN"}), fs::path("out/PHOTO.BAS"));
}

TEST(BasicLoader, TheScreenFileHeaderStartsTheRoutine) {
    const auto header = makeAmsdosHeader(0xC7D0);
    EXPECT_EQ(header[26], 0xD0);
    EXPECT_EQ(header[27], 0xC7);
    EXPECT_TRUE(hasAmsdosHeader(header));
    // Every other byte as the plain export has it.
    auto plain = makeAmsdosHeader();
    plain[26] = 0xD0, plain[27] = 0xC7;
    // The comparison stops before offset 67 because the checksum there covers the changed address
    // bytes and so differs.
    EXPECT_EQ(std::vector<std::uint8_t>(header.begin(), header.begin() + 67),
              std::vector<std::uint8_t>(plain.begin(), plain.begin() + 67));
}

}  // namespace
}  // namespace tessel::formats
