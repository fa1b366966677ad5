/*
 * Checks how a screen is read from a file at a given position and how one is written back. Reading
 * is compared with a simple model of the file's bytes followed by zeros. Writing is tested in two
 * forms: ExportPatch stores the screen as given, while patchScreenKeepingGaps changes only the
 * bytes that hold pixels. Positions count from 1, so 129 is the first byte after an AMSDOS header
 * and 49409 is address 0xC000 in a snapshot's dump. The tests work on files in temporary folders,
 * and the random data comes from fixed seeds.
 */
#include "formats/screen_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fifo.h"
#include "tests/support/random_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::formats {
namespace {

namespace fs = std::filesystem;
using codec::ScreenBytes;
using formats::FileError;

// The screen that readScreenAt should give: the file's bytes from the position, zeros after its
// end.
ScreenBytes expectedScreen(const std::vector<std::uint8_t>& file, std::int64_t position) {
    ScreenBytes screen{};
    for (std::size_t i = 0; i < screen.size(); ++i) {
        // Position 129 with i = 0 gives offset 128. The position must be at least 1, since the
        // index is unsigned and a smaller one would wrap round.
        const auto at = static_cast<std::size_t>(position - 1) + i;
        if (at < file.size()) screen[i] = file[at];
    }
    return screen;
}

TEST(ReadScreen, TheFileMustReachThePosition) {
    // One byte at the position is enough: a length of 128 fails for position 129, and 129 passes.
    // 49409 behaves the same way after a snapshot's header and its first 48 KB.
    struct Case {
        std::size_t length;
        std::int64_t position;
        bool ok;
    } const cases[] = {
        {0, 129, false},      {128, 129, false},    {129, 129, true},   {130, 129, true},
        {16511, 129, true},   {16512, 129, true},   {20000, 129, true}, {49408, 49409, false},
        {49409, 49409, true}, {65792, 49409, true}, {1, 1, true},       {0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " position " << c.position);
        test::TempDir dir;
        const auto file = test::randomBytes(c.length, 1);
        test::writeFile(dir / "f", file);
        const auto screen = readScreenAt(dir / "f", c.position);
        // This has to be an assertion, because the branches below read the value or the error that
        // goes with the expected outcome.
        ASSERT_EQ(screen.ok(), c.ok);
        if (c.ok)
            EXPECT_EQ(screen.value(), expectedScreen(file, c.position));
        else
            EXPECT_EQ(screen.error(), FileError::FileTooShort);
    }
}

TEST(ReadScreen, APositionBelowOneIsRefusedThoughTheLengthTestPasses) {
    test::TempDir dir;
    test::writeFile(dir / "f", test::randomBytes(16511, 2));
    // A length of 16511 is not below 0, -1 or -16511, so a test of length against position alone
    // would let these through. The error must name the position, not the length.
    for (std::int64_t position : {0, -1, -16511}) {
        const auto screen = readScreenAt(dir / "f", position);
        ASSERT_FALSE(screen) << position;
        EXPECT_EQ(screen.error(), FileError::PositionTooSmall);
    }
}

TEST(ReadScreen, OneByteFileAtThePositionGivesThatByteThenZeros) {
    test::TempDir dir;
    auto file = test::randomBytes(128, 3);
    file.push_back(0x88);
    test::writeFile(dir / "f", file);
    const auto screen = readScreenAt(dir / "f", 129);
    ASSERT_TRUE(screen);
    ScreenBytes expected{};
    expected[0] = 0x88;
    EXPECT_EQ(screen.value(), expected);
}

// The screen is 16383 bytes, and 128 + 16383 = 16511, so both files hold the whole of it. Byte
// 16512 of the longer file lies after the screen and must not affect the result.
TEST(ReadScreen, AmsdosFilesWithAndWithoutTheLastByteGiveTheSameScreen) {
    test::TempDir dir;
    const auto full = test::randomBytes(16512, 4);
    test::writeFile(dir / "full", full);
    test::writeFile(dir / "short", std::span(full).first(16511));
    const auto a = readScreenAt(dir / "full", 129);
    const auto b = readScreenAt(dir / "short", 129);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a.value(), b.value());
    EXPECT_EQ(a.value(), expectedScreen(full, 129));
}

TEST(ReadScreen, OnlyReadableRegularFiles) {
    test::TempDir dir;
    fs::create_directory(dir / "folder");
    test::makeFifo(dir / "fifo");
    struct Case {
        fs::path path;
        Error error;
    } const cases[] = {
        {dir / "missing", FileError::CannotOpen},
        {dir / "folder", FileError::NotARegularFile},
        {dir / "fifo", FileError::NotARegularFile},
    };
    for (const Case& c : cases) {
        // Opening a FIFO that has no writer normally waits for one. The call therefore runs inside
        // withoutBlocking, so that a reader which opens the FIFO fails the test and does not hang
        // it.
        const auto screen =
            test::withoutBlocking(dir / "fifo", [&] { return readScreenAt(c.path, 129); });
        ASSERT_FALSE(screen) << c.path;
        EXPECT_EQ(screen.error(), c.error) << c.path;
    }
}

TEST(ExportPatch, WritesAllBytesAsGivenAndKeepsTheRest) {
    test::TempDir dir;
    // 65792 is a 256-byte header plus 64 KB. The screen goes to offsets 49408 to 65790, so one
    // byte after it must also stay as it was.
    const auto old = test::randomBytes(65792, 5);
    test::writeFile(dir / "f", old);
    const ScreenBytes screen = test::randomScreen(6);
    ASSERT_TRUE(ExportPatch(dir / "f", 49409, screen));
    auto expected = old;
    std::copy(screen.begin(), screen.end(), expected.begin() + 49408);
    EXPECT_EQ(test::readFile(dir / "f"), expected);
}

// Every byte that holds a pixel changes; the gap bytes keep what the target holds there.
TEST(PatchScreen, KeepsTheTargetsGapBytes) {
    test::TempDir dir;
    const auto old = test::randomBytes(65792, 7);
    test::writeFile(dir / "f", old);
    // The complement differs from the old byte at each index, so a pixel byte that was not
    // written, or a gap byte that was, cannot pass unnoticed.
    ScreenBytes screen{};
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        screen[i] = static_cast<std::uint8_t>(~old[49408 + i]);
    ASSERT_TRUE(patchScreenKeepingGaps(dir / "f", 49409, screen));
    const auto now = test::readFile(dir / "f");
    ASSERT_EQ(now.size(), old.size());
    for (std::size_t at = 0; at < old.size(); ++at) {
        // The offset is made signed before the subtraction, so bytes before the screen get a
        // negative i. They are ruled out before isShownIndex and screen[i] see the index.
        const auto i = static_cast<int>(at) - 49408;
        const bool pixel = i >= 0 && codec::isShownIndex(i);
        ASSERT_EQ(now[at], pixel ? screen[i] : old[at]) << "offset " << at;
    }
}

// A target that ends inside the screen keeps its gap bytes up to its end; the gaps after it are
// written as zeros, never as the gap bytes of the new screen.
TEST(PatchScreen, GapsBeyondAShortTargetsEndAreZero) {
    // The lengths end in different places: an empty file, one inside the header, one at screen
    // index 2010 in the first gap (2000 to 2047), and two among the pixels of later blocks.
    for (std::size_t length : {0, 100, 129 + 2010, 129 + 5000, 129 + 16000}) {
        SCOPED_TRACE(length);
        test::TempDir dir;
        const auto old = test::randomBytes(length, 8);
        test::writeFile(dir / "f", old);
        const ScreenBytes screen = test::randomScreen(9);
        ASSERT_TRUE(patchScreenKeepingGaps(dir / "f", 129, screen));
        const auto now = test::readFile(dir / "f");
        // The file grows to the end of the screen, 128 + 16383 = 16511 bytes, which is more than
        // each length in the list.
        ASSERT_EQ(now.size(), std::max<std::size_t>(length, 128 + 16383));
        for (std::size_t at = 0; at < now.size(); ++at) {
            const auto i = static_cast<int>(at) - 128;
            // For length 100 the bytes from 100 to 127 did not exist either, so the part between
            // the old end and the screen must also be zero.
            const std::uint8_t kept = at < old.size() ? old[at] : 0;
            const bool pixel = i >= 0 && codec::isShownIndex(i);
            ASSERT_EQ(now[at], pixel ? screen[i] : kept) << "offset " << at;
        }
    }
}

TEST(PatchScreen, AMissingTargetGetsZeroGaps) {
    test::TempDir dir;
    const ScreenBytes screen = test::randomScreen(10);
    // A missing file is created, and position 1 puts the screen at its very start. There are no
    // old gap bytes to keep, so the gaps are zero although the random screen has its own bytes
    // there.
    ASSERT_TRUE(patchScreenKeepingGaps(dir / "new", 1, screen));
    const ScreenBytes expected = codec::withGapBytesOf(screen, ScreenBytes{});
    EXPECT_EQ(test::readFile(dir / "new"),
              std::vector<std::uint8_t>(expected.begin(), expected.end()));
}

TEST(PatchScreen, APositionBelowOneLeavesTheFileUntouched) {
    test::TempDir dir;
    const auto old = test::randomBytes(65792, 11);
    test::writeFile(dir / "f", old);
    for (std::int64_t position : {0, -1}) {
        const auto status = patchScreenKeepingGaps(dir / "f", position, test::randomScreen(12));
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error(), FileError::PositionTooSmall);
        // ExportPatch must refuse these positions too. The file is read after the loop, so one
        // comparison covers the four refused calls.
        EXPECT_FALSE(ExportPatch(dir / "f", position, test::randomScreen(12)));
    }
    EXPECT_EQ(test::readFile(dir / "f"), old);
}

TEST(PatchScreen, ATargetThatIsNoRegularFileIsRefused) {
    test::TempDir dir;
    fs::create_directory(dir / "folder");
    test::makeFifo(dir / "fifo");
    // Only the FIFO can block, but both paths go through the same guard to keep the loop simple.
    for (const fs::path& path : {dir / "folder", dir / "fifo"}) {
        EXPECT_FALSE(test::withoutBlocking(dir / "fifo", [&] {
            return patchScreenKeepingGaps(path, 49409, ScreenBytes{});
        })) << path;
    }
    // A missing file is created, as the test above shows, but a missing parent folder is not: the
    // call must report failure.
    EXPECT_FALSE(patchScreenKeepingGaps(dir / "missing" / "f", 49409, ScreenBytes{}));
}

}  // namespace
}  // namespace tessel::formats
