// The palette file written beside a screen, read back by the reader and laid out as the palette
// files that a paint program saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "formats/amsdos_header.h"
#include "formats/palette_file.h"
#include "tests/support/test_files.h"

namespace tessel::formats {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

TEST(PaletteFileWriter, ReadsBackAsTheModeInksAndBorderWritten) {
    const struct {
        int mode;
        std::array<std::uint8_t, 16> pens;
        std::uint8_t border;
    } kCases[] = {
        {0, {20, 24, 13, 15, 11, 10, 14, 30, 28, 4, 21, 23, 26, 22, 5, 0}, 11},
        {1, {4, 10, 19, 12, 11, 20, 21, 13, 6, 30, 31, 7, 18, 25, 4, 23}, 4},
        {2, {20, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31}, 20},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        const Bytes file = paletteFileBytes(c.mode, c.pens, c.border);
        ASSERT_EQ(file.size(), 128u + 239u);
        ASSERT_TRUE(hasAmsdosHeader(file));
        EXPECT_EQ(parsePaletteFile(file), PaletteReading(PaletteFile{c.mode, c.pens, c.border}));
    }
}

TEST(PaletteFileWriter, HeaderAndBodyByteForByte) {
    std::array<std::uint8_t, 16> pens{};
    for (std::size_t pen = 0; pen < pens.size(); ++pen) pens[pen] = static_cast<std::uint8_t>(pen);
    // A number above 31 is stored by its low five bits, with bit 6 set.
    pens[15] = 0xFF;
    const Bytes file = paletteFileBytes(2, pens, 0x14);

    Bytes header(128, 0);
    const std::string name = "SCREEN  PAL";
    std::copy(name.begin(), name.end(), header.begin() + 1);
    header[18] = 2;                        // binary
    header[21] = 0x09, header[22] = 0x88;  // loaded at &8809
    header[24] = 239, header[64] = 239;    // length
    unsigned sum = 0;
    for (int i = 0; i < 67; ++i) sum += header[i];
    header[67] = static_cast<std::uint8_t>(sum), header[68] = static_cast<std::uint8_t>(sum >> 8);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 128), header);

    Bytes body{2, 0, 0};
    for (std::size_t pen = 0; pen < 16; ++pen)
        body.insert(body.end(), 12, static_cast<std::uint8_t>(0x40 | (pens[pen] & 31)));
    body.insert(body.end(), 12, 0x54);
    body.resize(239, 0);
    EXPECT_EQ(Bytes(file.begin() + 128, file.end()), body);
}

TEST(PaletteFileWriter, NamedAfterTheScreenInItsLetterCase) {
    const struct {
        const char* screen;
        const char* palette;
    } kCases[] = {
        {"dir/PHOTO.BIN", "dir/PHOTO.PAL"},
        {"PHOTO.PNG.BIN", "PHOTO.PNG.PAL"},
        {"photo.bin", "photo.pal"},
        {"Photo.Bin", "Photo.pal"},
        {"PHOTO.1", "PHOTO.PAL"},
        {"photo", "photo.pal"},
        {"PHOTO", "PHOTO.PAL"},
    };
    for (const auto& c : kCases) EXPECT_EQ(paletteFilePathFor(c.screen), fs::path(c.palette));
}

// The palette files saved by a paint program: their layout is the writer's, apart from what
// the writer sets on purpose (animation off, its own header).
TEST(PaletteFileWriter, LaidOutAsRealPaletteFiles) {
    const fs::path folder = TESSEL_REAL_FIXTURES;
    if (!fs::is_directory(folder)) GTEST_SKIP() << "real CPC files not found in " << folder;
    for (const char* name : {"pocky_009.pal", "blinky_title_disk.pal"}) {
        SCOPED_TRACE(name);
        const Bytes real = test::readFile(folder / name);
        const auto reading = parsePaletteFile(real);
        const auto* palette = std::get_if<PaletteFile>(&reading);
        ASSERT_TRUE(palette);
        const Bytes written = paletteFileBytes(palette->mode, palette->pens, palette->border);
        EXPECT_EQ(parsePaletteFile(written), reading);
        // The bodies agree byte for byte but for the two animation bytes (the real files have
        // &FF, &19 there; the writer turns animation off with 0, 0). On the
        // disc they are longer: records are padded, and one header counts a record of filler.
        const auto realBody = amsdosData(real);
        const auto writtenBody = amsdosData(written);
        ASSERT_GE(realBody.size(), writtenBody.size());
        EXPECT_EQ(realBody[0], writtenBody[0]);
        for (std::size_t i = 3; i < kPaletteBodySize; ++i)
            ASSERT_EQ(realBody[i], writtenBody[i]) << i;
        for (std::size_t i = kPaletteBodySize; i < kPaletteSavedBodySize; ++i)
            EXPECT_EQ(realBody[i], 0) << i;
        EXPECT_EQ(real[18], written[18]);  // both binary
    }
}

}  // namespace
}  // namespace tessel::formats
