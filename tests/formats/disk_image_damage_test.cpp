// Damaged disk images, one sound image changed a little in each case: either the image is refused
// with the reason, or the damaged files are marked while the others read back as written.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "formats/disk_image.h"
#include "tests/support/disk_builder.h"

namespace tessel::formats {
namespace {

using test::DiskBuilder;
using Bytes = std::vector<std::uint8_t>;

// SOUND.BIN in blocks 2 and 3 (track 0), DAMAGED.BIN in blocks 30 and 31 (track 6, sectors
// &C7 to &C1 of track 7), a 20 KB LONG.BIN from block 40 on (tracks 8 to 13).
DiskBuilder soundDisc(DiskBuilder::Container container) {
    // The disc on which each case builds. A block is two 512-byte sectors and a track has nine, so
    // block 30 starts at sector 60 = 6 * 9 + 6, which is &C7 of track 6, and block 31 ends at
    // sector 63, &C1 of track 7. DAMAGED.BIN is therefore the one file that harm to track 7
    // reaches, as LONG.BIN starts on track 8.
    DiskBuilder builder(DiskBuilder::Format::Data, container);
    // The first argument is the file's first directory entry, the number that the cases pass to
    // `entryOffset`. LONG.BIN takes entries 2 and 3, because one entry lists at most sixteen 1 KB
    // blocks and the file has twenty.
    builder.file(0, 0, "SOUND", "BIN", test::countingBytes(2000, 1), 2)
        .file(1, 0, "DAMAGED", "BIN", test::countingBytes(2000, 2), 30)
        .file(2, 0, "LONG", "BIN", test::countingBytes(20 * 1024, 3), 40);
    return builder;
}

// What each file of the sound disc reads back as: its bytes, the last record filled up with &1A.
const std::map<std::string, Bytes>& soundContents() {
    static const std::map<std::string, Bytes> contents = [] {
        std::map<std::string, Bytes> made;
        const auto padded = [](Bytes bytes) {
            // The directory counts lengths in records of 128 bytes, so the exact end of a file is
            // lost: 2000 bytes come back as 16 records, 2048 bytes. The 20 KB file is a whole
            // number of records and gains nothing.
            bytes.resize((bytes.size() + 127) / 128 * 128, 0x1A);
            return bytes;
        };
        made["SOUND.BIN"] = padded(test::countingBytes(2000, 1));
        made["DAMAGED.BIN"] = padded(test::countingBytes(2000, 2));
        made["LONG.BIN"] = padded(test::countingBytes(20 * 1024, 3));
        return made;
    }();
    return contents;
}

void putLe16(Bytes& bytes, std::size_t at, unsigned value) {
    // Low byte first, as the image stores its 16-bit numbers. The caller must make sure that both
    // bytes lie within the image.
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Sector info of the sector with ID `id` in a track of the builder's layout.
std::size_t sectorInfo(const DiskBuilder& disc, int track, std::uint8_t id) {
    const std::size_t data = disc.sectorOffset(track, id);
    // The sector's place in the track, not its ID, selects its info: data starts after the
    // 256-byte Track-Info block, 512 bytes a sector, and the infos start at 0x18, 8 bytes each.
    // Data 1280 bytes into the track is index 2, with its info at 0x28. In an info, byte 2 is the
    // ID, byte 3 the size code and bytes 6 and 7 the stored length.
    const std::size_t index = (data - disc.trackOffset(track) - 256) / 512;
    return disc.trackOffset(track) + 0x18 + index * 8;
}

struct Case {
    const char* label;
    DiskBuilder::Container container;
    // Gets the undamaged builder to look up offsets and the image bytes to change in place. The
    // offsets describe the original layout, so they stay right after an earlier patch in the same
    // case.
    std::function<void(const DiskBuilder&, Bytes&)> damage;
    std::string refusal;                          // empty: read, with the problems below
    std::map<std::string, std::string> problems;  // file name, its problem; the rest are sound
};

// GoogleTest finds this function through the argument's namespace and prints the label instead of
// a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

const DiskBuilder::Container kStandard = DiskBuilder::Container::Standard;
const DiskBuilder::Container kExtended = DiskBuilder::Container::Extended;

// Offsets patched below: in the header 0x30 is the number of tracks, 0x31 the sides, 0x32 the
// track size, and from 0x34 on an extended image has one byte per track, its size in units of 256.
// In a Track-Info block 0x14 is the sector size code and 0x15 the number of sectors. In a
// directory entry byte 12 is the extent number, 15 the record count, and the block numbers start
// at 16.
std::vector<Case> cases() {
    return {
        {"ShorterThanItsHeader",
         kStandard,
         [](const DiskBuilder&, Bytes& b) { b.resize(200); },
         "the image is shorter than its Disk-Info block",
         {}},
        {"NoTracks",
         kStandard,
         [](const DiskBuilder&, Bytes& b) { b[0x30] = 0; },
         "the image claims 0 tracks (a disc has 1 to 84)",
         {}},
        {"AbsurdTracks",
         kExtended,
         [](const DiskBuilder&, Bytes& b) { b[0x30] = 200; },
         "the image claims 200 tracks (a disc has 1 to 84)",
         {}},
        {"NoSides",
         kStandard,
         [](const DiskBuilder&, Bytes& b) { b[0x31] = 0; },
         "the image claims 0 sides (a disc has 1 or 2)",
         {}},
        {"ThreeSides",
         kStandard,
         [](const DiskBuilder&, Bytes& b) { b[0x31] = 3; },
         "the image claims 3 sides (a disc has 1 or 2)",
         {}},
        {"TwoSidesInTheSizeOfOne",
         kStandard,
         [](const DiskBuilder&, Bytes& b) { b[0x31] = 2; },
         "track 20, side 0 lies past the end of the image",
         {}},
        {"StandardCutShort",
         kStandard,
         [](const DiskBuilder&, Bytes& b) { b.pop_back(); },
         "track 39 lies past the end of the image",
         {}},
        {"ExtendedTrackTooLong",
         kExtended,
         [](const DiskBuilder&, Bytes& b) { b[0x34 + 39] = 0x14; },
         "track 39 lies past the end of the image",
         {}},
        {"TrackShorterThanItsInfo",
         kStandard,
         [](const DiskBuilder&, Bytes& b) { putLe16(b, 0x32, 0x80); },
         "the image's tracks are shorter than their Track-Info block",
         {}},
        {"FirstTrackWithoutSignature",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.trackOffset(0)] = 'X'; },
         "track 0 has no Track-Info block",
         {}},
        {"NeitherFormat",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) {
             // Turns the IDs &C1 to &C9 into &01 to &09, which belong to neither format: DATA
             // discs start at &C1 and SYSTEM discs at &41.
             for (int s = 0; s < 9; ++s) b[d.trackOffset(0) + 0x18 + s * 8 + 2] -= 0xC0;
         },
         "the disc is neither in DATA nor in SYSTEM format (its first sector is &01)",
         {}},
        {"FirstTrackEmpty",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.trackOffset(0) + 0x15] = 0; },
         "the first track holds no sectors: not an AMSDOS disc",
         {}},
        {"DirectorySectorMissing",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[sectorInfo(d, 0, 0xC3) + 2] = 0xCA; },
         "the directory cannot be read: sector &C3 of track 0 is missing",
         {}},
        {"DirectorySectorTooShort",
         kExtended,
         [](const DiskBuilder& d, Bytes& b) { putLe16(b, sectorInfo(d, 0, 0xC2) + 6, 256); },
         "the directory cannot be read: sector &C2 of track 0 holds only 256 bytes",
         {}},
        {"TrackWithoutSignature",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.trackOffset(7) + 3] = 0; },
         "",
         {{"DAMAGED.BIN", "track 7 has no Track-Info block"}}},
        {"SectorSizeCodeTooLarge",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.trackOffset(7) + 0x14] = 3; },
         "",
         {{"DAMAGED.BIN", "track 7's sectors do not fit in its size"}}},
        {"SectorSizeCodeAbsurd",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.trackOffset(7) + 0x14] = 0xFF; },
         "",
         {{"DAMAGED.BIN", "track 7's sectors do not fit in its size"}}},
        {"TooManySectorsListed",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.trackOffset(7) + 0x15] = 30; },
         "",
         {{"DAMAGED.BIN", "track 7 lists more sectors than its Track-Info block holds"}}},
        {"SectorRunsPastItsTrack",
         kExtended,
         [](const DiskBuilder& d, Bytes& b) { putLe16(b, sectorInfo(d, 7, 0xC1) + 6, 0x4000); },
         "",
         {{"DAMAGED.BIN", "sector &C1 of track 7 runs past the end of its track"}}},
        {"SectorOfTheFileMissing",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[sectorInfo(d, 6, 0xC8) + 2] = 0x01; },
         "",
         {{"DAMAGED.BIN", "sector &C8 of track 6 is missing"}}},
        {"DiscShorterThanItsFormat",
         kStandard,
         [](const DiskBuilder&, Bytes& b) {
             // The track count and the length shrink together, so the image agrees with itself and
             // is accepted; what is missing shows up just in the file that reaches tracks 12 and
             // 13.
             b[0x30] = 12;
             b.resize(256 + 12 * DiskBuilder::kTrackSize);
         },
         "",
         {{"LONG.BIN", "track 12 is not in the image"}}},
        {"SectorIdTwiceTheFirstCounts",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[sectorInfo(d, 6, 0xC3) + 2] = 0xC7; },
         "",
         {}},
        {"SectorIdTwiceTheFirstCountsThoughTooShort",
         kExtended,
         [](const DiskBuilder& d, Bytes& b) {
             // The shortened &C7 stays ahead of the sector renamed to &C7, so the full-length
             // double must not stand in for it.
             putLe16(b, sectorInfo(d, 6, 0xC7) + 6, 256);
             b[sectorInfo(d, 6, 0xC3) + 2] = 0xC7;
         },
         "",
         {{"DAMAGED.BIN", "sector &C7 of track 6 holds only 256 bytes"}}},
        {"ExtendedLengthsLeftOutAreTheSizeCodes",
         kExtended,
         [](const DiskBuilder& d, Bytes& b) {
             // With a stored length of 0 the size code has to supply it: code 2 means 128 << 2 =
             // 512 bytes, and the files read back whole.
             for (int track = 0; track < 40; ++track)
                 for (std::uint8_t id = 0xC1; id <= 0xC9; ++id)
                     putLe16(b, sectorInfo(d, track, id) + 6, 0);
         },
         "",
         {}},
        {"ExtendedLengthLeftOutWithASizeCodeAboveSix",
         kExtended,
         [](const DiskBuilder& d, Bytes& b) {
             // Here too the stored length is 0, but a code above 6 supplies none, so the sector
             // counts as empty instead of 128 << 7 bytes long.
             putLe16(b, sectorInfo(d, 7, 0xC1) + 6, 0);
             b[sectorInfo(d, 7, 0xC1) + 3] = 7;
         },
         "",
         {{"DAMAGED.BIN", "sector &C1 of track 7 holds only 0 bytes"}}},
        {"TrackAbsentFromTheImage",
         kExtended,
         [](const DiskBuilder&, Bytes& b) {
             // Leaving out a track moves the data behind it, so the image is built anew instead of
             // patched.
             DiskBuilder without = soundDisc(kExtended);
             b = without.withoutTrack(7).bytes();
         },
         "",
         {{"DAMAGED.BIN", "track 7 is not in the image"}}},
        {"BlockOutsideTheDisc",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.entryOffset(1) + 17] = 200; },
         "",
         {{"DAMAGED.BIN", "its block 200 lies outside the disc (blocks 2 to 179)"}}},
        {"BlockOfTheDirectory",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.entryOffset(1) + 16] = 1; },
         "",
         {{"DAMAGED.BIN", "its block 1 is the directory's"}}},
        {"BlockListedTwice",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.entryOffset(1) + 17] = 30; },
         "",
         {{"DAMAGED.BIN", "its block 30 is listed twice"}}},
        {"BlockOfTwoFiles",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.entryOffset(1) + 17] = 41; },
         "",
         {{"DAMAGED.BIN", "its block 41 is held by LONG.BIN too"},
          {"LONG.BIN", "its block 41 is held by DAMAGED.BIN too"}}},
        {"ExtentMissing",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.entryOffset(3) + 12] = 2; },
         "",
         {{"LONG.BIN", "its extent 1 is missing from the directory"}}},
        {"ExtentTwice",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.entryOffset(3) + 12] = 0; },
         "",
         {{"LONG.BIN", "its extent 0 is in the directory twice"}}},
        {"TooManyRecords",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.entryOffset(1) + 15] = 0x81; },
         "",
         {{"DAMAGED.BIN", "its last extent counts 129 records (at most 128)"}}},
        {"RecordsWithoutBlocks",
         kStandard,
         [](const DiskBuilder& d, Bytes& b) { b[d.entryOffset(1) + 15] = 0x20; },
         "",
         {{"DAMAGED.BIN", "its block 0 is the directory's"}}},
    };
}

class DamagedImage : public testing::TestWithParam<Case> {};

TEST_P(DamagedImage, IsRefusedOrShowsWhatCanBeRead) {
    const Case& c = GetParam();
    const DiskBuilder disc = soundDisc(c.container);
    Bytes image = disc.bytes();
    c.damage(disc, image);
    auto read = DiskImage::read(image);
    // A refused image has no value to look at, so the case ends after its message. Messages name
    // the first thing that fails: with two sides claimed, track 20, side 0 would be the 41st track
    // in an image that holds 40.
    if (!c.refusal.empty()) {
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().text, c.refusal);
        return;
    }
    ASSERT_TRUE(read.ok()) << read.error().text;
    const DiskImage& disk = read.value();
    // Damaged files must stay in the list, marked, not disappear from it.
    ASSERT_EQ(disk.files().size(), 3u);
    for (const DiskFile& file : disk.files()) {
        const auto expected = c.problems.find(file.name);
        auto bytes = disk.fileBytes(file);
        if (expected == c.problems.end()) {
            EXPECT_TRUE(file.problem.empty()) << file.name << ": " << file.problem;
            ASSERT_TRUE(bytes.ok()) << file.name;
            EXPECT_EQ(bytes.value(), soundContents().at(file.name)) << file.name;
        } else {
            // The exact text matters, as it tells which check fired. A record count of 0x20 is 4
            // KB and needs four blocks, but DAMAGED.BIN lists two, so the third number read is 0,
            // a block of the directory.
            EXPECT_EQ(file.problem, expected->second) << file.name;
            // A damaged file gives no bytes at all, not even the part that could still be read.
            ASSERT_FALSE(bytes.ok()) << file.name;
            EXPECT_EQ(bytes.error().text, file.name + " cannot be read: " + expected->second);
        }
    }
    const DiskFile* sound = disk.find("SOUND.BIN");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->problem.empty()) << sound->problem;

    // Writing never lands on a damaged file's blocks, and the disc reads back as before.
    DiskImage withNew = disk;
    // Works on a copy, so `disk` still holds the state before the write. The 3000 bytes need three
    // blocks, which have to be found among those no listed file claims.
    auto added = withNew.add("NEW.BIN", 0, test::countingBytes(3000), false);
    ASSERT_TRUE(added.ok()) << added.error().text;
    for (const DiskFile& file : disk.files()) {
        const DiskFile* again = withNew.find(file.name);
        ASSERT_NE(again, nullptr);
        // The old problem must stay word for word: neither cured by the write nor replaced by a
        // clash with NEW.BIN.
        EXPECT_EQ(again->problem, file.problem);
        if (file.problem.empty()) {
            EXPECT_EQ(withNew.fileBytes(*again).value(), disk.fileBytes(file).value());
        }
    }
}

// The label becomes part of the test's name, so labels must be unique and made of letters and
// digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedImage, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tessel::formats
