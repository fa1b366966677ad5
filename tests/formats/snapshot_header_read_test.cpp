/*
 * Checks the snapshot header fields and the flat 64 KB form on files written for each test,
 * including short, empty and unreadable ones. Header bytes go from readSnaHeader to the codec
 * functions that turn them into mode and inks, so a wrong offset in the first shows as a wrong
 * value from the second. The screen tests use random files of 65792 bytes, where the screen starts
 * at 0x100 + 0xC000 = 49408.
 */
#include <gtest/gtest.h>

#include <vector>

#include "formats/snapshot_file.h"
#include "tests/support/fifo.h"
#include "tests/support/random_bytes.h"
#include "tests/support/snapshot_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::formats {
namespace {

namespace fs = std::filesystem;

TEST(SnapshotFile, HeaderFieldsAreReadFromTheFile) {
    test::TempDir dir;
    // Entries hold hardware colour numbers while the codec answers in firmware inks, so the
    // numbers expected below differ from those stored: 4 comes back as 1 and 11 as 26.
    test::SnaPalette palette{};
    palette[1] = 4;    // firmware 1
    palette[16] = 11;  // the border, firmware 26
    test::writeFile(dir / "game.sna", test::SnapshotBuilder()
                                          .version(3)
                                          .multiConfig(0x8D)
                                          .palette(palette)
                                          .dump(test::Bytes(0x10000))
                                          .bytes());
    const auto header = readSnaHeader(dir / "game.sna");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->version, 3);
    // The mode is the low two bits of the configuration byte: 0x8D ends in binary 01.
    EXPECT_EQ(codec::snaScreenMode(header.value()), 1);
    EXPECT_EQ(codec::snaPenInks(header.value())[1], 1);
    EXPECT_EQ(codec::snaBorderInk(header.value()), 26);
    EXPECT_EQ(header->dumpSizeKb, 64);
}

TEST(SnapshotFile, AShortFileReadsItsMissingFieldsAsZero) {
    test::TempDir dir;
    // The 40 bytes reach the version but stop before the palette and mode. Had those been read as
    // 0x0B, the inks would be 26 and the mode 3; zeros give ink 13 and mode 0.
    test::writeFile(dir / "tiny.sna", std::vector<std::uint8_t>(40, 0x0B));
    const auto header = readSnaHeader(dir / "tiny.sna");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->version, 0x0B);
    codec::PenInkTable grey;
    grey.fill(13);
    EXPECT_EQ(codec::snaPenInks(header.value()), grey);
    EXPECT_EQ(codec::snaBorderInk(header.value()), 13);
    EXPECT_EQ(codec::snaScreenMode(header.value()), 0);

    test::writeFile(dir / "empty.sna", {});
    EXPECT_TRUE(readSnaHeader(dir / "empty.sna"));
}

TEST(SnapshotFile, AHeaderThatCannotBeReadIsAFailure) {
    test::TempDir dir;
    fs::create_directory(dir / "folder.sna");
    // Opening a pipe for reading normally waits for a writer, so a reader that does not check the
    // file type would hang here instead of failing.
    test::makeFifo(dir / "pipe.sna");
    EXPECT_FALSE(readSnaHeader(dir / "missing.sna"));
    EXPECT_FALSE(readSnaHeader(dir / "folder.sna"));
    EXPECT_FALSE(
        test::withoutBlocking(dir / "pipe.sna", [&] { return readSnaHeader(dir / "pipe.sna"); }));
    EXPECT_FALSE(test::withoutBlocking(dir / "pipe.sna",
                                       [&] { return readSnapshotScreen(dir / "pipe.sna"); }));
}

TEST(SnapshotFile, ScreenIsTheMemoryAtC000) {
    test::TempDir dir;
    const auto file = test::randomBytes(65792, 1);
    test::writeFile(dir / "game.sna", file);
    const auto screen = readSnapshotScreen(dir / "game.sna");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(std::equal(screen->begin(), screen->end(), file.begin() + 0x100 + 0xC000));

    // These 49408 bytes are the header and the memory below 0xC000, so not one screen byte is
    // left.
    test::writeFile(dir / "short.sna", std::span(file).first(49408));
    EXPECT_FALSE(readSnapshotScreen(dir / "short.sna"));
}

// The patch rewrites the pixel bytes of 0xC000..0xFFFE; the byte of 0xFFFF, the gaps and the
// rest of the file stay, and so does its length.
TEST(SnapshotFile, ANewScreenChangesOnlyThePixelBytes) {
    test::TempDir dir;
    // Random old content makes the gap bytes differ from each other, so overwriting or shifting
    // them shows.
    const auto old = test::randomBytes(65792, 2);
    test::writeFile(dir / "game.sna", old);
    const codec::ScreenBytes screen = test::randomScreen(3);
    ASSERT_TRUE(patchSnapshotScreen(dir / "game.sna", screen));
    auto expected = old;
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        if (codec::isShownIndex(i)) expected[49408 + i] = screen[i];
    EXPECT_EQ(test::readFile(dir / "game.sna"), expected);
}

}  // namespace
}  // namespace tessel::formats
