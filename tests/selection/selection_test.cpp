// Selecting a file: what each kind of file gives, from where its screen comes, and what a file
// that cannot give it leaves.
#include "selection/selection.h"

#include <gtest/gtest.h>

#include "tests/selection/selection_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::selection::test {
namespace {

using codec::FileKind;
using codec::SnapshotMemoryKind;
using formats::Error;
using formats::FileError;
using Place = ScreenSource::Place;

// What select() must return for one case, filled in positionally by the rows of cases(), so
// inserting or reordering a field shifts the values in each row.
struct Expected {
    FileKind kind;
    std::optional<std::uint8_t> mode;
    codec::PenInkTable inks;
    // Checked even where nothing can be read: the missing screen file is still expected to point
    // at position 129.
    ScreenSource source;
    // Set only when the file could not be opened. A file that opens but is too short, or whose
    // chunks are broken, leaves this empty and puts its error in screenError alone.
    std::optional<Error> unopened;
    std::optional<Error> screenError;  // none: the screen is `screen` below
    // Not compared when screenError is set, so those rows leave it zeroed.
    codec::ScreenBytes screen;
    std::optional<SnapshotMemoryKind> memory;  // snapshots only
    // Compared only when a snapshot is present, in the order the file holds them.
    std::vector<std::string> chunks;
};

// One file to select. The label becomes part of the test's name, and the name's extension, in
// either case, goes with the expected kind.
struct Case {
    const char* label;
    const char* name;
    Bytes file;  // not written when empty
    Expected expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

const codec::BaseMemory kMemory = tessel::test::patternedMemory(3);
// Computed from kMemory at initialisation, so it must stay defined after it.
const codec::ScreenBytes kMemoryScreen = codec::screenInMemory(kMemory);
const codec::ScreenBytes kScreen = tessel::test::randomScreen(8);

// The screen expected from the file cut to 228 bytes: the first 100 bytes of kScreen, then zeros
// up to the full size.
codec::ScreenBytes shortScreen() {
    codec::ScreenBytes screen{};
    std::copy_n(kScreen.begin(), 100, screen.begin());
    return screen;
}

std::vector<Case> cases() {
    // Positions count from 1: an AMSDOS header takes 128 bytes, so the screen starts at byte 129.
    const ScreenSource amsdos{Place::FilePosition, 129};
    // A snapshot's header takes 256 bytes and the screen sits at 0xC000 in the dump: 256 + 49152 +
    // 1 = 49409.
    const ScreenSource dump{Place::FilePosition, 49409};
    const ScreenSource mem0{Place::BaseMemory, 0};
    // The chunk declares 0x10000 bytes but carries 10. Its row still expects the kind Chunks, yet
    // no chunk names.
    const Bytes broken =
        snapshotWithInks().chunk("MEM0", Bytes(10, 0), 0x10000).bytes();  // runs past the end
    Bytes cut = screenFile(kScreen);
    // 128 bytes of header and 100 of screen: a partial screen is accepted and padded, whereas the
    // 100-byte file below ends before position 129 and is refused.
    cut.resize(228);
    return {
        {"ScreenFile",
         "demo.scr",
         screenFile(kScreen),
         {FileKind::Screen, 1, codec::kDefaultPenInks, amsdos, {}, {}, kScreen, {}, {}}},
        {"ScreenFileCutShort",
         "cut.bin",
         cut,
         {FileKind::Screen, 1, codec::kDefaultPenInks, amsdos, {}, {}, shortScreen(), {}, {}}},
        {"ScreenFileShorterThanItsHeader",
         "tiny.bin",
         Bytes(100, 7),
         {FileKind::Screen,
          1,
          codec::kDefaultPenInks,
          amsdos,
          {},
          FileError::FileTooShort,
          {},
          {},
          {}}},
        {"MissingScreenFile",
         "missing.scr",
         {},
         {FileKind::Screen,
          1,
          codec::kDefaultPenInks,
          amsdos,
          FileError::CannotOpen,
          FileError::CannotOpen,
          {},
          {},
          {}}},
        {"PlainSnapshot",
         "game.SNA",
         plainSnapshot(kMemory),
         {FileKind::Snapshot,
          1,
          kHeaderInks,
          dump,
          {},
          {},
          kMemoryScreen,
          SnapshotMemoryKind::Dump,
          {}}},
        {"SnapshotInCompressedChunks",
         "chunks.sna",
         chunkedSnapshot(kMemory, true),
         {FileKind::Snapshot,
          1,
          kHeaderInks,
          mem0,
          {},
          {},
          kMemoryScreen,
          SnapshotMemoryKind::Chunks,
          {"MEM0", "ROMS"}}},
        {"SnapshotInPlainChunks",
         "plain chunks.sna",
         chunkedSnapshot(kMemory, false),
         {FileKind::Snapshot,
          1,
          kHeaderInks,
          mem0,
          {},
          {},
          kMemoryScreen,
          SnapshotMemoryKind::Chunks,
          {"MEM0", "ROMS"}}},
        // The header still gives mode and inks; only the screen is refused.
        {"SnapshotWithBrokenChunks",
         "broken.sna",
         broken,
         {FileKind::Snapshot,
          1,
          kHeaderInks,
          mem0,
          {},
          codec::Error::UnreadableSnapshot,
          {},
          SnapshotMemoryKind::Chunks,
          {}}},
    };
}

class SelectFile : public ::testing::TestWithParam<Case> {
protected:
    // GoogleTest builds a new fixture for each case, so no file or recorded request carries over
    // to the next.
    tessel::test::TempDir dir;
    RecordingPictures pictures;
};

TEST_P(SelectFile, GivesKindModeInksAndScreenFromWhereTheFileKeepsIt) {
    const Case& c = GetParam();
    const auto path = dir / c.name;
    // An empty file stands for a missing one, so a case for a zero-length file can't be written in
    // this table.
    if (!c.file.empty()) tessel::test::writeFile(path, c.file);

    const Selection selected = select(path, pictures);

    const Expected& e = c.expected;
    EXPECT_EQ(selected.path, path);
    EXPECT_EQ(selected.kind, e.kind);
    EXPECT_EQ(selected.mode, e.mode);
    EXPECT_EQ(selected.penInks, e.inks);
    EXPECT_EQ(selected.source, e.source);
    EXPECT_EQ(selected.unopened, e.unopened);
    // Stops the test on a mismatch, because the branches below read either the error or the value
    // and only one of them exists.
    ASSERT_EQ(selected.screen.ok(), !e.screenError);
    if (e.screenError)
        EXPECT_EQ(selected.screen.error(), *e.screenError);
    else
        EXPECT_EQ(selected.screen.value(), e.screen);
    // Must be an ASSERT: *e.memory below would otherwise dereference an empty optional.
    ASSERT_EQ(selected.snapshot.has_value(), e.memory.has_value());
    if (selected.snapshot) {
        EXPECT_EQ(selected.snapshot->memory, *e.memory);
        EXPECT_EQ(selected.snapshot->chunkNames, e.chunks);
        // The 17th palette entry in snapshotWithInks(), hardware colour 0x04, comes back as ink 1.
        EXPECT_EQ(selected.snapshot->borderInk, kHeaderBorder);
        EXPECT_EQ(selected.snapshot->header.version, 3);
    }
    // Screen files and snapshots must never go through the picture reader.
    EXPECT_TRUE(pictures.asked.empty());
}

// GoogleTest requires these names to be unique and made of letters, digits or underscores, so each
// label must be too.
INSTANTIATE_TEST_SUITE_P(Files, SelectFile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.label); });

// No file is written, so the kind can come only from the name.
TEST(SelectSnapshot, AMissingSnapshotHasNoHeaderAndSaysWhy) {
    tessel::test::TempDir dir;
    RecordingPictures pictures;
    const Selection selected = select(dir / "gone.sna", pictures);
    EXPECT_EQ(selected.kind, FileKind::Snapshot);
    EXPECT_FALSE(selected.snapshot);
    EXPECT_EQ(selected.unopened, FileError::CannotOpen);
    EXPECT_FALSE(selected.screen);
}

// Versions 3 and later may follow the dump with chunks of their own.
TEST(SelectSnapshot, ADumpListsTheChunksThatFollowIt) {
    tessel::test::TempDir dir;
    RecordingPictures pictures;
    // The DSCA chunk has no data, which shows that an empty chunk is listed as well.
    const Bytes file =
        snapshotWithInks().dump(kMemory).chunk("CPC+", Bytes(3, 2)).chunk("DSCA", Bytes{}).bytes();
    tessel::test::writeFile(dir / "plus.sna", file);
    const Selection selected = select(dir / "plus.sna", pictures);
    ASSERT_TRUE(selected.snapshot);
    EXPECT_EQ(selected.snapshot->memory, SnapshotMemoryKind::Dump);
    EXPECT_EQ(selected.snapshot->chunkNames, (std::vector<std::string>{"CPC+", "DSCA"}));
    EXPECT_EQ(selected.screen.value(), kMemoryScreen);
}

TEST(SelectPicture, IsReadThroughTheReaderAndShownAtItsOwnSize) {
    tessel::test::TempDir dir;
    RecordingPictures pictures;
    // Nothing is written at this path: RecordingPictures answers with a white 320 by 200 canvas
    // while its answer is left unset.
    const Selection selected = select(dir / "Photo.PNG", pictures);
    EXPECT_EQ(selected.kind, FileKind::Picture);
    EXPECT_TRUE(selected.isPicture());
    EXPECT_EQ(selected.screenMode(), kPictureScreenMode);
    EXPECT_EQ(selected.penInks, codec::kDefaultPenInks);
    ASSERT_TRUE(selected.picture.canvas);
    EXPECT_EQ(pictures.asked, (std::vector<std::filesystem::path>{dir / "Photo.PNG"}));

    // The problem must not be empty, or RecordingPictures would fall back to its white canvas and
    // nothing would be refused.
    pictures.answer = {std::nullopt, "not a picture"};
    const Selection refused = select(dir / "bad.gif", pictures);
    EXPECT_FALSE(refused.picture.canvas);
    EXPECT_EQ(refused.picture.problem, "not a picture");
}

// Reading a file's bytes from a chosen position is how any part of any file is looked at.
TEST(SelectAtPosition, ReadsTheScreenFromThereWhateverTheKind) {
    tessel::test::TempDir dir;
    RecordingPictures pictures;
    const Bytes bytes = tessel::test::randomBytes(20000, 4);
    codec::ScreenBytes fromTen{};
    // Position 10 counts from 1, so it is offset 9. The random bytes must number at least 9 more
    // than a screen holds, or this copy would run past their end.
    std::copy_n(bytes.begin() + 9, fromTen.size(), fromTen.begin());
    for (const char* name : {"any.png", "any.sna", "any.scr"}) {
        SCOPED_TRACE(name);
        tessel::test::writeFile(dir / name, bytes);
        const Selection selected = select(dir / name, pictures, 10);
        EXPECT_EQ(selected.source, (ScreenSource{Place::FilePosition, 10}));
        EXPECT_EQ(selected.screen.value(), fromTen);
        EXPECT_EQ(select(dir / name, pictures, 0).screen.error(), FileError::PositionTooSmall);
        // The last of the 20000 bytes is at position 20000, so 20001 is the first one past the
        // end, just as 0 is the first one below the range.
        EXPECT_EQ(select(dir / name, pictures, 20001).screen.error(), FileError::FileTooShort);
    }
    // Even any.png is read as raw bytes once a position is given, including the two positions that
    // fail.
    EXPECT_TRUE(pictures.asked.empty());
}

}  // namespace
}  // namespace tessel::selection::test
