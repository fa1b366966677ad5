/*
 * Checks the 128-byte AMSDOS header and the file made by putting it in front of a screen. The
 * header tests fix every byte, the little-endian helpers and the checksum; the file tests then use
 * makeAmsdosHeader and amsdosFileBytes as the reference for what ExportBin writes. ExportBin takes
 * the source's path only to derive the output's name and folder, so most tests never create a
 * source file. Failures come back as a FileError.
 */
#include "formats/amsdos_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <numeric>
#include <string>
#include <vector>

#include "tests/support/random_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::formats {
namespace {

namespace fs = std::filesystem;
using formats::FileError;

std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, std::span<const std::uint8_t> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(AmsdosHeader, EveryByteIsFixed) {
    // Value-initialised to zeros, so every byte outside the three rows below is required to be 0.
    AmsdosHeader expected{};
    const std::uint8_t row0[16] = {0x00, 0x53, 0x43, 0x52, 0x45, 0x45, 0x4E, 0x20,
                                   0x20, 0x42, 0x49, 0x4E, 0x00, 0x00, 0x00, 0x00};
    const std::uint8_t row16[16] = {0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xC0, 0x00,
                                    0xFE, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Offsets 64 to 66 hold the length 16382 in three bytes, and 67 and 68 hold the checksum, low
    // byte first.
    const std::uint8_t row64[5] = {0xFE, 0x3F, 0x00, 0x15, 0x06};
    std::copy(std::begin(row0), std::end(row0), expected.begin());
    std::copy(std::begin(row16), std::end(row16), expected.begin() + 16);
    std::copy(std::begin(row64), std::end(row64), expected.begin() + 64);
    EXPECT_EQ(makeAmsdosHeader(), expected);
}

TEST(AmsdosHeader, ChecksumIsTheSumOfTheFirst67Bytes) {
    const AmsdosHeader header = makeAmsdosHeader();
    const unsigned sum = std::accumulate(header.begin(), header.begin() + 67, 0u);
    EXPECT_EQ(sum, 0x0615u);
    EXPECT_EQ(header[67], 0x15);
    EXPECT_EQ(header[68], 0x06);
}

TEST(AmsdosHeader, LittleEndianByteGroups) {
    using W = std::array<std::uint8_t, 2>;
    using T = std::array<std::uint8_t, 3>;
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(WordBytes(16382), (W{0xFE, 0x3F}));
    EXPECT_EQ(WordBytes(0), (W{0x00, 0x00}));
    EXPECT_EQ(WordBytes(0xC000), (W{0x00, 0xC0}));
    EXPECT_EQ(WordBytes(65535), (W{0xFF, 0xFF}));
    EXPECT_EQ(TripleBytes(0xC000), (T{0x00, 0xC0, 0x00}));
    EXPECT_EQ(TripleBytes(0x12345), (T{0x45, 0x23, 0x01}));
    EXPECT_EQ(TripleBytes(16382), (T{0xFE, 0x3F, 0x00}));
    EXPECT_EQ(TripleBytes(0xFFFFFF), (T{0xFF, 0xFF, 0xFF}));
}

TEST(AmsdosHeader, ChecksumOfTheLargestSumStillFits16Bits) {
    // 67 bytes of 255 add up to 17085, or 0x42BD, stored as BD 42.
    const std::vector<std::uint8_t> ones(67, 0xFF);
    std::array<std::uint8_t, 2> target{0xAA, 0x55};
    HeaderChecksum(ones, target);
    EXPECT_EQ(target, (std::array<std::uint8_t, 2>{0xBD, 0x42}));  // 17085

    // The target still holds BD 42 here, so the zeros prove that an empty input writes a sum of 0
    // instead of leaving the target alone.
    HeaderChecksum(std::span<const std::uint8_t>(), target);
    EXPECT_EQ(target, (std::array<std::uint8_t, 2>{0x00, 0x00}));
}

// The target is cleared before the sum, so recomputing over a block that holds an old checksum
// in the target's place counts it as zero.
TEST(AmsdosHeader, ChecksumClearsItsTargetFirst) {
    AmsdosHeader header = makeAmsdosHeader();
    header[67] = 0xEE;
    header[68] = 0xDD;
    // The summed block overlaps the target. If the stale EE and DD were counted, the sum would be
    // 1557 + 459 = 2016 instead of 1557.
    HeaderChecksum(std::span<const std::uint8_t>(header.data(), 69),
                   std::span<std::uint8_t, 2>(header.data() + 67, 2));
    EXPECT_EQ(header, makeAmsdosHeader());
}

TEST(AmsdosFile, HeaderThenTheScreenBytes) {
    const codec::ScreenBytes screen = test::randomScreen(11);
    const auto bytes = amsdosFileBytes(screen);
    const AmsdosHeader header = makeAmsdosHeader();
    EXPECT_EQ(bytes, concat({header.begin(), header.end()}, screen));
}

// Only the part after the last slash is upper-cased, and only the letters a to z in it. The suffix
// is appended, never swapped in, so DEMO.BIN gives DEMO.BIN.BIN and the output does not land on
// its source.
TEST(AmsdosFile, OutputNameIsTheUpperCasedFileNameAndBin) {
    struct Case {
        const char* source;
        const char* output;
    } const cases[] = {
        {"PIC.SNA", "PIC.SNA.BIN"},
        {"DEMO.BIN", "DEMO.BIN.BIN"},
        {"photo.bmp", "PHOTO.BMP.BIN"},
        {"/home/me/cpc/title.bmp", "/home/me/cpc/TITLE.BMP.BIN"},
        {"cpc/Mixed Case.Scr", "cpc/MIXED CASE.SCR.BIN"},
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ.BIN"},
        {"0-9_[]{}~.@", "0-9_[]{}~.@.BIN"},
        {"bilder/\xC3\xA4pfel.gif", "bilder/\xC3\xA4PFEL.GIF.BIN"},  // UTF-8 letters stay
    };
    for (const Case& c : cases) EXPECT_EQ(binOutputPath(c.source).string(), c.output) << c.source;
}

// The C library's toupper follows the user's locale, which the Qt application sets from the
// environment: a Turkish locale makes 'i' a dotted capital or leaves it as it is.
TEST(AmsdosFile, OutputNameDoesNotDependOnTheLocale) {
    // Copied into a string because later setlocale calls may overwrite the buffer that the
    // returned pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    bool tried = false;
    for (const char* locale : {"tr_TR.UTF-8", "tr_TR.ISO-8859-9", "tr_TR"}) {
        // A null result means the locale is not installed, and the current one stays in force.
        if (std::setlocale(LC_ALL, locale) == nullptr) continue;
        tried = true;
        EXPECT_EQ(binOutputPath("cpc/title.bin").string(), "cpc/TITLE.BIN.BIN") << locale;
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // loop uses EXPECT so that a failure still gets here.
    std::setlocale(LC_ALL, before.c_str());
    if (!tried)
        GTEST_SKIP() << "no Turkish locale installed (generate one with localedef to run this)";
}

TEST(ExportBin, ANewFileIsHeaderAndScreen) {
    test::TempDir dir;
    const codec::ScreenBytes screen = test::randomScreen(12);
    ASSERT_TRUE(ExportBin(dir / "pic.sna", screen));
    const auto written = test::readFile(dir / "PIC.SNA.BIN");
    // 128 header bytes and 16383 screen bytes. It is an ASSERT because the lines below index into
    // the data.
    ASSERT_EQ(written.size(), 16511u);
    EXPECT_EQ(written, amsdosFileBytes(screen));
    EXPECT_EQ(written[128], screen[0]);
    EXPECT_EQ(written.back(), screen[16382]);
    EXPECT_EQ(test::entryNames(dir.path()), std::vector<std::string>{"PIC.SNA.BIN"});
}

TEST(ExportBin, LandsBesideItsSourceInALowerCaseFolder) {
    test::TempDir dir;
    fs::create_directory(dir / "lower");
    ASSERT_TRUE(ExportBin(dir / "lower" / "photo.bmp", codec::ScreenBytes{}));
    EXPECT_EQ(test::entryNames(dir / "lower"), std::vector<std::string>{"PHOTO.BMP.BIN"});
}

TEST(ExportBin, AnExistingFileIsOverwrittenFromItsStartAndNeverShortened) {
    const codec::ScreenBytes screen = test::randomScreen(13);
    const auto fresh = amsdosFileBytes(screen);
    for (std::size_t oldLength : {0, 100, 16510, 16511, 16512, 20000}) {
        SCOPED_TRACE(oldLength);
        test::TempDir dir;
        const auto old = test::randomBytes(oldLength, 14);
        test::writeFile(dir / "DEMO.BIN.BIN", old);
        ASSERT_TRUE(ExportBin(dir / "DEMO.BIN", screen));
        auto expected = fresh;
        // Only a file longer than 16511 bytes keeps a tail: 16512 leaves 1 old byte and 20000
        // leaves 3489, while shorter files are covered completely.
        if (old.size() > fresh.size())
            expected.insert(expected.end(), old.begin() + 16511, old.end());
        EXPECT_EQ(test::readFile(dir / "DEMO.BIN.BIN"), expected);
    }
}

TEST(ExportBin, FailuresAreReported) {
    test::TempDir dir;
    const codec::ScreenBytes screen{};
    EXPECT_FALSE(ExportBin(dir / "missing" / "pic.bmp", screen));
    EXPECT_FALSE(fs::exists(dir / "missing"));

    // A folder already has the output's name, so opening it for writing fails.
    fs::create_directory(dir / "PIC.BMP.BIN");
    const auto asFolder = ExportBin(dir / "pic.bmp", screen);
    ASSERT_FALSE(asFolder);
    EXPECT_EQ(asFolder.error(), FileError::CannotOpen);

    // On Linux /dev/full opens normally but refuses data as if the disk were full, which separates
    // a failed write from a failed open. With buffered output such an error may show only at the
    // flush or close.
    fs::create_symlink("/dev/full", dir / "FULL.SCR.BIN");
    const auto full = ExportBin(dir / "full.scr", screen);
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error(), FileError::WriteFailed);
}

TEST(ExportBin, AReadOnlyFileIsNotWritten) {
    // Root bypasses permission bits, so the export would succeed and the test would fail for no
    // fault of the code.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, which may write any file";
    test::TempDir dir;
    const auto old = test::randomBytes(300, 15);
    test::writeFile(dir / "PIC.BIN.BIN", old);
    fs::permissions(dir / "PIC.BIN.BIN", fs::perms::owner_read);
    EXPECT_FALSE(ExportBin(dir / "pic.bin", test::randomScreen(16)));
    fs::permissions(dir / "PIC.BIN.BIN", fs::perms::owner_all);
    // The old content must survive whole, so the refusal may not come after the file has been
    // emptied.
    EXPECT_EQ(test::readFile(dir / "PIC.BIN.BIN"), old);
}

}  // namespace
}  // namespace tessel::formats
