// Real snapshots from the shared fixtures folder, when it is there, seen as the machine shows
// them: the CRTC's displayed area and, for a Plus, the ASIC palette. The pictures' hashes (FNV-1a
// of one pen number per CPC pixel) were worked out independently of this code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "codec/asic_palette.h"
#include "codec/crtc_decoder.h"
#include "codec/embedded_palette.h"
#include "codec/snapshot_header.h"
#include "codec/snapshot_memory.h"
#include "formats/amsdos_header.h"
#include "formats/palette_file.h"
#include "tests/support/byte_hash.h"
#include "tests/support/test_files.h"

namespace tessel::codec {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// SetUp tests this folder before a test body runs, so the tests below build their paths from it
// directly.
const fs::path kFixtures = TESSEL_REAL_FIXTURES;

using test::fnv1a;

// The size follows from the registers. The width is r1 * 2 bytes times the pixels in a byte (2, 4
// or 8 for modes 0, 1 and 2), and the height is r6 * (r9 + 1). With r1 = 50, r6 = 35 and r9 = 7 in
// mode 2 that is 100 * 8 = 800 by 280.
struct RealScreen {
    const char* file;
    int r1, r6, r9, r12, r13;
    int mode, width, height;
    std::uint32_t penHash;
};

// Bits 4 and 5 of r12 choose the 16 KB block: 0x30 is 0xC000 and 0x10 is 0x4000. The low two bits
// and r13 give the start in units of two bytes, so 0x33, 0x70 starts 0x370 * 2 = 0x6E0 bytes into
// its block. The 192 by 272 pictures take 96 * 272 = 26112 bytes, more than one block holds.
const RealScreen kRealScreens[] = {
    {"amstradpc_test_v1.sna", 40, 25, 7, 0x33, 0x70, 1, 320, 200, 0x3E832E64},
    {"chips_dtc_v2.sna", 50, 35, 7, 0x10, 0x00, 2, 800, 280, 0x908CF3D4},
    {"blinky_tileset2_overscan.sna", 48, 34, 7, 0x0C, 0x10, 0, 192, 272, 0x1A59D3A3},
    {"blinky_tileset_plain576k.sna", 48, 34, 7, 0x0C, 0x10, 0, 192, 272, 0x6537741B},
    {"chips_1943.sna", 40, 25, 7, 0x30, 0x00, 0, 160, 200, 0xEA6E5793},
    {"blinky_ancien_cpcplus.sna", 40, 25, 7, 0x30, 0x00, 0, 160, 200, 0xBC59AD52},
    {"blinky_ocp_mode1.sna", 40, 25, 7, 0x30, 0x00, 1, 320, 200, 0x19FCB51A},
};

// These files are optional, so a missing folder skips the tests instead of failing them.
class RealHardwareView : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(kFixtures))
            GTEST_SKIP() << "real fixtures not found at " << kFixtures << " (optional)";
    }
};

// The base 64 KB: the dump's first 64 KB, or MEM0.
std::optional<BaseMemory> baseMemoryOf(const Bytes& file, const SnapshotMemory& memory) {
    // With chunks, the parser has already put MEM0 into memory.base. A plain dump is copied from
    // the file here.
    if (memory.kind == SnapshotMemoryKind::Chunks) return memory.base;
    // Without this test, copy_n would read past the end of a file shorter than the header and 64
    // KB. Callers must check the optional before they use it.
    if (file.size() < kSnaHeaderSize + kBaseMemorySize) return std::nullopt;
    BaseMemory base{};
    std::copy_n(file.begin() + kSnaHeaderSize, kBaseMemorySize, base.begin());
    return base;
}

TEST_F(RealHardwareView, EachSnapshotShowsTheAreaItsRegistersSet) {
    PenPixels pens{};
    // Each pen's "colour" is its own number, so the decoded canvas holds pen numbers and the hash
    // does not depend on a palette.
    for (int p = 0; p < 16; ++p) pens[p] = static_cast<std::uint32_t>(p);
    for (const auto& real : kRealScreens) {
        SCOPED_TRACE(real.file);
        const Bytes file = test::readFile(kFixtures / real.file);
        const auto registers = snaCrtcRegisters(file);
        EXPECT_EQ(registers[1], real.r1);
        EXPECT_EQ(registers[6], real.r6);
        EXPECT_EQ(registers[9], real.r9);
        EXPECT_EQ(registers[12], real.r12);
        EXPECT_EQ(registers[13], real.r13);
        const auto memory = parseSnapshotMemory(file);
        ASSERT_TRUE(memory.ok());
        const auto base = baseMemoryOf(file, memory.value());
        ASSERT_TRUE(base);
        const auto screen = crtcScreen(registers);
        ASSERT_TRUE(screen.ok());
        const int mode = snaScreenMode(parseSnaHeader(file));
        EXPECT_EQ(mode, real.mode);
        // The canvas is sized by the code under test. Its size is asserted before decoding, so a
        // wrong width or height is reported as such and not as a wrong hash.
        Canvas picture(crtcCanvasWidth(mode, screen.value()), crtcCanvasHeight(screen.value()));
        ASSERT_EQ(picture.width, real.width);
        ASSERT_EQ(picture.height, real.height);
        ASSERT_TRUE(decodeCrtcScreen(mode, *base, screen.value(), pens, picture.span()));
        // A pixel holds a pen number from 0 to 15, so narrowing it to a byte loses nothing, and
        // the hash takes one byte for each pixel.
        Bytes penBytes(picture.pixels.begin(), picture.pixels.end());
        EXPECT_EQ(fnv1a(penBytes), real.penHash);
    }
}

TEST_F(RealHardwareView, PlusSnapshotsTakeTheirAsicPaletteAndOthersNone) {
    // An ASIC colour has four bits per channel, spread to eight by multiplying by 17: 6 gives 0x66
    // and 15 gives 0xFF. The zeros in the rows without a palette are fillers that are not
    // compared.
    const struct {
        const char* file;
        bool plus;
        Rgb pen0, pen7, border;
    } kCases[] = {
        {"blinky_ancien_cpcplus.sna", true, makeRgb(0x00, 0x66, 0x66), makeRgb(0xFF, 0xFF, 0x00),
         makeRgb(0, 0, 0)},
        {"blinky_tileset2_overscan.sna", true, makeRgb(0, 0, 0), makeRgb(0xFF, 0xFF, 0xFF),
         makeRgb(0, 0, 0)},
        {"blinky_tileset_plain576k.sna", true, makeRgb(0, 0, 0), makeRgb(0xFF, 0xFF, 0xFF),
         makeRgb(0, 0, 0)},
        {"chips_1943.sna", false, 0, 0, 0},
        {"amstradpc_test_v1.sna", false, 0, 0, 0},
        {"blinky_ocp_mode1.sna", false, 0, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        const Bytes file = test::readFile(kFixtures / c.file);
        const auto memory = parseSnapshotMemory(file);
        ASSERT_TRUE(memory.ok());
        const auto palette = snapshotAsicPalette(file, memory.value());
        // This asserts both outcomes: a Plus file must give a palette, the others must give none.
        // The latter end here, before the empty optional is read.
        ASSERT_EQ(palette.has_value(), c.plus);
        if (!palette) continue;
        EXPECT_EQ(palette->pens[0], c.pen0);
        EXPECT_EQ(palette->pens[7], c.pen7);
        EXPECT_EQ(palette->border, c.border);
    }
}

TEST_F(RealHardwareView, ScreenFilesStartAfterARealHeaderOnly) {
    // Files with and without a header share the .scr extension, so the answer has to come from
    // their bytes.
    const struct {
        const char* file;
        bool header;
    } kCases[] = {
        {"blinky_title_disk.scr", true},
        {"blinky_title_raw.scr", false},
        {"blinky_gameover_disk.scr", true},
        {"blinky_gameover_pc.scr", true},
        {"blinky_fin_raw.scr", false},
        {"pocky_title.scr", true},
        {"pocky_009.scr", true},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(formats::hasAmsdosHeader(test::readFile(kFixtures / c.file)), c.header) << c.file;
    const Bytes disk = test::readFile(kFixtures / "blinky_title_disk.scr");
    const Bytes raw = test::readFile(kFixtures / "blinky_title_raw.scr");
    const auto data = formats::amsdosData(disk);
    // The sizes must agree first, because std::equal takes its length from data alone and would
    // run past the end of a shorter raw.
    ASSERT_EQ(data.size(), raw.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), raw.begin()));
}

TEST_F(RealHardwareView, PaletteFilesBesideTheirScreensGiveModeAndInks) {
    // The palette file is found through the screen's own name. The last check of this test shows
    // it: pocky_009.pal is in the same folder, yet it is not taken for pocky_title.scr.
    const auto found = formats::paletteFileBeside(kFixtures / "blinky_title_disk.scr");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "blinky_title_disk.pal");
    const auto title = formats::readPaletteFile(*found);
    // readPaletteFile returns a variant, and std::get throws if it holds something else. The
    // assertion turns that into a plain test failure.
    ASSERT_TRUE(std::holds_alternative<formats::PaletteFile>(title));
    EXPECT_EQ(std::get<formats::PaletteFile>(title).mode, 0);

    const auto pocky = formats::readPaletteFile(kFixtures / "pocky_009.pal");
    ASSERT_TRUE(std::holds_alternative<formats::PaletteFile>(pocky));
    // The order is mode, sixteen pens, border. The pens are hardware colour numbers from 0 to 31
    // without the 0x40 that the file adds: 0x14 is stored as 0x54.
    const formats::PaletteFile expected{0,
                                        {0x14, 0x18, 0x0D, 0x0F, 0x0B, 0x0A, 0x0E, 0x1E, 0x1C, 0x04,
                                         0x15, 0x17, 0x1A, 0x16, 0x05, 0x00},
                                        0x0B};
    EXPECT_EQ(std::get<formats::PaletteFile>(pocky), expected);
    EXPECT_FALSE(formats::paletteFileBeside(kFixtures / "pocky_title.scr"));
}

TEST_F(RealHardwareView, EmbeddedPaletteOnlyWhereTheLoaderIs) {
    const Bytes pocky = test::readFile(kFixtures / "pocky_title.scr");
    // The header is taken off first, so that offsets count from the start of the screen. The
    // palette itself sits in a gap between blocks, where it does not show.
    const auto palette = embeddedPalette(formats::amsdosData(pocky));
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->mode, 0);
    // These are ink numbers from 0 to 26, unlike the hardware numbers of a palette file. The same
    // sixteen bytes are at 0x17D1 in the screen, and RealFiles checks that a patch keeps them.
    const PenInkTable inks{0x1A, 0x0E, 0x00, 0x0D, 0x11, 0x02, 0x03, 0x04,
                           0x11, 0x0A, 0x0E, 0x10, 0x12, 0x16, 0x01, 0x0E};
    EXPECT_EQ(palette->inks, inks);
    // These screens have no such loader. The list mixes files with an AMSDOS header and one
    // without, blinky_fin_raw.scr, so neither form may give a false find.
    for (const char* other : {"blinky_gameover_disk.scr", "blinky_title_disk.scr", "pocky_009.scr",
                              "blinky_fin_raw.scr"}) {
        const Bytes file = test::readFile(kFixtures / other);
        EXPECT_FALSE(embeddedPalette(formats::amsdosData(file))) << other;
    }
}

}  // namespace
}  // namespace tessel::codec
