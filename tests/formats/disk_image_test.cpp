// Disk images read, written and refused: images the tests build byte by byte (tests/support/
// disk_builder.h) in both containers and both disc formats.
#include "formats/disk_image.h"

#include <gtest/gtest.h>

#include <numeric>

#include "formats/amsdos_file.h"
#include "tests/support/amsdos_file_builder.h"
#include "tests/support/disk_builder.h"

namespace tessel::formats {
namespace {

using test::DiskBuilder;
using Bytes = std::vector<std::uint8_t>;

// A screen file as the program writes it: 128-byte header and 16383 screen bytes, 129 records;
// its header counts 16382 of them.
Bytes screenFile() {
    codec::ScreenBytes screen{};
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>(i * 7);
    return test::AmsdosFileBuilder(screen).bytes();
}

DiskImage readOk(const Bytes& image) {
    auto disk = DiskImage::read(image);
    if (!disk) ADD_FAILURE() << disk.error().text;
    return disk ? std::move(disk).value() : DiskImage::blankDataDisk();
}

Bytes bytesOf(const DiskImage& disk, std::string_view name) {
    const DiskFile* file = disk.find(name);
    if (!file) {
        ADD_FAILURE() << name << " not found";
        return {};
    }
    auto bytes = disk.fileBytes(*file);
    if (!bytes) ADD_FAILURE() << bytes.error().text;
    return bytes ? bytes.value() : Bytes{};
}

using Layout = test::DiskLayout;

class EachLayout : public testing::TestWithParam<Layout> {};

TEST_P(EachLayout, FilesAreRebuiltFromTheirBlocksByTheirSectorIds) {
    const Layout layout = GetParam();
    const Bytes screen = screenFile();
    const Bytes text = test::countingBytes(700, 3);  // six records, the last one padded
    DiskBuilder builder(layout.format, layout.container);
    builder
        .file(0, 0, "TITLE", "SCR", screen, 2)      // two extents
        .entry(2, 0xE5, "GONE", "BIN", 0, 8, {40})  // deleted
        .file(3, 3, "NOTES", "", text, 30)          // user 3, no extension
        .entry(5, 0x20, "STAMPS", "", 0, 0, {})     // time stamps: no file
        .file(6, 0, "TITLE", "PAL", test::countingBytes(239), 19);
    const DiskImage disk = readOk(builder.bytes());

    EXPECT_EQ(disk.container(), layout.container == DiskBuilder::Container::Standard
                                    ? DiskContainer::Standard
                                    : DiskContainer::Extended);
    EXPECT_EQ(disk.format(),
              layout.format == DiskBuilder::Format::Data ? DiskFormat::Data : DiskFormat::System);
    EXPECT_EQ(disk.tracks(), 40);
    EXPECT_EQ(disk.sides(), 1);
    ASSERT_EQ(disk.files().size(), 3u);
    EXPECT_EQ(disk.files()[0].name, "TITLE.SCR");
    EXPECT_EQ(disk.files()[1].name, "NOTES");
    EXPECT_EQ(disk.files()[1].user, 3);
    EXPECT_EQ(disk.files()[2].name, "TITLE.PAL");

    // The screen file's header says 16382 bytes follow it (&C000 to &FFFD, as its loader
    // loads them): the rest of its last record goes, as AMSDOS reads it.
    const DiskFile& title = disk.files()[0];
    EXPECT_TRUE(title.problem.empty()) << title.problem;
    EXPECT_EQ(title.size, 128u + 16382u);
    ASSERT_TRUE(title.header.has_value());
    EXPECT_EQ(title.header->type, 2);
    EXPECT_EQ(title.header->load, 0xC000);
    EXPECT_EQ(title.header->length, 16382u);
    EXPECT_EQ(bytesOf(disk, "title.scr"), Bytes(screen.begin(), screen.begin() + 16510));

    // Without a header a file is as long as its records.
    Bytes notes(768, 0x1A);
    std::copy(text.begin(), text.end(), notes.begin());
    EXPECT_EQ(disk.files()[1].size, 768u);
    EXPECT_FALSE(disk.files()[1].header.has_value());
    EXPECT_EQ(bytesOf(disk, "NOTES"), notes);
    EXPECT_EQ(disk.find("NOTES", 0), nullptr);

    const int dataBlocks = layout.format == DiskBuilder::Format::Data ? 178 : 169;
    EXPECT_EQ(disk.freeBytes(), (dataBlocks - 17 - 1 - 1) * 1024u);
}

INSTANTIATE_TEST_SUITE_P(BothContainersBothFormats, EachLayout,
                         testing::ValuesIn(test::kEveryDiskLayout),
                         [](const auto& info) { return test::diskLayoutName(info.param); });

TEST(DiskImage, ExtentsAreTakenInTheirOrderNotTheDirectorysAndAttributesAreCleared) {
    const Bytes big = test::countingBytes(40 * 1024);  // three extents
    DiskBuilder builder;
    builder.blocks(2, big);
    std::vector<std::uint8_t> first(16), second(16), third(8);
    std::iota(first.begin(), first.end(), std::uint8_t{2});
    std::iota(second.begin(), second.end(), std::uint8_t{18});
    std::iota(third.begin(), third.end(), std::uint8_t{34});
    // Read-only and system attributes in bit 7 of the extension; extent 32 says S2 = 1.
    builder.entry(0, 0, "BIG", "B\xC9N", 2, 64, third)
        .entry(1, 0, "BIG", "B\xC9N", 0, 128, first)
        .entry(2, 0, "BIG", "B\xC9N", 1, 128, second)
        .entry(3, 1, "ATTR",
               "\xC2"
               "AK",
               0, 0, {});
    const DiskImage disk = readOk(builder.bytes());
    ASSERT_EQ(disk.files().size(), 2u);
    EXPECT_EQ(disk.files()[0].name, "BIG.BIN");
    EXPECT_EQ(disk.files()[0].size, 40u * 1024);
    EXPECT_FALSE(disk.files()[0].readOnly);
    EXPECT_TRUE(disk.files()[0].hidden);
    EXPECT_EQ(bytesOf(disk, "BIG.BIN"), big);
    EXPECT_EQ(disk.files()[1].name, "ATTR.BAK");
    EXPECT_TRUE(disk.files()[1].readOnly);
    EXPECT_FALSE(disk.files()[1].hidden);
    EXPECT_EQ(disk.files()[1].size, 0u);
    auto empty = disk.fileBytes(disk.files()[1]);
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().empty());
}

TEST(DiskImage, NamesAreFoundInUserZeroFirstThenTheLowestUser) {
    DiskBuilder builder;
    builder.file(0, 5, "A", "SCR", test::countingBytes(10), 2)
        .file(1, 2, "A", "SCR", test::countingBytes(20), 3)
        .file(2, 7, "B", "", test::countingBytes(30), 4)
        .file(3, 0, "B", "", test::countingBytes(40), 5);
    const DiskImage disk = readOk(builder.bytes());
    ASSERT_NE(disk.find("a.scr"), nullptr);
    EXPECT_EQ(disk.find("a.scr")->user, 2);
    EXPECT_EQ(disk.find("A.SCR", 5)->user, 5);
    EXPECT_EQ(disk.find("A.SCR", 0), nullptr);
    EXPECT_EQ(disk.find("b")->user, 0);
    EXPECT_EQ(disk.find("B.", 7), nullptr);
}

TEST(DiskImage, HeaderLengthCutsOnlyWhenShorterThanTheRecords) {
    // A header that claims more than the records hold leaves the file at its records.
    Bytes claimsMore = screenFile();
    claimsMore.resize(1000);
    DiskBuilder builder;
    builder.file(0, 0, "CUT", "SCR", claimsMore, 2);
    const DiskImage disk = readOk(builder.bytes());
    ASSERT_EQ(disk.files().size(), 1u);
    EXPECT_TRUE(disk.files()[0].header.has_value());
    EXPECT_EQ(disk.files()[0].size, 1024u);
}

TEST(DiskImage, WhatIsNotADiskImageIsRefused) {
    for (const Bytes& bytes : {Bytes{}, Bytes(300, 0), test::countingBytes(4096)}) {
        auto disk = DiskImage::read(bytes);
        ASSERT_FALSE(disk.ok());
        EXPECT_EQ(disk.error().text, "not a disk image");
    }
}

}  // namespace
}  // namespace tessel::formats
