// Files put on a disc compared byte for byte with the same disc built by hand from the formats'
// descriptions (tests/support/disk_builder.h), and what a disc refuses to take.
#include <gtest/gtest.h>

#include "formats/disk_image.h"
#include "tests/support/amsdos_file_builder.h"
#include "tests/support/disk_builder.h"

namespace tessel::formats {
namespace {

using test::DiskBuilder;
using Bytes = std::vector<std::uint8_t>;

// The ASSERT macros need a void function, so a refused image is recorded with ADD_FAILURE and a
// blank disc stands in. The test then runs on without touching the value of a failed result.
DiskImage readOk(const Bytes& image) {
    auto disk = DiskImage::read(image);
    if (!disk) ADD_FAILURE() << disk.error().text;
    return disk ? std::move(disk).value() : DiskImage::blankDataDisk();
}

// Adds a file that must fit. A refusal is recorded with its reason but does not end the test, so
// the comparison that follows still reports.
void addOk(DiskImage& disk, std::string_view name, std::uint8_t user, const Bytes& bytes,
           bool replace = false) {
    auto added = disk.add(name, user, bytes, replace);
    if (!added) ADD_FAILURE() << name << ": " << added.error().text;
}

// F0 to F63.
std::string numbered(int i) {
    std::string name = "F";
    name += std::to_string(i);
    return name;
}

// The first differing byte, for a message that says where two images part.
std::string firstDifference(const Bytes& a, const Bytes& b) {
    // Lengths are compared first because this form of std::mismatch reads as many bytes of b as a
    // has.
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    const auto at = std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
    return at == static_cast<std::ptrdiff_t>(a.size()) ? "none" : "at offset " + std::to_string(at);
}

TEST(DiskWriter, ABlankDiscIsTheCpcsFormattedDataDisc) {
    const DiskImage blank = DiskImage::blankDataDisk();
    const Bytes byHand = DiskBuilder().creator("Tessel").bytes();
    EXPECT_EQ(blank.bytes(), byHand) << firstDifference(blank.bytes(), byHand);
    // The first 256 bytes are the Disk-Info block. A track takes 0x1300 bytes: 256 of Track-Info
    // and nine sectors of 512.
    EXPECT_EQ(blank.bytes().size(), 256u + 40u * 0x1300u);
    EXPECT_EQ(blank.container(), DiskContainer::Standard);
    EXPECT_EQ(blank.format(), DiskFormat::Data);
    EXPECT_EQ(blank.tracks(), 40);
    EXPECT_EQ(blank.sides(), 1);
    EXPECT_TRUE(blank.files().empty());
    // 40 tracks of nine sectors are 360 sectors or 180 blocks, of which the directory keeps two.
    EXPECT_EQ(blank.freeBytes(), 178u * 1024);
}

TEST(DiskWriter, FilesGoIntoTheLowestFreeBlocksAndEntriesAsByHand) {
    const Bytes screen = test::AmsdosFileBuilder().bytes();  // 16511 bytes: two extents
    const Bytes palette = test::countingBytes(239);
    DiskImage disk = DiskImage::blankDataDisk();
    addOk(disk, "title.scr", 0, screen);
    addOk(disk, "TITLE.PAL", 0, palette);
    // An empty file takes an entry but no block, so the free space below counts only 17 blocks for
    // the screen and one for the palette.
    addOk(disk, "NOTES", 4, {});
    // The lower-case name is stored in capitals. The screen fills blocks 2 to 18 and entries 0 and
    // 1, which puts the palette at block 19 and entry 2.
    const Bytes byHand = DiskBuilder()
                             .file(0, 0, "TITLE", "SCR", screen, 2)
                             .file(2, 0, "TITLE", "PAL", palette, 19)
                             .file(3, 4, "NOTES", "", {}, 20)
                             .bytes();
    EXPECT_EQ(disk.bytes(), byHand) << firstDifference(disk.bytes(), byHand);
    ASSERT_EQ(disk.files().size(), 3u);
    EXPECT_EQ(disk.files()[0].name, "TITLE.SCR");
    EXPECT_EQ(disk.freeBytes(), (178u - 17 - 1) * 1024);
}

using Layout = test::DiskLayout;

class WritingEachLayout : public testing::TestWithParam<Layout> {};

// An existing disc of each kind, with a deleted file whose entry and blocks are taken again:
// only the sectors the new file takes change.
TEST_P(WritingEachLayout, ChangesOnlyTheSectorsTheFileTakesAndReadsBack) {
    const Layout layout = GetParam();
    const Bytes old = test::countingBytes(3000, 9);
    const Bytes added = test::countingBytes(20000, 1);  // 20 blocks, two entries
    // OLD takes blocks 2 to 4 and KEEP block 7. Entries 1 and 2 are unused, so NEW goes there and
    // GONE's entry 3 keeps its bytes; only its blocks 5 and 6 are taken.
    const auto before = DiskBuilder(layout.format, layout.container)
                            .creator("another")
                            .file(0, 0, "OLD", "BIN", old, 2)
                            .entry(3, 0xE5, "GONE", "BIN", 0, 16, {5, 6})
                            .file(4, 0, "KEEP", "", test::countingBytes(100), 7);
    DiskImage disk = readOk(before.bytes());
    addOk(disk, "NEW.BIN", 2, added);

    // Blocks 5 and 6 come back first, then the blocks after KEEP's.
    auto byHand = DiskBuilder(layout.format, layout.container)
                      .creator("another")
                      .file(0, 0, "OLD", "BIN", old, 2)
                      .entry(3, 0xE5, "GONE", "BIN", 0, 16, {5, 6})
                      .file(4, 0, "KEEP", "", test::countingBytes(100), 7);
    Bytes padded = added;
    // Rounds up to whole records: 20000 / 128 * 128 is 19968, and one more record gives 20096
    // bytes, 157 records. This holds because 20000 is no multiple of 128.
    padded.resize(20000 / 128 * 128 + 128, 0x1A);
    // Block 7 is KEEP's, so the data is split after 2 * 1024 bytes and goes on at block 8.
    byHand.blocks(5, std::span(padded).first(2048)).blocks(8, std::span(padded).subspan(2048));
    // An entry lists up to 16 blocks: 5, 6 and 8 to 21 fill the first, 22 to 25 go into the
    // second, which counts the remaining 157 - 128 = 29 records.
    std::vector<std::uint8_t> first = {5, 6}, second;
    for (int b = 8; b < 22; ++b) first.push_back(static_cast<std::uint8_t>(b));
    for (int b = 22; b < 26; ++b) second.push_back(static_cast<std::uint8_t>(b));
    byHand.entry(1, 2, "NEW", "BIN", 0, 128, first).entry(2, 2, "NEW", "BIN", 1, 29, second);
    EXPECT_EQ(disk.bytes(), byHand.bytes()) << firstDifference(disk.bytes(), byHand.bytes());

    const DiskImage back = readOk(disk.bytes());
    const DiskFile* file = back.find("new.bin", 2);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->problem.empty()) << file->problem;
    auto bytes = back.fileBytes(*file);
    ASSERT_TRUE(bytes.ok());
    Bytes recordsOfIt = added;
    recordsOfIt.resize(padded.size(), 0x1A);
    EXPECT_EQ(bytes.value(), recordsOfIt);
    EXPECT_EQ(back.fileBytes(*back.find("OLD.BIN")).value().size(), 3072u);
}

INSTANTIATE_TEST_SUITE_P(BothContainersBothFormats, WritingEachLayout,
                         testing::ValuesIn(test::kEveryDiskLayout),
                         [](const auto& info) { return test::diskLayoutName(info.param); });

// AMSDOS reads and writes the first side only; the tracks of the second lie between them.
TEST(DiskWriter, TwoSidedImagesAreReadAndWrittenOnTheirFirstSide) {
    for (const auto container :
         {DiskBuilder::Container::Standard, DiskBuilder::Container::Extended}) {
        // 12000 bytes fill 94 records, 12032 bytes, in blocks 2 to 13. NEW.BIN follows from block
        // 14 and crosses from track 3 to track 4, so writing on into the second side's track
        // between them would show in the bytes.
        const Bytes old = test::countingBytes(12000, 5);
        const Bytes added = test::countingBytes(5000, 8);
        DiskImage disk = readOk(DiskBuilder(DiskBuilder::Format::Data, container)
                                    .twoSided()
                                    .file(0, 0, "OLD", "BIN", old, 2)
                                    .bytes());
        EXPECT_EQ(disk.sides(), 2);
        Bytes oldRecords(12032, 0x1A);
        std::copy(old.begin(), old.end(), oldRecords.begin());
        EXPECT_EQ(disk.fileBytes(*disk.find("OLD.BIN")).value(), oldRecords);
        addOk(disk, "NEW.BIN", 0, added);
        const Bytes byHand = DiskBuilder(DiskBuilder::Format::Data, container)
                                 .twoSided()
                                 .file(0, 0, "OLD", "BIN", old, 2)
                                 .file(1, 0, "NEW", "BIN", added, 14)
                                 .bytes();
        EXPECT_EQ(disk.bytes(), byHand) << firstDifference(disk.bytes(), byHand);
    }
}

TEST(DiskWriter, ReplacingAFileFreesItsEntriesAndBlocksFirst) {
    DiskImage disk = DiskImage::blankDataDisk();
    addOk(disk, "A.BIN", 0, test::countingBytes(5000));
    addOk(disk, "B.BIN", 0, test::countingBytes(100));
    // The name matches A.BIN in spite of its case. Five blocks come free and 12 records in two
    // blocks take their place; blocks left behind would show in the free space below.
    addOk(disk, "a.bin", 0, test::countingBytes(1500, 7), true);
    ASSERT_EQ(disk.files().size(), 2u);
    const DiskFile* a = disk.find("A.BIN");
    ASSERT_NE(a, nullptr);
    Bytes expected = test::countingBytes(1500, 7);
    expected.resize(1536, 0x1A);
    EXPECT_EQ(disk.fileBytes(*a).value(), expected);
    EXPECT_EQ(disk.freeBytes(), (178u - 2 - 1) * 1024);
    // The same name in another user is another file.
    addOk(disk, "A.BIN", 1, test::countingBytes(10));
    EXPECT_EQ(disk.files().size(), 3u);
}

TEST(DiskWriter, RefusesAndLeavesTheDiscAsItWas) {
    DiskImage full = DiskImage::blankDataDisk();
    // Takes 167 of the 178 blocks, which leaves 11 KB.
    addOk(full, "BIG.BIN", 0, Bytes(167 * 1024, 1));
    DiskImage fullDirectory = DiskImage::blankDataDisk();
    // Each file takes one entry and one block, so 64 of them fill the directory while 114 KB are
    // still free, and the refusal can only come from the entries.
    for (int i = 0; i < 64; ++i) addOk(fullDirectory, numbered(i), 0, Bytes(10, 2));
    DiskImage oneEntryLeft = DiskImage::blankDataDisk();
    for (int i = 0; i < 63; ++i) addOk(oneEntryLeft, numbered(i), 0, Bytes(10, 2));
    DiskImage withTitle = DiskImage::blankDataDisk();
    addOk(withTitle, "TITLE.SCR", 3, Bytes(100, 3));

    // 129 records: 17 blocks, and one record more than a single entry counts, so it needs two.
    const Bytes screen(16512, 4);
    // The discs are held by reference and two cases share withTitle, which works because a refusal
    // changes nothing.
    const struct {
        const char* label;
        DiskImage& disk;
        std::string name;
        std::uint8_t user;
        std::string reason;
    } cases[] = {
        {"too full", full, "TITLE.SCR", 0, "the disk has 11 KB free; TITLE.SCR needs 17 KB"},
        {"directory full", fullDirectory, "TITLE.SCR", 0,
         "the disk's directory is full (64 entries)"},
        {"one entry left", oneEntryLeft, "TITLE.SCR", 0,
         "the disk's directory has 1 entry free; TITLE.SCR needs 2"},
        {"already there", withTitle, "title.scr", 3, "TITLE.SCR is already on the disk in user 3"},
        {"user", withTitle, "X.SCR", 16, "user numbers go from 0 to 15"},
    };
    for (const auto& c : cases) {
        const Bytes before = c.disk.bytes();
        auto added = c.disk.add(c.name, c.user, screen, false);
        ASSERT_FALSE(added.ok()) << c.label;
        EXPECT_EQ(added.error().text, c.reason) << c.label;
        EXPECT_EQ(c.disk.bytes(), before) << c.label;
    }

    const char* const badNames[] = {"",       "TOOLONGNAME.SCR", "A.SCRX", "A.B.C",
                                    ".SCR",   "A B.SCR",         "A/B",    "..",
                                    "A*.SCR", "\x01.SCR"};
    DiskImage blank = DiskImage::blankDataDisk();
    for (const char* name : badNames) {
        auto added = blank.add(name, 0, screen, true);
        ASSERT_FALSE(added.ok()) << name;
        EXPECT_NE(added.error().text.find("is not a name a CPC disc can hold"), std::string::npos);
    }
    // The length is given so that the zero byte is part of the name; as a C string it would end
    // after A, a valid name.
    auto nul = blank.add(std::string_view("A\0B", 3), 0, screen, true);
    EXPECT_FALSE(nul.ok());
    // One blank disc served all the bad names, so this shows that none of them changed it.
    EXPECT_EQ(blank.bytes(), DiskImage::blankDataDisk().bytes());
}

TEST(DiskWriter, AFullDirectoryIsListedWhole) {
    DiskBuilder builder;
    // File i carries its number in its name, its user (i modulo 16), its first byte and its block
    // 2 + i, so a file listed out of place or read from another's block shows.
    for (int i = 0; i < 64; ++i)
        builder.file(i, static_cast<std::uint8_t>(i % 16), numbered(i), "BIN",
                     test::countingBytes(100, static_cast<std::uint8_t>(i)), 2 + i);
    const DiskImage disk = readOk(builder.bytes());
    ASSERT_EQ(disk.files().size(), 64u);
    for (int i = 0; i < 64; ++i) {
        const DiskFile& file = disk.files()[static_cast<std::size_t>(i)];
        EXPECT_EQ(file.name, numbered(i) + ".BIN");
        EXPECT_EQ(file.user, i % 16);
        EXPECT_EQ(disk.fileBytes(file).value()[0], i);
    }
    EXPECT_EQ(disk.freeBytes(), (178u - 64) * 1024);
}

}  // namespace
}  // namespace tessel::formats
