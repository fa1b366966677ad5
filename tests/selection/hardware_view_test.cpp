// The hardware view of a selected file: the CRTC's displayed area of a snapshot checked against a
// reference of the address rule, the colours it is shown in, and where a screen file's screen,
// mode and inks come from.
#include "selection/hardware_view.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "codec/decoders.h"
#include "codec/gate_array.h"
#include "selection/selection.h"
#include "tests/selection/selection_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"
#include "z80/screen_loader.h"

namespace tessel::selection::test {
namespace {

using tessel::test::SnapshotBuilder;

// The snapshots and the reference decoder read this same memory, so a pixel that differs points to
// the addressing or the colours.
const codec::BaseMemory kMemory = tessel::test::patternedMemory(5);

// Pens 0 to 3 in hardware colours 0x14, 0x01 (a repeat of 0x0D), 0x0C and 0x52 (0x12 with bit 6
// set, as a program stores it); border 0x10 (a repeat of 0x01).
SnapshotBuilder snapshotWithRegisters(int r1, int r6, int r9, int r12, int r13) {
    SnapshotBuilder snapshot;
    snapshot.palette({0x14, 0x01, 0x0C, 0x52, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
                      0x14, 0x14, 0x14, 0x10});
    snapshot.crtc({r1, r6, r9, r12, r13});
    return snapshot;
}

// The firmware numbers of the colours that the snapshot's palette gives in hardware numbers: 0x14
// is firmware 0, 0x01 is 13, 0x0C is 6 and 0x52, less bit 6, is 18. Change both lists together.
const std::array<codec::Rgb, 4> kPenColours{
    codec::firmwareColourRgb(0), codec::firmwareColourRgb(13), codec::firmwareColourRgb(6),
    codec::firmwareColourRgb(18)};

// Mode-1 pen of pixel `p` (0 to 3) of a byte: bit 0 from bit 7 - p, bit 1 from bit 3 - p.
int modeOnePen(std::uint8_t byte, int p) {
    // For byte 0x12, bit 4 is the low bit of pixel 3 and bit 1 the high bit of pixel 2, so the
    // four pixels are pens 0, 0, 2 and 1.
    return ((byte >> (7 - p)) & 1) | (((byte >> (3 - p)) & 1) << 1);
}

// The displayed area of a mode-1 screen straight from the address rule, one byte at a time.
codec::Canvas referenceModeOne(const codec::BaseMemory& memory, int r1, int r6, int r9, int r12,
                               int r13) {
    // R6 counts in 7 bits and R9 in 5, so higher bits are dropped before use. R9 is one less than
    // the lines of a row.
    const int rows = r6 & 127, lines = (r9 & 31) + 1;
    // The limits keep extreme registers to a bounded canvas: R1 = 255, R6 = 127 and R9 = 31 ask
    // for 255 characters by 4064 lines and get 64 by 312, which is 512 by 312 pixels.
    const int width = std::min(r1, 64), height = std::min(rows * lines, 312);
    codec::Canvas canvas(width * 8, height);
    for (int y = 0; y < height; ++y) {
        const int r = y / lines, ra = y % lines;
        for (int c = 0; c < width; ++c) {
            // The character address has 14 bits, so counting past 0x3FFF goes on at 0.
            const int ma = ((r12 & 63) * 256 + r13 + r * r1 + c) % 16384;
            // Bits 12 and 13 of the character address pick the 16K page, the row's line picks a 2K
            // block, and the low ten bits pick the byte pair. For R12 = 0x33 and R13 = 0x70, ma is
            // 0x3370: page 0xC000 plus 0x370 * 2 gives 0xC6E0. Bits 10 and 11 are left out, so a
            // row running past 0x3FF starts again in the same block, unless the carry reaches bit
            // 12 and changes the page.
            const int address = ((ma & 0x3000) << 2) | ((ra & 7) << 11) | ((ma & 0x3FF) << 1);
            // A character is two bytes of four pixels. The address is even and at most 0xFFFE, so
            // address + 1 stays within the 64K.
            for (int b = 0; b < 2; ++b)
                for (int p = 0; p < 4; ++p)
                    canvas.pixels[static_cast<std::size_t>(y) * canvas.width + c * 8 + b * 4 + p] =
                        kPenColours[modeOnePen(memory[address + b], p)];
        }
    }
    return canvas;
}

Selection selectHardware(const tessel::test::TempDir& dir, const std::string& name,
                         const Bytes& bytes) {
    tessel::test::writeFile(dir / name, bytes);
    RecordingPictures pictures;
    return select(dir / name, pictures, std::nullopt, View::Hardware);
}

struct RegisterCase {
    const char* label;
    int r1, r6, r9, r12, r13;
    std::uint16_t screenAddress;
};
// googletest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const RegisterCase& c, std::ostream* out) { *out << c.label; }

class CrtcArea : public ::testing::TestWithParam<RegisterCase> {};

// The same registers and memory are stored once as a plain dump and once as a MEM0 chunk, and both
// files must give the reference picture.
TEST_P(CrtcArea, MatchesTheAddressRuleInDumpAndChunks) {
    const RegisterCase& c = GetParam();
    const codec::Canvas expected = referenceModeOne(kMemory, c.r1, c.r6, c.r9, c.r12, c.r13);
    tessel::test::TempDir dir;
    const SnapshotBuilder snapshot = snapshotWithRegisters(c.r1, c.r6, c.r9, c.r12, c.r13);
    // Each file starts from its own copy of the builder, so the second does not also carry the
    // first one's dump.
    for (const Bytes& file : {SnapshotBuilder(snapshot).dump(kMemory).bytes(),
                              SnapshotBuilder(snapshot).mem0(kMemory).bytes()}) {
        const Selection selected = selectHardware(dir, "area.sna", file);
        // Two layers are checked in order: the optional says whether a hardware view was made at
        // all, and the result inside it whether that worked. Reading value() needs both.
        ASSERT_TRUE(selected.hardware.has_value());
        ASSERT_TRUE(selected.hardware->ok()) << formats::describe(selected.hardware->error());
        const HardwareView& view = selected.hardware->value();
        EXPECT_EQ(view.mode, 1);
        EXPECT_EQ(view.palette, HardwarePalette::Header);
        EXPECT_EQ(view.screenAddress, c.screenAddress);
        // The view reports registers as stored, not as masked or limited for display: the last
        // case expects 255 here although only 64 characters are shown.
        EXPECT_EQ(view.crtc[1], c.r1);
        EXPECT_EQ(view.crtc[12], c.r12);
        // The sizes are fatal checks because equal pixel counts could hide a different shape, and
        // they name the wrong dimension before the pixels are compared.
        ASSERT_EQ(view.canvas.width, expected.width);
        ASSERT_EQ(view.canvas.height, expected.height);
        EXPECT_TRUE(view.canvas.pixels == expected.pixels);
    }
}

// WrapsPast3FF reaches the end of its block after 16 characters and goes on at 0xC000. Overscan32K
// starts at 0x0C10 and shows 1632 characters, so it passes 0x1000 and moves from page 0x0000 to
// page 0x4000. TallRowsRepeatLines has rows of 32 lines, which show their 8 stored lines four
// times. The labels become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Registers, CrtcArea,
    ::testing::Values(RegisterCase{"Standard", 40, 25, 7, 0x30, 0x00, 0xC000},
                      RegisterCase{"Scrolled", 40, 25, 7, 0x33, 0x70, 0xC6E0},
                      RegisterCase{"WrapsPast3FF", 40, 25, 7, 0x33, 0xF0, 0xC7E0},
                      RegisterCase{"Overscan32K", 48, 34, 7, 0x0C, 0x10, 0x0020},
                      RegisterCase{"PageCrossing", 50, 35, 7, 0x10, 0x00, 0x4000},
                      RegisterCase{"ShortRows", 40, 50, 3, 0x30, 0x00, 0xC000},
                      RegisterCase{"TallRowsRepeatLines", 20, 4, 31, 0x2C, 0x00, 0x8000},
                      RegisterCase{"HostileBounded", 255, 127, 31, 0xFF, 0xFF, 0xC7FE}),
    [](const auto& info) { return std::string(info.param.label); });

// With standard registers the hardware view reads the same bytes as the designed one, so decoding
// the designed screen with the gate array's colours must give the same pixels.
TEST(HardwareView, StandardSnapshotIsTheDesignedPictureInTheGateArraysColours) {
    tessel::test::TempDir dir;
    const Selection selected = selectHardware(
        dir, "std.sna", snapshotWithRegisters(40, 25, 7, 0x30, 0).dump(kMemory).bytes());
    ASSERT_TRUE(selected.hardware && selected.hardware->ok());
    const HardwareView& view = selected.hardware->value();
    // The designed view is untouched by asking for the other one.
    EXPECT_EQ(selected.screen.value(), codec::screenInMemory(kMemory));
    // Mode 1 uses pens 0 to 3 only, so the other twelve can stay zero.
    codec::PenPixels pens{};
    std::copy(kPenColours.begin(), kPenColours.end(), pens.begin());
    codec::Canvas designed(320, 200);
    codec::decodeScreen(1, selected.screen.value(), pens, designed.span());
    EXPECT_TRUE(view.canvas.pixels == designed.pixels);
    EXPECT_EQ(view.pens[1], codec::firmwareColourRgb(13));  // the designed rule gives black
    EXPECT_EQ(view.pens[3], codec::firmwareColourRgb(18));
    EXPECT_EQ(view.border, codec::firmwareColourRgb(1));
}

// 40 characters are 80 bytes a line, and a byte holds 2, 4 or 8 pixels in modes 0, 1 and 2, hence
// widths of 160, 320 and 640. Mode bits 3 must be shown as mode 0.
TEST(HardwareView, ModesAndWidths) {
    tessel::test::TempDir dir;
    for (const auto& [multiConfig, mode, width] :
         {std::tuple{0x8C, 0, 160}, {0x8D, 1, 320}, {0x8E, 2, 640}, {0x8F, 0, 160}}) {
        const Selection selected = selectHardware(dir, "m.sna",
                                                  snapshotWithRegisters(40, 25, 7, 0x30, 0)
                                                      .multiConfig(multiConfig)
                                                      .dump(kMemory)
                                                      .bytes());
        ASSERT_TRUE(selected.hardware && selected.hardware->ok());
        EXPECT_EQ(selected.hardware->value().mode, mode);
        EXPECT_EQ(selected.hardware->value().canvas.width, width);
        EXPECT_EQ(selected.hardware->value().canvas.height, 200);
    }
}

TEST(HardwareView, RegistersThatDisplayNothingAreRefusedWithoutTouchingTheDesignedView) {
    tessel::test::TempDir dir;
    // R6 = 128 displays nothing because only its low seven bits count, and they are zero.
    for (const auto& [r1, r6] : {std::pair{0, 25}, {40, 0}, {40, 128}}) {
        const Selection selected = selectHardware(
            dir, "none.sna", snapshotWithRegisters(r1, r6, 7, 0x30, 0).dump(kMemory).bytes());
        ASSERT_TRUE(selected.hardware.has_value());
        ASSERT_FALSE(selected.hardware->ok());
        EXPECT_EQ(selected.hardware->error(), formats::Error(codec::Error::NothingDisplayed));
        EXPECT_TRUE(selected.screen.ok());
    }
}

TEST(HardwareView, UnreadableSnapshotsFailAsTheDesignedViewDoes) {
    tessel::test::TempDir dir;
    // The file is cut to 40000 bytes, less than the 64K its dump needs, so the failure is one of
    // file length. The MEM0 chunk below is there but holds too little, so that failure comes from
    // the codec instead.
    const Selection cut = selectHardware(
        dir, "cut.sna", snapshotWithRegisters(40, 25, 7, 0x30, 0).dump(kMemory).bytes(40000));
    ASSERT_TRUE(cut.hardware.has_value());
    EXPECT_EQ(cut.hardware->error(), formats::Error(formats::FileError::FileTooShort));
    const Selection broken = selectHardware(
        dir, "broken.sna",
        snapshotWithRegisters(40, 25, 7, 0x30, 0).chunk("MEM0", Bytes(10, 0)).bytes());
    ASSERT_TRUE(broken.hardware.has_value());
    EXPECT_EQ(broken.hardware->error(), formats::Error(codec::Error::UnreadableSnapshot));
}

// A "CPC+" chunk holding `entries` palette entries; entry n is red n, green 15 - n, blue n / 2.
Bytes plusChunk(std::size_t size) {
    Bytes data(size, 0);
    for (std::size_t n = 0; n < 32; ++n) {
        const std::size_t at = 0x880 + 2 * n;
        // Entry 31 needs bytes 0x8BE and 0x8BF, so a chunk of 0x8C0 bytes is the smallest that
        // holds all 32 entries. At 0x8BF bytes the loop stops before the last entry and writes
        // nothing past the end.
        if (at + 1 >= size) break;
        // Red goes in the high four bits and blue in the low four, with green alone in the next
        // byte. Entry 3 becomes 0x31 and 0x0C: red 3, blue 1, green 12.
        data[at] = static_cast<std::uint8_t>(((n & 15) << 4) | ((n / 2) & 15));
        data[at + 1] = static_cast<std::uint8_t>(15 - (n & 15));
    }
    return data;
}

TEST(HardwareView, PlusSnapshotsShowTheAsicPalette) {
    struct PlusCase {
        std::uint8_t machine;
        std::size_t chunkSize;
        HardwarePalette expected;
    };
    tessel::test::TempDir dir;
    // The ASIC palette needs both a Plus machine number and a chunk long enough for the palette.
    // The third case is one byte short and the fourth has another machine number, so both fall
    // back to the header's palette.
    for (const PlusCase& c :
         {PlusCase{4, 0x8C0, HardwarePalette::Asic}, PlusCase{6, 2296, HardwarePalette::Asic},
          PlusCase{4, 0x8BF, HardwarePalette::Header},
          PlusCase{2, 0x8C0, HardwarePalette::Header}}) {
        SCOPED_TRACE(testing::Message() << int(c.machine) << " " << c.chunkSize);
        const Selection selected = selectHardware(dir, "plus.sna",
                                                  snapshotWithRegisters(40, 25, 7, 0x30, 0)
                                                      .headerByte(0x6D, c.machine)
                                                      .dump(kMemory)
                                                      .chunk("CPC+", plusChunk(c.chunkSize))
                                                      .bytes());
        ASSERT_TRUE(selected.hardware && selected.hardware->ok());
        const HardwareView& view = selected.hardware->value();
        EXPECT_EQ(view.palette, c.expected);
        if (c.expected == HardwarePalette::Asic) {
            // A 4-bit level times 17 spans 0 to 255. The border is entry 16, the first after the
            // pens: red 0, green 15, blue 8.
            EXPECT_EQ(view.pens[3], codec::makeRgb(3 * 17, 12 * 17, 1 * 17));
            EXPECT_EQ(view.border, codec::makeRgb(0, 15 * 17, 8 * 17));
            // The top-left pixel shows that the canvas is drawn with the ASIC colours too, not
            // just that the pens are listed so.
            EXPECT_EQ(view.canvas.at(0, 0),
                      view.pens[modeOnePen(codec::screenInMemory(kMemory)[0], 0)]);
        } else {
            EXPECT_EQ(view.pens[1], codec::firmwareColourRgb(13));
        }
    }
}

// A palette file: mode, two animation bytes, 12 bytes per pen, 12 border bytes.
Bytes paletteFile(std::uint8_t mode, std::size_t size = 3 + 16 * 12 + 12) {
    // The full 207 bytes are built first and cut at the end, so the writes below stay in range for
    // a short size as well.
    Bytes bytes(3 + 16 * 12 + 12, 0x54);
    bytes[0] = mode;
    // Only the first of a pen's 12 bytes gets its own value and the rest stay 0x54, so a reader
    // that took a later byte would get another colour. Pen 5 is 0x45 at index 63, expected as gate
    // array colour 5.
    for (int pen = 0; pen < 16; ++pen) bytes[3 + pen * 12] = static_cast<std::uint8_t>(0x40 | pen);
    bytes[3 + 16 * 12] = 0x4B;  // border: hardware 0x0B
    bytes.resize(size);
    return bytes;
}

codec::ScreenBytes screenWithEmbeddedPalette(std::uint8_t mode, std::uint8_t ink) {
    codec::ScreenBytes screen = tessel::test::randomScreen(4);
    // The three bytes are a Z80 load of A from 0xD7D0, low byte first. With the screen at 0xC000
    // that is index 0x17D0, where the mode is put, followed by the sixteen inks. Both places lie
    // past the 2000 bytes that a standard screen displays of each 2K block, so the picture does
    // not change.
    screen[0x07D0] = 0x3A;
    screen[0x07D0 + 1] = 0xD0;
    screen[0x07D0 + 2] = 0xD7;
    screen[0x17D0] = mode;
    // One pen takes the ink under test, so a caller can make a single entry invalid: 27 is past
    // the last ink, 26.
    for (int pen = 0; pen < 16; ++pen)
        screen[0x17D0 + 1 + pen] = static_cast<std::uint8_t>(pen == 5 ? ink : pen);
    return screen;
}

TEST(HardwareView, ScreenFilesTakeTheirScreenAndPalette) {
    const codec::ScreenBytes screen = tessel::test::randomScreen(9);
    const Bytes withHeader = tessel::test::AmsdosFileBuilder(screen).bytes();
    const Bytes headerless(screen.begin(), screen.end());
    const Bytes zeroHeader = screenFile(screen);  // 128 zero bytes: no header
    struct ScreenCase {
        const char* label;
        Bytes file;
        std::optional<Bytes> palette;  // written as NAME.Pal
        HardwarePalette expected;
        int mode;
        codec::Rgb pen5;
        // A valid header moves the screen to index 128. Without one the hardware view starts at
        // index 0, even if the file opens with 128 zero bytes.
        std::size_t firstByte;  // index in the file of the screen's first byte
        // A palette file that is found but refused must leave a note; an embedded palette that is
        // refused must not.
        bool noted;
    };
    const std::vector<ScreenCase> cases{
        {"ValidHeader",
         withHeader,
         {},
         HardwarePalette::Default,
         1,
         codec::firmwareColourRgb(0),
         128,
         false},
        {"Headerless",
         headerless,
         {},
         HardwarePalette::Default,
         1,
         codec::firmwareColourRgb(0),
         0,
         false},
        {"ZeroHeaderIsNoHeader",
         zeroHeader,
         {},
         HardwarePalette::Default,
         1,
         codec::firmwareColourRgb(0),
         0,
         false},
        {"PaletteFile", withHeader, paletteFile(0), HardwarePalette::PalFile, 0,
         codec::gateArrayRgb(5), 128, false},
        {"PaletteFileBehindHeader", headerless,
         [] {
             // This takes just the 128-byte header from the builder and appends the palette as its
             // body, so the palette reader must skip a header of its own.
             Bytes b = tessel::test::AmsdosFileBuilder().bytes(128);
             const Bytes body = paletteFile(2);
             b.insert(b.end(), body.begin(), body.end());
             return b;
         }(),
         HardwarePalette::PalFile, 2, codec::gateArrayRgb(5), 0, false},
        {"ShortPaletteFileIgnored", withHeader, paletteFile(0, 100), HardwarePalette::Default, 1,
         codec::firmwareColourRgb(0), 128, true},
        {"PaletteFileModeAboveTwoIgnored", withHeader, paletteFile(3), HardwarePalette::Default, 1,
         codec::firmwareColourRgb(0), 128, true},
        {"Embedded",
         tessel::test::AmsdosFileBuilder(screenWithEmbeddedPalette(0, 20)).bytes(),
         {},
         HardwarePalette::Embedded,
         0,
         codec::firmwareColourRgb(20),
         128,
         false},
        {"EmbeddedInkAbove26",
         tessel::test::AmsdosFileBuilder(screenWithEmbeddedPalette(0, 27)).bytes(),
         {},
         HardwarePalette::Default,
         1,
         codec::firmwareColourRgb(0),
         128,
         false},
    };
    // In the refused cases the mode falls back with the colours: a palette asking for mode 0 with
    // ink 27 gives the default inks in mode 1, not its own mode with other inks.
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The folder is new for each case; in a shared one, the PIC.Pal of an earlier case would
        // still lie beside PIC.SCR and change the result.
        tessel::test::TempDir dir;
        if (c.palette) tessel::test::writeFile(dir / "PIC.Pal", *c.palette);
        const Selection selected = selectHardware(dir, "PIC.SCR", c.file);
        ASSERT_TRUE(selected.hardware && selected.hardware->ok());
        const HardwareView& view = selected.hardware->value();
        EXPECT_EQ(view.palette, c.expected);
        EXPECT_EQ(view.mode, c.mode);
        EXPECT_EQ(view.pens[5], c.pen5);
        EXPECT_EQ(view.notes.empty(), !c.noted);
        EXPECT_EQ(view.screenAddress, 0xC000);
        EXPECT_EQ(view.canvas.width, codec::canvasWidthOfMode(c.mode));
        EXPECT_EQ(view.canvas.height, 200);
        // The first byte of the screen is the top-left character of the picture.
        codec::ScreenBytes expectedScreen{};
        // The length is capped at one screen because the file with 128 zero bytes in front is
        // longer than that when read from index 0.
        std::copy_n(c.file.begin() + static_cast<std::ptrdiff_t>(c.firstByte),
                    std::min<std::size_t>(c.file.size() - c.firstByte, expectedScreen.size()),
                    expectedScreen.begin());
        codec::PenPixels pens{};
        // The expected picture borrows the view's own pens, so the comparison below proves the
        // screen bytes and the mode. The colours are covered by the checks of the palette kind and
        // pen 5.
        std::copy(view.pens.begin(), view.pens.end(), pens.begin());
        codec::Canvas expected(codec::canvasWidthOfMode(c.mode), 200);
        codec::decodeScreen(c.mode, expectedScreen, pens, expected.span());
        EXPECT_TRUE(view.canvas.pixels == expected.pixels);
        // The designed view keeps reading from 129 in mode 1.
        EXPECT_EQ(selected.mode, 1);
        EXPECT_EQ(selected.source.position, 129);
    }
}

TEST(HardwareView, EmbeddedPaletteBorderIsWhatTheLoaderSets) {
    // A loader of the kind found in real files sets the border to pen 0's ink; the routine this
    // program writes sets the one it keeps at &D7E1.
    codec::ScreenBytes foreign = screenWithEmbeddedPalette(0, 20);
    foreign[0x17D1] = 26;                  // pen 0 white
    foreign[z80::kLoaderBorderIndex] = 6;  // not read: another program's loader
    codec::PenInkTable inks{};
    for (int pen = 0; pen < 16; ++pen) inks[pen] = static_cast<std::uint8_t>(pen);
    inks[0] = 26;
    // Both screens have ink 26 for pen 0 and 6 at the border index, so the two borders can differ
    // only if the loader itself is told apart.
    const codec::ScreenBytes ours = z80::withLoader(tessel::test::randomScreen(4), 0, inks, 6);
    const struct {
        const char* label;
        // A reference, so foreign and ours must live as long as the table.
        const codec::ScreenBytes& screen;
        codec::Rgb border;
    } cases[] = {{"foreign loader", foreign, codec::firmwareColourRgb(26)},
                 {"this program's loader", ours, codec::firmwareColourRgb(6)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        tessel::test::TempDir dir;
        const Selection selected =
            selectHardware(dir, "PIC.SCR", tessel::test::AmsdosFileBuilder(c.screen).bytes());
        ASSERT_TRUE(selected.hardware && selected.hardware->ok());
        EXPECT_EQ(selected.hardware->value().palette, HardwarePalette::Embedded);
        EXPECT_EQ(selected.hardware->value().border, c.border);
    }
}

TEST(HardwareView, OnlyAskedForAndNeverForPictures) {
    tessel::test::TempDir dir;
    tessel::test::writeFile(dir / "a.scr", screenFile({}));
    RecordingPictures pictures;
    EXPECT_FALSE(select(dir / "a.scr", pictures).hardware.has_value());
    // The picture is never written to disk: even when the hardware view is asked for, a picture's
    // selection leaves it unset. An empty screen file differs, for its view is set and holds an
    // error.
    EXPECT_FALSE(
        select(dir / "a.png", pictures, std::nullopt, View::Hardware).hardware.has_value());
    const Selection empty = selectHardware(dir, "empty.scr", {});
    ASSERT_TRUE(empty.hardware.has_value());
    EXPECT_EQ(empty.hardware->error(), formats::Error(formats::FileError::FileTooShort));
}

std::filesystem::path realFixtures() {
    const char* fromEnvironment = std::getenv("TESSEL_REAL_FIXTURES");
    // The variable may be unset or empty, so the pointer is tested before its first character. In
    // both cases the path fixed at build time is used.
    return fromEnvironment && *fromEnvironment ? fromEnvironment : TESSEL_REAL_FIXTURES;
}

TEST(HardwareView, RealFilesAsTheMachineShowsThem) {
    const std::filesystem::path folder = realFixtures();
    // Without the folder the test is skipped rather than failed, so it can run on machines that do
    // not have the files.
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no real CPC files at " << folder;
    struct RealCase {
        const char* name;
        HardwarePalette palette;
        int mode;  // -1: any
        int width, height;
        int screenAddress;  // -1: any
    };
    // The overscan sizes follow from the registers' units: 48 characters of 4 mode-0 pixels are
    // 192 wide, and 34 rows of 8 lines are 272 high.
    const RealCase cases[] = {
        {"amstradpc_test_v1.sna", HardwarePalette::Header, -1, -1, 200, 0xC6E0},
        {"chips_dtc_v2.sna", HardwarePalette::Header, -1, -1, 280, 0x4000},
        {"blinky_tileset2_overscan.sna", HardwarePalette::Asic, 0, 192, 272, 0x0020},
        {"blinky_tileset_plain576k.sna", HardwarePalette::Asic, 0, 192, 272, 0x0020},
        {"blinky_ancien_cpcplus.sna", HardwarePalette::Asic, -1, -1, -1, -1},
        {"blinky_title_disk.scr", HardwarePalette::PalFile, 0, 160, 200, 0xC000},
        {"pocky_009.scr", HardwarePalette::PalFile, 0, 160, 200, 0xC000},
        {"pocky_title.scr", HardwarePalette::Embedded, -1, -1, 200, 0xC000},
        {"blinky_gameover_disk.scr", HardwarePalette::Default, 1, 320, 200, 0xC000},
    };
    RecordingPictures pictures;
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Selection selected = select(folder / c.name, pictures, std::nullopt, View::Hardware);
        ASSERT_TRUE(selected.hardware.has_value());
        ASSERT_TRUE(selected.hardware->ok()) << formats::describe(selected.hardware->error());
        const HardwareView& view = selected.hardware->value();
        EXPECT_EQ(view.palette, c.palette);
        if (c.mode >= 0) {
            EXPECT_EQ(view.mode, c.mode);
        }
        if (c.width >= 0) {
            EXPECT_EQ(view.canvas.width, c.width);
        }
        if (c.height >= 0) {
            EXPECT_EQ(view.canvas.height, c.height);
        }
        if (c.screenAddress >= 0) {
            EXPECT_EQ(view.screenAddress, c.screenAddress);
        }
    }
    // Every real file shows something.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        // The comparison is case-sensitive, so a file ending in .SNA or .SCR is passed over.
        if (ext != ".sna" && ext != ".scr") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Selection selected = select(entry.path(), pictures, std::nullopt, View::Hardware);
        ASSERT_TRUE(selected.hardware.has_value());
        ASSERT_TRUE(selected.hardware->ok());
        EXPECT_GT(selected.hardware->value().canvas.pixels.size(), 0u);
    }
    // The same picture with and without its header reads the same screen bytes.
    const Selection disk =
        select(folder / "blinky_title_disk.scr", pictures, std::nullopt, View::Hardware);
    const Selection raw =
        select(folder / "blinky_title_raw.scr", pictures, std::nullopt, View::Hardware);
    ASSERT_TRUE(disk.hardware->ok() && raw.hardware->ok());
    EXPECT_EQ(raw.hardware->value().palette, HardwarePalette::Default);
    // The two hardware views cannot be compared directly, since the first file is shown in mode 0
    // with its palette file. Its designed screen is decoded instead as the second one is shown, in
    // mode 1 with the default inks, which leaves the screen bytes as the thing compared.
    codec::PenPixels pens{};
    for (int pen = 0; pen < 16; ++pen)
        pens[pen] = codec::firmwareColourRgb(codec::kDefaultPenInks[pen]);
    codec::Canvas fromHeader(320, 200);
    codec::decodeScreen(1, disk.screen.value(), pens, fromHeader.span());
    EXPECT_TRUE(raw.hardware->value().canvas.pixels == fromHeader.pixels);
}

}  // namespace
}  // namespace tessel::selection::test
