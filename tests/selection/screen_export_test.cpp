// The exports of a selected file's screen, on which the window's tool commands and the command
// line both rest: a snapshot's screen comes from its memory at 0xC000 whether it keeps it as a
// plain dump or in a MEM0 chunk, compressed or not, and its listing, screen file and patches are
// the same whichever way the export is asked for.
#include "selection/screen_export.h"

#include <gtest/gtest.h>

#include "codec/decoders.h"
#include "codec/encoder.h"
#include "formats/amsdos_file.h"
#include "formats/data_listing.h"
#include "formats/hex_listing.h"
#include "tests/selection/selection_files.h"
#include "tests/support/option_words.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::selection::test {
namespace {

using tessel::test::readFile;
using tessel::test::writeFile;

struct SnapshotCase {
    const char* label;
    Bytes (*file)(const codec::BaseMemory&);
};
void PrintTo(const SnapshotCase& c, std::ostream* out) { *out << c.label; }

const SnapshotCase kSnapshots[] = {
    {"PlainDump", plainSnapshot},
    {"CompressedMemoryChunk",
     [](const codec::BaseMemory& memory) { return chunkedSnapshot(memory, true); }},
    {"UncompressedMemoryChunk",
     [](const codec::BaseMemory& memory) { return chunkedSnapshot(memory, false); }},
};

// What the mode-1 canvas of a screen gives back: the pixels' pens, matched against the inks'
// colours; the gap bytes are lost.
codec::ScreenBytes redrawn(const codec::ScreenBytes& screen, const codec::PenInkTable& inks) {
    codec::PenPixels words{};
    for (int pen = 0; pen < codec::kPenCount; ++pen) words[pen] = inkRgb()[inks[pen]];
    codec::Canvas canvas(320, 200);
    codec::decodeScreen(1, screen, words, canvas.span());
    return encodeCanvas(canvas.span(), penColoursOf(inks));
}

class SnapshotExports : public ::testing::TestWithParam<SnapshotCase> {
protected:
    Selection selectFile(const char* name) { return select(dir / name, pictures); }

    tessel::test::TempDir dir;
    RecordingPictures pictures;
    const codec::BaseMemory memory = tessel::test::patternedMemory(5);
};

TEST_P(SnapshotExports, ListingAndScreenFileAreTheSameWhicheverWayAsked) {
    writeFile(dir / "game.sna", GetParam().file(memory));
    const Selection game = selectFile("game.sna");
    ASSERT_TRUE(game.screen);
    EXPECT_EQ(game.screen.value(), codec::screenInMemory(memory));

    const auto screen = exportedScreen(game, std::nullopt);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen.value(), redrawn(game.screen.value(), kHeaderInks));

    // As the window names them beside the file, and as the command line names them.
    ASSERT_TRUE(writeExport(ExportKind::HexListing, dir / "game.sna", 0, screen.value()));
    ASSERT_TRUE(writeHexListing(dir / "game.sna", screen.value(), dir / "z listing.txt"));
    const std::string expected = formats::hexListingText("game.sna", screen.value());
    EXPECT_EQ(readFile(dir / "game.sna.txt"), Bytes(expected.begin(), expected.end()));
    EXPECT_EQ(readFile(dir / "z listing.txt"), readFile(dir / "game.sna.txt"));
    ASSERT_TRUE(writeListing(ListingFormat::Hex, dir / "game.sna", screen.value(), dir / "h"));
    EXPECT_EQ(readFile(dir / "h"), readFile(dir / "game.sna.txt"));
    ASSERT_TRUE(writeListing(ListingFormat::Db, dir / "game.sna", screen.value(), dir / "d"));
    const std::string db = formats::dbListingText("game_sna", screen.value());
    EXPECT_EQ(readFile(dir / "d"), Bytes(db.begin(), db.end()));

    ASSERT_TRUE(writeExport(ExportKind::ScreenFile, dir / "game.sna", 49409, screen.value()));
    ASSERT_TRUE(writeScreenFile(dir / "z screen.bin", screen.value()));
    EXPECT_EQ(readFile(dir / "GAME.SNA.BIN"), formats::amsdosFileBytes(screen.value()));
    EXPECT_EQ(readFile(dir / "z screen.bin"), readFile(dir / "GAME.SNA.BIN"));
}

TEST_P(SnapshotExports, APatchPutsTheSourcesPixelsAndKeepsTheGapBytes) {
    const codec::ScreenBytes source = tessel::test::randomScreen(9);
    writeFile(dir / "title.scr", screenFile(source));
    writeFile(dir / "one.sna", GetParam().file(memory));
    writeFile(dir / "two.sna", GetParam().file(memory));

    // A screen file as the source, decoded with the target's inks.
    const Selection target = selectFile("one.sna");
    const Selection title = selectFile("title.scr");
    const codec::ScreenBytes patch =
        throughModeOneCanvas(title.screen.value(), target.penInks, penColoursOf(target.penInks));
    EXPECT_EQ(patch, redrawn(source, kHeaderInks));
    ASSERT_TRUE(patchScreen(dir / "one.sna", codec::kSnapshotScreenPosition, patch));
    ASSERT_TRUE(
        writeExport(ExportKind::Patch, dir / "two.sna", codec::kSnapshotScreenPosition, patch));
    EXPECT_EQ(readFile(dir / "one.sna"), readFile(dir / "two.sna"));
    const Selection patched = selectFile("one.sna");
    EXPECT_EQ(patched.screen.value(), codec::withGapBytesOf(patch, codec::screenInMemory(memory)));
    EXPECT_EQ(patched.source, target.source);

    // Then the patched snapshot as the source of another.
    const auto fromSnapshot = exportedScreen(patched, std::nullopt);
    writeFile(dir / "three.sna", GetParam().file(tessel::test::patternedMemory(6)));
    ASSERT_TRUE(
        patchScreen(dir / "three.sna", codec::kSnapshotScreenPosition, fromSnapshot.value()));
    const Selection three = selectFile("three.sna");
    EXPECT_EQ(exportedScreen(three, std::nullopt).value(), fromSnapshot.value());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SnapshotExports, ::testing::ValuesIn(kSnapshots),
                         [](const auto& info) { return std::string(info.param.label); });

// A picture is matched against the pens given, or the colours of the default inks; a pixel of no
// pen's colour gives pen 0.
TEST(PictureExport, MatchesTheCanvasAgainstThePens) {
    tessel::test::TempDir dir;
    RecordingPictures pictures;
    const codec::PenRgbTable defaults = penColoursOf(codec::kDefaultPenInks);
    codec::Canvas canvas(320, 200, defaults[0]);
    canvas.pixels[0] = defaults[3];  // the first pixel of the first byte: pen 3
    canvas.pixels[1] = 0x123456;     // no pen's colour
    pictures.answer = {canvas, {}};
    const Selection picture = select(dir / "photo.bmp", pictures);

    const auto screen = exportedScreen(picture, std::nullopt);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen.value()[0], codec::mode1PenBits(3, 0));
    const codec::PenRgbTable swapped{defaults[3], defaults[1], defaults[2], defaults[0]};
    EXPECT_EQ(exportedScreen(picture, swapped).value()[1], 0xFF);  // every pixel of byte 1: pen 3

    pictures.answer = {std::nullopt, "broken"};
    EXPECT_EQ(exportedScreen(select(dir / "bad.gif", pictures), std::nullopt).error(),
              codec::Error::EmptyPicture);
}

TEST(ScreenExport, FailuresAreReportedAndWriteNothing) {
    tessel::test::TempDir dir;
    const codec::ScreenBytes screen{};
    EXPECT_EQ(writeHexListing(dir / "gone.scr", screen).error(),
              formats::FileError::NoLongPathName);
    for (const ListingFormat format : {ListingFormat::Hex, ListingFormat::Db, ListingFormat::C})
        EXPECT_EQ(writeListing(format, dir / "gone.scr", screen, dir / "gone.out").error(),
                  formats::FileError::NoLongPathName);
    EXPECT_FALSE(writeExport(ExportKind::ScreenFile, dir / "missing" / "x.bmp", 0, screen));
    EXPECT_EQ(patchScreen(dir / "t.scr", 0, screen).error(), formats::FileError::PositionTooSmall);
    EXPECT_TRUE(tessel::test::entryNames(dir.path()).empty());
}

TEST(ListingFormat, EveryFormatHasTheWordOfFormatAndBack) {
    tessel::test::expectWordsBothWays(kListingFormatWords,
                                      {ListingFormat::Hex, ListingFormat::Db, ListingFormat::C},
                                      {"hex", "db", "c"});
    EXPECT_EQ(listingFormatNamed("asm"), std::nullopt);
}

}  // namespace
}  // namespace tessel::selection::test
