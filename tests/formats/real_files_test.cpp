// Checks against real CPC files, when the folder of them is at hand (TESSEL_REAL_FIXTURES).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>
#include <vector>

#include "codec/decoders.h"
#include "codec/encoder.h"
#include "codec/palette.h"
#include "formats/screen_file.h"
#include "formats/snapshot_file.h"
#include "tests/support/random_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::formats {
namespace {

namespace fs = std::filesystem;

// GTEST_SKIP in SetUp also keeps the test body from running, so without the folder these tests
// count as skipped, not failed. The bodies can therefore open their files without testing for the
// folder again.
class RealFiles : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(folder_))
            GTEST_SKIP() << "real CPC files not found in " << folder_
                         << " (configure with -DTESSEL_REAL_FIXTURES=FOLDER)";
    }
    fs::path file(const char* name) const { return folder_ / name; }

private:
    fs::path folder_ = TESSEL_REAL_FIXTURES;
};

TEST_F(RealFiles, RawAndDiscCopiesOfAScreenGiveTheSameBytes) {
    // Positions count from 1, so position 1 is the first byte of the raw copy, while the disc copy
    // is read from behind its AMSDOS header. Equal results show that the header is left out and
    // that nothing is shifted.
    const auto raw = readScreenAt(file("blinky_title_raw.scr"), 1);
    const auto disc = readScreenAt(file("blinky_title_disk.scr"), codec::kAmsdosScreenPosition);
    ASSERT_TRUE(raw);
    ASSERT_TRUE(disc);
    EXPECT_EQ(raw.value(), disc.value());
}

TEST_F(RealFiles, SnapshotHeadersOfPlainDumps) {
    using Palette = std::array<std::uint8_t, 17>;
    // multiConfig holds the mode in its low two bits: 0x8E & 3 is 2, and 0x8D & 3 is 1. The
    // palette has seventeen entries, the sixteen pens and then the border.
    struct Case {
        const char* name;
        std::uint8_t version, multiConfig, mode;
        Palette palette;
        std::uint16_t dumpKb;
    } const cases[] = {
        {"amstradpc_test_v1.sna",
         1,
         0x89,
         1,
         {0x04, 0x0a, 0x13, 0x0c, 0x0b, 0x14, 0x15, 0x0d, 0x06, 0x1e, 0x1f, 0x07, 0x12, 0x19, 0x04,
          0x17, 0x04},
         64},
        {"chips_dtc_v2.sna",
         2,
         0x8E,
         2,
         {0x14, 0x14, 0x03, 0x0b, 0x0b, 0x14, 0x15, 0x0d, 0x06, 0x1e, 0x1f, 0x07, 0x12, 0x19, 0x0a,
          0x07, 0x14},
         128},
        {"chips_ghosts_n_goblins_64k.sna",
         3,
         0x8D,
         1,
         {0x14, 0x0b, 0x1e, 0x0b, 0x0b, 0x0b, 0x0b, 0x0b, 0x15, 0x15, 0x15, 0x15, 0x0e, 0x0e, 0x0e,
          0x0e, 0x14},
         64},
        {"chips_1943.sna",
         3,
         0x8C,
         0,
         {0x04, 0x14, 0x15, 0x0b, 0x1f, 0x1c, 0x0c, 0x1e, 0x0e, 0x0a, 0x13, 0x07, 0x00, 0x16, 0x02,
          0x19, 0x14},
         128},
        {"chips_tire_au_flan.sna",
         3,
         0x8D,
         1,
         {0x18, 0x0b, 0x1b, 0x00, 0x0b, 0x14, 0x15, 0x0d, 0x06, 0x1e, 0x1f, 0x07, 0x12, 0x19, 0x04,
          0x17, 0x18},
         128},
        {"blinky_tileset_plain576k.sna",
         3,
         0x84,
         0,
         {0x0b, 0x14, 0x19, 0x0c, 0x0b, 0x14, 0x15, 0x0d, 0x06, 0x1e, 0x1f, 0x07, 0x12, 0x19, 0x0a,
          0x07, 0x0b},
         128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto header = readSnaHeader(file(c.name));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->version, c.version);
        EXPECT_EQ(header->multiConfig, c.multiConfig);
        // The separate mode byte is 0 in these files, even in those that show mode 1 or 2, so the
        // mode checked next cannot have come from it.
        EXPECT_EQ(header->modeByte, 0);
        EXPECT_EQ(codec::snaScreenMode(header.value()), c.mode);
        EXPECT_EQ(header->palette, c.palette);
        EXPECT_EQ(header->dumpSizeKb, c.dumpKb);
        codec::PenInkTable inks{};
        // Only the sixteen pens become inks. The border, at index 16, is covered by the raw
        // palette comparison above.
        for (int i = 0; i < 16; ++i) inks[i] = codec::Get_GA_Color(c.palette[i]);
        EXPECT_EQ(codec::snaPenInks(header.value()), inks);
        EXPECT_TRUE(readSnapshotScreen(file(c.name)));
    }
}

TEST_F(RealFiles, DecodingAndEncodingAScreenGivesBackEveryShownByte) {
    const auto screen =
        readScreenAt(file("blinky_gameover_disk.scr"), codec::kAmsdosScreenPosition);
    ASSERT_TRUE(screen);
    codec::InkRgbTable ink{};
    codec::PenInkTable pen{};
    codec::InitPalette(ink, pen);
    const codec::PenRgbTable working = codec::workingPensFromInks(ink, pen);
    // The canvas holds colours, not pen numbers. The decoder's table and the encoder's are built
    // from the same ink and pen tables, so the encoder can find the pen of each colour again.
    codec::PenPixels decodePens{};
    for (int p = 0; p < 16; ++p) decodePens[p] = ink[pen[p]];

    codec::Canvas canvas(320, codec::kScreenLines);
    ASSERT_TRUE(codec::decodeScreen(1, screen.value(), decodePens, canvas.span()));
    // Gap bytes hold no pixel, so they are lost on the way through the canvas and come back as 0.
    // That is why the comparison below expects the original byte only at shown indexes.
    const codec::ScreenBytes again = encodeMode1(std::as_const(canvas).span(), working);
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        ASSERT_EQ(again[i], codec::isShownIndex(i) ? screen.value()[i] : 0) << "index " << i;
}

// This screen keeps Z80 code at 0xC7D0 and its inks at 0xD7D0, both in gaps between blocks;
// putting a new screen over it must leave them working.
TEST_F(RealFiles, ANewScreenKeepsTheCodeInTheGaps) {
    test::TempDir dir;
    const auto original = test::readFile(file("pocky_title.scr"));
    test::writeFile(dir / "title.scr", original);
    // The patch goes to a copy in a temporary folder, so the fixture keeps its bytes. Position 129
    // is the first byte after the 128-byte header.
    ASSERT_TRUE(patchScreenKeepingGaps(dir / "title.scr", 129, test::randomScreen(1)));
    const auto now = test::readFile(dir / "title.scr");
    // The screen starts at 0xC000 in memory and at offset 128 in the file, so the code at 0xC7D0
    // is at 128 + 0x7D0 = 2128. These offsets lie in the gaps after the first and third blocks.
    for (std::size_t at : {128 + 0x7D0, 128 + 0x7D1, 128 + 0x17D0, 128 + 0x17E0})
        EXPECT_EQ(now[at], original[at]) << "offset " << at;
    // The inks take the sixteen bytes from 0x17D1 to 0x17E0, right after the byte at 0x17D0.
    // Comparing them with fixed numbers also shows that the fixture is the expected file.
    const std::uint8_t inks[16] = {0x1a, 0x0e, 0x00, 0x0d, 0x11, 0x02, 0x03, 0x04,
                                   0x11, 0x0a, 0x0e, 0x10, 0x12, 0x16, 0x01, 0x0e};
    EXPECT_TRUE(std::equal(std::begin(inks), std::end(inks), now.begin() + 128 + 0x17D1));
}

}  // namespace
}  // namespace tessel::formats
