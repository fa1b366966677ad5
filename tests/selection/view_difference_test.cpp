// The note that tells why a snapshot or screen file looks different as the machine shows it: one
// table of small files, each with the note it must give.
#include "selection/view_difference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "codec/crtc.h"
#include "codec/snapshot_header.h"
#include "tests/selection/selection_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::selection::test {
namespace {

using tessel::test::AmsdosFileBuilder;
using tessel::test::SnapshotBuilder;

// Every snapshot built here carries this same dump, so two snapshot cases can differ only in their
// header bytes and the optional chunk.
const codec::BaseMemory kMemory = tessel::test::patternedMemory(2);

// Pens 0 to 3 in hardware colours 0x14, 0x04, 0x15, 0x1C (firmware 0, 1, 2, 6), every other pen
// 0x14, border 0x04: colours both views agree on. `change` then sets single bytes.
tessel::test::SnaPalette plainPalette() {
    // Entry 16, the last, is the border. Entries 4 to 15 repeat pen 0, so a test that changes one
    // entry changes nothing else that a note could mention.
    return {0x14, 0x04, 0x15, 0x1C, 0x14, 0x14, 0x14, 0x14, 0x14,
            0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x04};
}

// The low two bits of `multiConfig` are the screen mode: 0x8C is mode 0, 0x8D mode 1 and 0x8E mode
// 2. The CRTC values are characters a row, character rows, lines a character less one, then the
// high and low byte of the start address. The defaults give the plain 40x25 screen at &C000.
Bytes snapshot(std::uint8_t multiConfig, const tessel::test::SnaPalette& palette,
               std::array<int, 5> r1r6r9r12r13 = {40, 25, 7, 0x30, 0x00},
               std::optional<Bytes> plusChunk = std::nullopt) {
    SnapshotBuilder builder;
    builder.multiConfig(multiConfig).palette(palette);
    const auto& r = r1r6r9r12r13;
    builder.crtc({r[0], r[1], r[2], r[3], r[4]});
    builder.dump(kMemory);
    // A Plus snapshot needs both halves, the header byte and the chunk, so they are set together.
    // The chunk is added after the dump because chunks follow the memory dump in a snapshot file.
    if (plusChunk) builder.headerByte(0x6D, 4).chunk("CPC+", *plusChunk);
    return builder.bytes();
}

// `entry` is 0 to 15 for a pen and 16 for the border. The colour number is the low five bits of
// `stored`: 0x48 is colour 8 with bit 6 set, and 0x52 is colour 18.
tessel::test::SnaPalette paletteWith(std::size_t entry, std::uint8_t stored) {
    tessel::test::SnaPalette palette = plainPalette();
    palette[entry] = stored;
    return palette;
}

// A palette file of `size` bytes: the mode, two animation bytes, then every pen and the border
// in hardware colour 0x54 with bit 6 set.
Bytes paletteFile(std::uint8_t mode, std::size_t size = 3 + 17 * 12) {
    // The full 207 bytes are filled first and cut afterwards, so a short file is a true beginning
    // of a whole one: size 40 keeps the mode, the animation bytes and 37 colour bytes, too few for
    // all 17 colours.
    Bytes bytes(3 + 17 * 12, 0x54);
    bytes[0] = mode;
    bytes.resize(size);
    return bytes;
}

// The picture is random apart from 20 bytes: a three-byte instruction that points at the palette,
// then the mode and the 16 pens it points to. Offsets count from the screen base &C000, so &D7D0
// is offset 0x17D0, and the operand is stored low byte first, D0 then D7.
codec::ScreenBytes screenWithEmbeddedPalette(std::uint8_t mode) {
    codec::ScreenBytes screen = tessel::test::randomScreen(6);
    screen[0x07D0] = 0x3A;  // LD A,(&D7D0) at &C7D0
    screen[0x07D1] = 0xD0;
    screen[0x07D2] = 0xD7;
    screen[0x17D0] = mode;
    for (int pen = 0; pen < 16; ++pen) screen[0x17D1 + pen] = static_cast<std::uint8_t>(pen);
    return screen;
}

// The two files below are built from this screen while the program starts, so it has to be defined
// before them.
const codec::ScreenBytes kScreen = tessel::test::randomScreen(3);
const Bytes kScreenFile = AmsdosFileBuilder(kScreen).bytes();
// The zeros fill the place of the header without being a valid one, so the hardware view is
// expected to treat them as picture bytes and start at the first of them.
const Bytes kHeaderless = screenFile(kScreen);  // 128 zero bytes, then the screen

// One file to select and the exact note expected for it. An empty note means that both views show
// the file alike.
struct NoteCase {
    const char* label;
    // The extension matters as well as the contents, and a case with a palette has to be called
    // TITLE.SCR, since the palette file must share its stem.
    const char* name;
    Bytes file;
    std::optional<Bytes> palette;  // written beside it as TITLE.pal
    const char* note;
};
// GoogleTest finds this by argument-dependent lookup and prints the label when a case fails;
// without it the report would show the raw bytes of the struct.
void PrintTo(const NoteCase& c, std::ostream* out) { *out << c.label; }

// Only the pens that the mode can show count towards a note: pen 9 with colour 16 is silent in
// mode 1, which has pens 0 to 3, but reported in mode 0, which has 16. The border counts in each
// mode tried here. When there are several notes they are joined with "; ", the CRTC or header note
// first.
const std::vector<NoteCase>& noteCases() {
    // Screen addresses follow from R12 and R13: bits 4 and 5 of R12 pick the 16 KB page, and its
    // low two bits with R13 form an offset in words. So 0x33, 0x70 gives &C000 + 2 * 0x370 =
    // &C6E0, and 0x0C, 0x10 gives 2 * 0x010 = &0020. The lines of a character are named only when
    // they are not 8: R9 = 3 makes "of 4 lines".
    static const std::vector<NoteCase> cases{
        {"StandardSnapshot", "game.sna", snapshot(0x8D, plainPalette()), {}, ""},
        {"Scrolled",
         "game.sna",
         snapshot(0x8D, plainPalette(), {40, 25, 7, 0x33, 0x70}),
         {},
         "CRTC: screen at &C6E0, 40x25 characters"},
        {"Overscan",
         "game.sna",
         snapshot(0x8C, plainPalette(), {48, 34, 7, 0x0C, 0x10}),
         {},
         "CRTC: screen at &0020, 48x34 characters"},
        {"ShortRows",
         "game.sna",
         snapshot(0x8D, plainPalette(), {40, 50, 3, 0x30, 0x00}),
         {},
         "CRTC: screen at &C000, 40x50 characters of 4 lines"},
        {"NothingDisplayed",
         "game.sna",
         snapshot(0x8D, plainPalette(), {0, 25, 7, 0x30, 0}),
         {},
         "CRTC: nothing displayed (R1 or R6 is 0)"},
        {"RepeatedColour",
         "game.sna",
         snapshot(0x8D, paletteWith(3, 0x10)),
         {},
         "pen 3 uses hardware colour 16, a repeat of firmware colour 1"},
        {"RepeatStoredWithBitSix",
         "game.sna",
         snapshot(0x8D, paletteWith(2, 0x48)),
         {},
         "pen 2 uses hardware colour 8, a repeat of firmware colour 7 (stored as &48)"},
        {"StoredAbove31",
         "game.sna",
         snapshot(0x8D, paletteWith(1, 0x52)),
         {},
         "pen 1 is stored as &52, read as hardware colour 18"},
        {"RepeatOnAPenModeOneDoesNotShow",
         "game.sna",
         snapshot(0x8D, paletteWith(9, 0x10)),
         {},
         ""},
        {"RepeatOnAPenOfModeZero",
         "game.sna",
         snapshot(0x8C, paletteWith(9, 0x10)),
         {},
         "pen 9 uses hardware colour 16, a repeat of firmware colour 1"},
        {"RepeatedBorder",
         "game.sna",
         snapshot(0x8D, paletteWith(16, 0x11)),
         {},
         "the border uses hardware colour 17, a repeat of firmware colour 19"},
        {"SeveralColours",
         "game.sna",
         snapshot(0x8E,
                  [] {
                      // Mode 2 shows pens 0 and 1, so both of them and the border are repeats that
                      // count. The note spells out the first and adds the other two as a number.
                      auto palette = paletteWith(0, 0x01);
                      palette[1] = 0x09;
                      palette[16] = 0x08;
                      return palette;
                  }()),
         {},
         "pen 0 uses hardware colour 1, a repeat of firmware colour 13 (and 2 more)"},
        {"ScrolledWithARepeat",
         "game.sna",
         snapshot(0x8D, paletteWith(0, 0x10), {40, 25, 7, 0x30, 0x28}),
         {},
         "CRTC: screen at &C050, 40x25 characters; "
         "pen 0 uses hardware colour 16, a repeat of firmware colour 1"},
        {"PlusPalette",
         "game.sna",
         snapshot(0x8D, plainPalette(), {40, 25, 7, 0x30, 0x00}, Bytes(2296, 0)),
         {},
         "CPC+ colours from the ASIC palette"},
        {"ScreenFile", "TITLE.SCR", kScreenFile, {}, ""},
        {"Headerless",
         "TITLE.SCR",
         kHeaderless,
         {},
         "no AMSDOS header: screen from the first byte"},
        {"PaletteFileModeZero", "TITLE.SCR", kScreenFile, paletteFile(0),
         "mode 0, colours from the palette file TITLE.pal"},
        {"PaletteFileModeOne", "TITLE.SCR", kScreenFile, paletteFile(1),
         "colours from the palette file TITLE.pal"},
        {"HeaderlessWithPaletteFile", "TITLE.SCR", kHeaderless, paletteFile(2),
         "no AMSDOS header: screen from the first byte; "
         "mode 2, colours from the palette file TITLE.pal"},
        {"ShortPaletteFile", "TITLE.SCR", kScreenFile, paletteFile(0, 40),
         "TITLE.pal: the palette file is too short"},
        {"EmbeddedPalette",
         "TITLE.SCR",
         AmsdosFileBuilder(screenWithEmbeddedPalette(0)).bytes(),
         {},
         "mode 0, palette kept in the screen at &D7D0"},
        {"EmbeddedPaletteAndPaletteFile", "TITLE.SCR",
         AmsdosFileBuilder(screenWithEmbeddedPalette(0)).bytes(), paletteFile(1),
         "colours from the palette file TITLE.pal"},
        {"Picture", "title.bmp", Bytes(10, 0), {}, ""},
    };
    return cases;
}

// The table's runs are listed under the suite Files/Note, which keeps them apart from the plain
// Note suite of the real-file test below.
class Note : public ::testing::TestWithParam<NoteCase> {};

// Each case goes through the file system and select(), so the note is checked from what was really
// read and not from a hand-made Selection.
TEST_P(Note, SaysWhyTheMachineShowsItDifferently) {
    const NoteCase& c = GetParam();
    tessel::test::TempDir dir;
    tessel::test::writeFile(dir / c.name, c.file);
    // The palette has to be on disk before select() runs, because nothing passes its path: it is
    // found by its name beside the screen.
    if (c.palette) tessel::test::writeFile(dir / "TITLE.pal", *c.palette);
    RecordingPictures pictures;
    const Selection hardware = select(dir / c.name, pictures, std::nullopt, View::Hardware);
    EXPECT_EQ(viewDifferenceNote(hardware), c.note);
    // The list and the text have to agree: there are differences exactly when there is a note.
    EXPECT_EQ(viewDifferences(hardware).empty(), std::string(c.note).empty());
    // The designed view alone knows nothing of the machine's.
    const Selection designed = select(dir / c.name, pictures);
    EXPECT_EQ(viewDifferenceNote(designed), "");
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each one
// unique, so the labels have to keep to that.
INSTANTIATE_TEST_SUITE_P(Files, Note, ::testing::ValuesIn(noteCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// The real files, when the shared folder is there: those that the machine shows differently
// say why, the others say nothing.
TEST(Note, RealFilesSayWhyTheyLookDifferent) {
    const std::filesystem::path folder = TESSEL_REAL_FIXTURES;
    // A machine without the folder reports the test as skipped instead of failed.
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no real CPC files at " << folder;
    const std::pair<const char*, const char*> cases[] = {
        {"amstradpc_test_v1.sna", "CRTC: screen at &C6E0, 40x25 characters"},
        {"blinky_ancien_cpcplus.sna", "CPC+ colours from the ASIC palette"},
        {"blinky_fin_raw.scr", "no AMSDOS header: screen from the first byte"},
        {"blinky_gameover_disk.scr", ""},
        {"blinky_gameover_pc.scr", ""},
        {"blinky_ocp_mode1.sna", ""},
        {"blinky_tileset2_overscan.sna",
         "CRTC: screen at &0020, 48x34 characters; CPC+ colours from the ASIC palette"},
        {"blinky_tileset_plain576k.sna",
         "CRTC: screen at &0020, 48x34 characters; CPC+ colours from the ASIC palette"},
        {"blinky_title_disk.scr", "mode 0, colours from the palette file blinky_title_disk.pal"},
        {"blinky_title_raw.scr", "no AMSDOS header: screen from the first byte"},
        {"chips_1943.sna", ""},
        {"chips_dtc_v2.sna", "CRTC: screen at &4000, 50x35 characters"},
        {"chips_ghosts_n_goblins_64k.sna", ""},
        {"chips_tire_au_flan.sna", ""},
        {"pocky_009.scr", "mode 0, colours from the palette file pocky_009.pal"},
        {"pocky_title.scr", "mode 0, palette kept in the screen at &D7D0"},
    };
    for (const auto& [name, note] : cases) {
        SCOPED_TRACE(name);
        // A file that is absent is passed over without a message, so a folder holding only some of
        // the files still passes.
        if (!std::filesystem::exists(folder / name)) continue;
        RecordingPictures pictures;
        // A .pal file beside a screen takes part here too: the two notes that name one need that
        // file in the folder as well.
        EXPECT_EQ(viewDifferenceNote(select(folder / name, pictures, std::nullopt, View::Hardware)),
                  note);
    }
}

}  // namespace
}  // namespace tessel::selection::test
