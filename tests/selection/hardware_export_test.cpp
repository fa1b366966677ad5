// The exports of a selection in the machine's own view: the displayed area laid out as a standard
// screen, and a standard screen patched into a snapshot through its CRTC addresses. Both are
// checked against a reference of the address rule written out here, byte by byte.
#include "selection/hardware_export.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "codec/decoders.h"
#include "codec/gate_array.h"
#include "selection/screen_export.h"
#include "tests/selection/selection_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::selection::test {
namespace {

using tessel::test::readFile;
using tessel::test::SnapshotBuilder;
using tessel::test::writeFile;

// The snapshots and the references read this one memory, so a displayed byte is wrong exactly when
// it came from another address holding another value.
const codec::BaseMemory kMemory = tessel::test::patternedMemory(7);

using Registers = tessel::test::DisplayRegisters;

// Pens 0 to 3 in four different colours (inks 0, 26, 6, 18), every CRTC register standard except
// the five given.
SnapshotBuilder snapshotWith(const Registers& r, std::uint8_t multiConfig = 0x8D) {
    SnapshotBuilder snapshot = snapshotWithInks();
    // The low two bits of the multi-configuration value pick the mode: 0x8C is mode 0, 0x8D mode 1
    // and 0x8E mode 2.
    snapshot.multiConfig(multiConfig).crtc(r);
    return snapshot;
}

// The memory address of byte `x` of displayed line `y`, straight from the address rule.
int referenceAddress(const Registers& r, int y, int x) {
    // Only five bits of R9 count and it holds the lines per row less one, so 7 gives 8 lines and 7
    // | 32 gives 8 as well.
    const int lines = (r.r9 & 31) + 1;
    const int row = y / lines, raster = y % lines;
    // A character is two bytes wide, hence x / 2. The sum is kept to 14 bits: from R12/R13 =
    // 0x3FF0, character 16 of the first row is at 0x4000, which becomes 0.
    const int ma = ((r.r12 & 63) * 256 + r.r13 + row * r.r1 + x / 2) % 16384;
    // Bits 12 and 13 choose the 16K page, the raster line the 2K block, the low ten bits the
    // character; bits 10 and 11 drop out. With R12/R13 = 0x3370, y = 8 and x = 3 give ma = 0x3370
    // + 40 + 1 = 0x3399, so the address is 0xC000 + 0x732 + 1 = 0xC733.
    return (((ma & 0x3000) << 2) | ((raster & 7) << 11) | ((ma & 0x3FF) << 1)) + (x & 1);
}

// What the export should write: the displayed bytes of the top-left 80x200, zero elsewhere.
codec::ScreenBytes referenceExport(const codec::BaseMemory& memory, const Registers& r) {
    // Width is in bytes, at most 64 characters, and height at most 312 lines. Bit 7 of R6 is
    // masked off, so 25 | 128 still means 25 rows.
    const int width = std::min(r.r1, 64) * 2;
    const int height = std::min((r.r6 & 127) * ((r.r9 & 31) + 1), 312);
    codec::ScreenBytes screen{};
    // Both limits apply at once: 48x34 characters are 96 bytes by 272 lines and are cut to 80x200,
    // while 32x20 fill only 64 bytes of 160 lines and leave the rest zero.
    for (int y = 0; y < std::min(height, 200); ++y)
        for (int x = 0; x < std::min(width, 80); ++x)
            screen[codec::screenIndex(y, x)] = memory[referenceAddress(r, y, x)];
    return screen;
}

Selection selectIn(View view, const tessel::test::TempDir& dir, const std::string& name,
                   const Bytes& bytes) {
    // The file is written just before it is selected and stays in `dir`, so a test can place a
    // palette file beside it first and patch it afterwards.
    writeFile(dir / name, bytes);
    RecordingPictures pictures;
    return select(dir / name, pictures, std::nullopt, view);
}

// One displayed area and mode, with the exact warning text the export must give for it.
struct ExportCase {
    const char* label;
    Registers registers;
    std::uint8_t multiConfig;
    const char* warning;  // nullptr: none
};
// GoogleTest finds this overload by argument lookup and prints the label; without it a failing
// case would be shown as raw bytes of the struct.
void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.label; }

class HardwareExportOf : public ::testing::TestWithParam<ExportCase> {};

// Each case runs twice, with the memory as a plain dump and in a MEM0 chunk, and both must give
// the same screen and warning.
TEST_P(HardwareExportOf, WritesTheDisplayedBytesAsAStandardScreen) {
    const ExportCase& c = GetParam();
    // In mode 1 the export matches pixels to pens by colour. Pens 0 to 3 all differ here, so the
    // original bytes come back; two equal pens would break this comparison.
    const codec::ScreenBytes expected = referenceExport(kMemory, c.registers);
    tessel::test::TempDir dir;
    const SnapshotBuilder snapshot = snapshotWith(c.registers, c.multiConfig);
    // The builder is copied for each form, so neither file can carry the memory added for the
    // other.
    for (const Bytes& file : {SnapshotBuilder(snapshot).dump(kMemory).bytes(),
                              SnapshotBuilder(snapshot).mem0(kMemory).bytes()}) {
        const auto exported =
            hardwareExportedScreen(selectIn(View::Hardware, dir, "shown.sna", file));
        // A failed export ends the test here, before the lines below read its value.
        ASSERT_TRUE(exported.ok()) << formats::describe(exported.error());
        EXPECT_TRUE(exported->screen == expected);
        if (c.warning) {
            // A missing warning turns into "(none)" and fails as a readable text difference
            // instead of reading an empty optional.
            EXPECT_EQ(exported->warning.value_or("(none)"), c.warning);
        } else {
            EXPECT_EQ(exported->warning, std::nullopt);
        }
    }
}

// The sizes in the warnings follow from the registers: 48 characters are 384 pixels in mode 1 and
// 192 in mode 0, 50 are 800 in mode 2, and 34 rows of 8 lines are 272. Fifty rows of 4 lines make
// 200, so that case has no warning. Labels become test names and must be unique, with letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Areas, HardwareExportOf,
    ::testing::Values(
        ExportCase{"Standard", {}, 0x8D, nullptr},
        ExportCase{"Scrolled", {40, 25, 7, 0x33, 0x70}, 0x8D, nullptr},
        ExportCase{"WrapsPastTheEndOfTheScreen", {40, 25, 7, 0x3F, 0xF0}, 0x8D, nullptr},
        ExportCase{"ShortRowsOfFourLines", {40, 50, 3, 0x30, 0x00}, 0x8D, nullptr},
        ExportCase{"RowCountAsTheCrtcKeepsIt", {40, 25 | 128, 7, 0x30 | 64, 0x00}, 0x8D, nullptr},
        ExportCase{"Overscan32K",
                   {48, 34, 7, 0x0C, 0x10},
                   0x8D,
                   "the CPC displays 384x272; only its top-left 320x200 is written"},
        ExportCase{"Overscan32KMode0",
                   {48, 34, 7, 0x0C, 0x10},
                   0x8C,
                   "the CPC displays 192x272; only its top-left 160x200 is written"},
        ExportCase{"Mode2", {40, 25, 7, 0x30, 0x00}, 0x8E, nullptr},
        ExportCase{"Smaller",
                   {32, 20, 7, 0x30, 0x00},
                   0x8D,
                   "the CPC displays 256x160; the rest of the 320x200 written is zero bytes"},
        ExportCase{"WiderButShorter",
                   {50, 20, 7, 0x10, 0x00},
                   0x8E,
                   "the CPC displays 800x160; only its top-left 640x160 is written and the rest "
                   "of the 640x200 is zero bytes"}),
    [](const auto& info) { return std::string(info.param.label); });

// With standard registers the displayed area is the standard screen itself, so the export in the
// machine's view and the designed one must agree byte for byte.
TEST(HardwareExport, StandardRegistersGiveTheDesignedExport) {
    tessel::test::TempDir dir;
    for (const Bytes& file :
         {snapshotWith({}).dump(kMemory).bytes(), snapshotWith({}).mem0(kMemory).bytes(),
          tessel::test::AmsdosFileBuilder(tessel::test::randomScreen(3)).bytes()}) {
        // The size tells the screen file from the two snapshots, which gives each file the
        // extension that fits its contents.
        const std::string name = file.size() == formats::kAmsdosFileSize ? "std.scr" : "std.sna";
        SCOPED_TRACE(name);
        const auto designed = exportedScreen(selectIn(View::Designed, dir, name, file), {});
        const auto shown = hardwareExportedScreen(selectIn(View::Hardware, dir, name, file));
        // Both results are checked before either value is read, since the comparison needs the two
        // screens.
        ASSERT_TRUE(designed.ok() && shown.ok());
        EXPECT_TRUE(shown->screen == designed.value());
        EXPECT_EQ(shown->warning, std::nullopt);
    }
}

TEST(HardwareExport, ModeOneIsMatchedAgainstThePensAsShown) {
    // Pens 1 and 2 both show the Gate Array's colour 0x0B (0x4B is the same number with bit 6
    // set): the first equal pen wins, so pen-2 pixels are written as pen 1.
    tessel::test::TempDir dir;
    codec::BaseMemory memory{};
    // In mode 1 the high four bits of a byte hold bit 0 of its pixels and the low four bits hold
    // bit 1, so 0x0F is pen 2 four times and 0xF0 is pen 1 four times.
    std::fill(memory.begin() + 0xC000, memory.end(), std::uint8_t{0x0F});  // four pen-2 pixels
    SnapshotBuilder snapshot = snapshotWith({});
    // Sixteen pens, then the border. These values take the place of the four distinct inks that
    // snapshotWith set.
    snapshot.palette({0x14, 0x0B, 0x4B, 0x12, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
                      0x14, 0x14, 0x14, 0x04});
    const auto exported = hardwareExportedScreen(
        selectIn(View::Hardware, dir, "same.sna", snapshot.dump(memory).bytes()));
    ASSERT_TRUE(exported.ok());
    EXPECT_EQ(exported->screen[0], 0xF0);     // pen 1
    // Each 2048-byte block shows 25 * 80 = 2000 bytes, so index 2000 is the first one not
    // displayed. It is 0x0F in memory, yet the export must not copy it. Index 16335 below is 7 *
    // 2048 + 1999, the last byte displayed.
    EXPECT_EQ(exported->screen[2000], 0x00);  // a gap byte stays 0
    EXPECT_EQ(exported->screen[16335], 0xF0);
}

TEST(HardwareExport, ScreenFilesGiveTheBytesTheViewReads) {
    tessel::test::TempDir dir;
    const codec::ScreenBytes screen = tessel::test::randomScreen(11);
    // The export leaves the bytes between the displayed parts at zero, so the expected screen
    // takes its gap bytes from an empty one.
    const codec::ScreenBytes shown = codec::withGapBytesOf(screen, codec::ScreenBytes{});
    // Without a valid header the screen starts at the first byte; a palette file makes it mode 0.
    const Bytes raw(screen.begin(), screen.end());
    // The palette file has to exist before the screen is selected. All its pens hold 0x54, one
    // single colour, so matching pixels to pens would merge them; the test passes only if mode 0
    // bytes are copied as they are.
    writeFile(dir / "raw.PAL", [] {
        Bytes palette(3 + 17 * 12, 0x54);
        palette[0] = 0;
        return palette;
    }());
    const Selection selected = selectIn(View::Hardware, dir, "raw.scr", raw);
    ASSERT_TRUE(selected.hardware && selected.hardware->ok());
    // Mode 1 here would mean the palette file was not picked up, and the comparison below would no
    // longer cover mode 0.
    ASSERT_EQ(selected.hardware->value().mode, 0);
    const auto exported = hardwareExportedScreen(selected);
    ASSERT_TRUE(exported.ok());
    EXPECT_TRUE(exported->screen == shown);
    EXPECT_EQ(exported->warning, std::nullopt);
}

// R1 = 0 leaves no character to display, so the export returns the view's own error. A picture has
// no hardware view, and the same call then gives the designed export without a warning.
TEST(HardwareExport, FailsAsTheViewFailsAndPicturesAreExportedAsDesigned) {
    tessel::test::TempDir dir;
    const auto nothing = hardwareExportedScreen(selectIn(
        View::Hardware, dir, "none.sna", snapshotWith({0, 25, 7, 0x30, 0}).dump(kMemory).bytes()));
    ASSERT_FALSE(nothing.ok());
    EXPECT_EQ(nothing.error(), codec::Error::NothingDisplayed);

    RecordingPictures pictures;
    // One byte is no real PNG: the picture comes from RecordingPictures, and the file only has to
    // be there.
    writeFile(dir / "pic.png", Bytes{1});
    const Selection picture = select(dir / "pic.png", pictures, std::nullopt, View::Hardware);
    const auto designed = exportedScreen(picture, {});
    const auto shown = hardwareExportedScreen(picture);
    ASSERT_TRUE(designed.ok() && shown.ok());
    EXPECT_TRUE(shown->screen == designed.value());
    EXPECT_EQ(shown->warning, std::nullopt);
}

// The file a patch through the CRTC should leave: every shown byte of `screen` at its address in
// the dump, nothing else changed.
Bytes patchedDump(Bytes file, const Registers& r, const codec::ScreenBytes& screen) {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 80; ++x)
            file[codec::kSnaHeaderSize + referenceAddress(r, y, x)] =
                screen[codec::screenIndex(y, x)];
    return file;
}

// A screen that differs from `memory` at every displayed address of `r`.
codec::ScreenBytes differingScreen(const codec::BaseMemory& memory, const Registers& r) {
    // The gap bytes stay random, so a patch that wrote them into memory would show up as a change
    // too many.
    codec::ScreenBytes screen = tessel::test::randomScreen(21);
    // XOR with a value other than zero changes any byte, so no displayed byte can match by chance.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 80; ++x)
            screen[codec::screenIndex(y, x)] =
                static_cast<std::uint8_t>(memory[referenceAddress(r, y, x)] ^ 0xA5);
    return screen;
}

// Registers that display 40x25 characters of 8 lines, the one size a patch accepts, at different
// places in memory.
struct PatchCase {
    const char* label;
    Registers registers;
};
void PrintTo(const PatchCase& c, std::ostream* out) { *out << c.label; }

class PatchThroughCrtc : public ::testing::TestWithParam<PatchCase> {};

// Checks the patch on a dump first, then on the same memory kept in a chunk, where the chunk has
// to be written anew.
TEST_P(PatchThroughCrtc, ChangesExactlyTheDisplayedBytes) {
    const Registers& r = GetParam().registers;
    const codec::ScreenBytes screen = differingScreen(kMemory, r);
    tessel::test::TempDir dir;
    const Bytes dump = snapshotWith(r).dump(kMemory).bytes();
    const Bytes expected = patchedDump(dump, r, screen);

    writeFile(dir / "dump.sna", dump);
    ASSERT_TRUE(patchScreenThroughCrtc(dir / "dump.sna", screen).ok());
    const Bytes patched = readFile(dir / "dump.sna");
    // The sizes must agree before the loop below indexes both files with one counter.
    ASSERT_EQ(patched.size(), dump.size());
    EXPECT_TRUE(patched == expected);
    int changed = 0;
    for (std::size_t i = 0; i < dump.size(); ++i) changed += patched[i] != dump[i];
    // 80 * 200 = 16000. The count shows that the reference itself reaches that many separate
    // addresses, so the comparison above cannot pass on a patch that did too little.
    EXPECT_EQ(changed, 16000);

    // Kept in chunks: the same memory in MEM0, stored whole, the other chunks as they were.
    codec::BaseMemory memory = kMemory;
    // The dump must end with the memory: everything after the header is copied, and more than the
    // memory's size would run past its end.
    std::copy(expected.begin() + codec::kSnaHeaderSize, expected.end(), memory.begin());
    // A chunk behind MEM0 has to survive unchanged even when MEM0 changes length and moves it.
    const Bytes rom(300, 0x77);
    for (const tessel::test::Mem0 form :
         {tessel::test::Mem0::Compressed, tessel::test::Mem0::Stored}) {
        writeFile(dir / "chunks.sna",
                  snapshotWith(r).mem0(kMemory, form).chunk("ROMS", rom).bytes());
        ASSERT_TRUE(patchScreenThroughCrtc(dir / "chunks.sna", screen).ok());
        // The expected file is built with a stored MEM0 in both rounds, so a compressed chunk must
        // come out stored once its memory has changed.
        EXPECT_TRUE(
            readFile(dir / "chunks.sna") ==
            snapshotWith(r).mem0(memory, tessel::test::Mem0::Stored).chunk("ROMS", rom).bytes());
    }
}

// Whole files are compared, so a MEM0 chunk whose memory stays the same must keep its encoding,
// and the zero gap bytes of the export must not reach memory.
TEST_P(PatchThroughCrtc, ItsOwnExportPatchedBackLeavesTheFileAsItWas) {
    const Registers& r = GetParam().registers;
    tessel::test::TempDir dir;
    for (const Bytes& file : {snapshotWith(r).dump(kMemory).bytes(),
                              snapshotWith(r).mem0(kMemory).chunk("ROMS", Bytes(9, 2)).bytes()}) {
        const auto exported =
            hardwareExportedScreen(selectIn(View::Hardware, dir, "own.sna", file));
        ASSERT_TRUE(exported.ok());
        ASSERT_TRUE(patchScreenThroughCrtc(dir / "own.sna", exported->screen).ok());
        EXPECT_TRUE(readFile(dir / "own.sna") == file);
    }
}

// Scrolled starts at 0x3370 and passes 0x3400 after 144 characters, which leads back to 0xC000 in
// the same page; the case starting at 0x3FF0 moves on to page 0 after 16. LowPage sets bits beyond
// those the CRTC keeps: 25 | 128 counts as 25 rows and 7 | 32 as 8 lines.
INSTANTIATE_TEST_SUITE_P(
    Registers, PatchThroughCrtc,
    ::testing::Values(PatchCase{"Standard", {}}, PatchCase{"Scrolled", {40, 25, 7, 0x33, 0x70}},
                      PatchCase{"WrapsPastTheEndOfTheScreen", {40, 25, 7, 0x3F, 0xF0}},
                      PatchCase{"Overscan32KPages", {40, 25, 7, 0x0C, 0x10}},
                      PatchCase{"LowPage", {40, 25 | 128, 7 | 32, 0x00, 0x08}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PatchThroughCrtc, StandardRegistersGiveTheDesignedPatch) {
    tessel::test::TempDir dir;
    const codec::ScreenBytes screen = tessel::test::randomScreen(5);
    // The dump cut short ends inside the screen, and grows as the designed patch grows it.
    for (const Bytes& file :
         {snapshotWith({}).dump(kMemory).bytes(), snapshotWith({}).dump(kMemory).bytes(50000),
          snapshotWith({}).mem0(kMemory).bytes(),
          snapshotWith({})
              .mem0(kMemory, tessel::test::Mem0::Stored)
              .chunk("ROMS", Bytes(4, 1))
              .bytes()}) {
        SCOPED_TRACE(file.size());
        writeFile(dir / "designed.sna", file);
        writeFile(dir / "crtc.sna", file);
        // The same bytes go into two files, each patched by its own route, so the two results can
        // be compared whole, including the length of the one that grows.
        ASSERT_TRUE(patchScreen(dir / "designed.sna", codec::kSnapshotScreenPosition, screen).ok());
        ASSERT_TRUE(patchScreenThroughCrtc(dir / "crtc.sna", screen).ok());
        EXPECT_TRUE(readFile(dir / "crtc.sna") == readFile(dir / "designed.sna"));
    }
}

TEST(PatchThroughCrtc, OtherSizesAreRefusedAndTheFileKept) {
    // A register set that is not 40x25 characters of 8 lines, with the text that displayedSizeText
    // must give for it.
    struct RefusedCase {
        Registers registers;
        const char* size;
    };
    // The line count is named only when it is not 8. Fifty rows of 4 lines are 200 lines too, but
    // are still refused, because the characters are laid out differently.
    const RefusedCase cases[] = {
        {{48, 34, 7, 0x0C, 0x10}, "48x34 characters"},
        {{40, 26, 7, 0x30, 0x00}, "40x26 characters"},
        {{40, 25, 15, 0x30, 0x00}, "40x25 characters of 16 lines"},
        {{40, 50, 3, 0x30, 0x00}, "40x50 characters of 4 lines"},
        {{0, 25, 7, 0x30, 0x00}, "0x25 characters"},
    };
    tessel::test::TempDir dir;
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.size);
        for (const Bytes& file : {snapshotWith(c.registers).dump(kMemory).bytes(),
                                  snapshotWith(c.registers).mem0(kMemory).bytes()}) {
            // The file is written afresh for each form, so the check that it was kept has a known
            // starting point.
            writeFile(dir / "other.sna", file);
            const auto patched =
                patchScreenThroughCrtc(dir / "other.sna", tessel::test::randomScreen(2));
            ASSERT_FALSE(patched.ok());
            EXPECT_EQ(patched.error(), codec::Error::NotStandardScreenSize);
            EXPECT_TRUE(readFile(dir / "other.sna") == file);
        }
        // The header alone is enough here, since the CRTC registers are read from it.
        const Bytes head = snapshotWith(c.registers).bytes();
        EXPECT_EQ(displayedSizeText(codec::snaCrtcRegisters(head)), c.size);
    }
    // A path that cannot be opened gives the file error, not the one about the screen size.
    EXPECT_EQ(patchScreenThroughCrtc(dir / "missing.sna", {}).error(),
              formats::FileError::CannotOpen);
}

std::filesystem::path realFixtures() {
    const char* fromEnvironment = std::getenv("TESSEL_REAL_FIXTURES");
    // An empty variable counts as unset, and the null test comes first because the second one
    // reads the string. The fallback is a macro fixed when the tests are built.
    return fromEnvironment && *fromEnvironment ? fromEnvironment : TESSEL_REAL_FIXTURES;
}

TEST(HardwareExport, RealScrolledSnapshot) {
    const std::filesystem::path folder = realFixtures();
    // GTEST_SKIP returns from the function it stands in, so it has to be in the test body. Only a
    // missing folder skips; a folder without this snapshot makes the test fail.
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no real CPC files at " << folder;
    tessel::test::TempDir dir;
    const Bytes original = readFile(folder / "amstradpc_test_v1.sna");
    // The test works on a copy in the temporary folder, because the patch at the end writes to the
    // file it is given.
    const Selection selected = selectIn(View::Hardware, dir, "test.sna", original);
    const auto exported = hardwareExportedScreen(selected);
    ASSERT_TRUE(exported.ok()) << formats::describe(exported.error());
    EXPECT_EQ(exported->warning, std::nullopt);
    // The written screen, drawn as designed in the colours shown, is the displayed picture.
    const HardwareView& view = selected.hardware->value();
    codec::PenPixels pens{};
    // The pens not covered by the view stay zero; mode 1 looks up only the first four.
    std::copy(view.pens.begin(), view.pens.end(), pens.begin());
    codec::Canvas drawn(320, 200);
    codec::decodeScreen(1, exported->screen, pens, drawn.span());
    EXPECT_TRUE(drawn.pixels == view.canvas.pixels);
    // Patched back into the snapshot, its own screen changes nothing.
    ASSERT_TRUE(patchScreenThroughCrtc(dir / "test.sna", exported->screen).ok());
    EXPECT_TRUE(readFile(dir / "test.sna") == original);
}

}  // namespace
}  // namespace tessel::selection::test
