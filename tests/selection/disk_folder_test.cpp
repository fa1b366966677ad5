// Files of a disk image taken out as files on the PC's disk, and the DISK.dsk:NAME argument.
#include "selection/disk_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "selection/selection.h"
#include "tests/selection/selection_files.h"
#include "tests/support/disk_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::selection {
namespace {

using tessel::test::Bytes;
using tessel::test::DiskBuilder;
using tessel::test::readFile;
using tessel::test::TempDir;
using tessel::test::writeFile;

// ASSERT cannot be used in a function that returns a value, so a failure is recorded and null
// returned; callers assert on the pointer before using it.
std::unique_ptr<DiskFolder> openOk(const std::filesystem::path& disk) {
    auto folder = DiskFolder::open(disk);
    if (!folder) ADD_FAILURE() << folder.error().text;
    return folder ? std::move(folder).value() : nullptr;
}

// An empty path means failure, already recorded. Without a user the search is not tied to one:
// "title.scr" finds user 0's TITLE.SCR below, though user 3 has a file of that name too.
std::filesystem::path copyOk(DiskFolder& folder, std::string_view name,
                             std::optional<std::uint8_t> user = {}) {
    const formats::DiskFile* file = folder.image().find(name, user);
    if (!file) {
        ADD_FAILURE() << name << " is not on the disk";
        return {};
    }
    auto copy = folder.copyOf(*file);
    if (!copy) ADD_FAILURE() << copy.error().text;
    return copy ? copy.value() : std::filesystem::path();
}

TEST(DiskFolder, CopiesAFileWithTheFilesSharingItsNameAndSelectsItAsTheSameFileBesideIt) {
    TempDir dir;
    codec::ScreenBytes screen{};
    // The pattern wraps at 256 (index 86 gives 258, stored as 2), so neighbouring bytes differ and
    // a shifted copy would not compare equal.
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>(i * 3);
    const Bytes screenBytes = test::screenFile(screen);  // headerless: its records are its size
    const Bytes palette = tessel::test::countingBytes(239);
    DiskBuilder builder;
    // The arguments start with directory slot and user and end with the first block. The screen's
    // 129 records need 17 blocks of 1 KB, 2 to 18, and two directory entries, so the palette goes
    // to slot 2 and block 19.
    builder.file(0, 0, "TITLE", "SCR", screenBytes, 2)
        .file(2, 0, "TITLE", "PAL", palette, 19)
        .file(3, 0, "OTHER", "BIN", tessel::test::countingBytes(50), 20)
        .file(4, 3, "TITLE", "SCR", tessel::test::countingBytes(300), 21);
    writeFile(dir / "GAMES.DSK", builder.bytes());

    std::filesystem::path folderPath;
    {
        auto folder = openOk(dir / "GAMES.DSK");
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->disk(), dir / "GAMES.DSK");
        const auto copy = copyOk(*folder, "title.scr");
        EXPECT_EQ(copy.filename(), "TITLE.SCR");
        folderPath = copy.parent_path();
        EXPECT_NE(folderPath, dir.path());
        // OTHER.BIN has another name and the second TITLE.SCR another user, so neither is copied
        // beside the screen.
        EXPECT_EQ(tessel::test::entryNames(folderPath),
                  (std::vector<std::string>{"TITLE.PAL", "TITLE.SCR"}));
        Bytes padded = screenBytes;
        // The directory counts whole records of 128 bytes, so a copy ends on a record boundary:
        // 129 of them are 16512 bytes.
        padded.resize(129 * 128, 0x1A);
        EXPECT_EQ(readFile(copy), padded);
        // The palette's 239 bytes fill two records, 256 bytes, and the last 17 are the filler
        // 0x1A.
        Bytes paddedPalette(256, 0x1A);
        std::copy(palette.begin(), palette.end(), paddedPalette.begin());
        EXPECT_EQ(readFile(folderPath / "TITLE.PAL"), paddedPalette);
        EXPECT_EQ(copyOk(*folder, "TITLE.SCR"), copy);  // made once

        test::RecordingPictures pictures;
        const Selection selected = select(copy, pictures);
        EXPECT_EQ(selected.kind, codec::FileKind::Screen);
        ASSERT_TRUE(selected.screen.ok());
        EXPECT_EQ(selected.screen.value(), screen);

        const auto ofUser3 = copyOk(*folder, "TITLE.SCR", 3);
        EXPECT_EQ(ofUser3, folderPath / "user3" / "TITLE.SCR");
        // 300 bytes round up to 3 records of 128, which is 384.
        EXPECT_EQ(readFile(ofUser3).size(), 384u);
    }
    // The copies last only as long as the DiskFolder: leaving the block destroyed it and its
    // folder, so a path from copyOf() must not be used later.
    EXPECT_FALSE(std::filesystem::exists(folderPath));
}

TEST(DiskFolder, NamesThatCannotBeFileNamesAreMadeSafeAndNeverMeet) {
    TempDir dir;
    DiskBuilder builder;
    // The names are chosen to collide: "A/B" made safe is "A_B", the name of the next file, and
    // the file "user3" has the name that the folder for user 3's files would take.
    builder.file(0, 0, "A/B", "", tessel::test::countingBytes(10, 1), 2)
        .file(1, 0, "A_B", "", tessel::test::countingBytes(10, 2), 3)
        .file(2, 0, "..", "", tessel::test::countingBytes(10, 3), 4)
        .file(3, 0, "\x01X", "\x7F", tessel::test::countingBytes(10, 4), 5)
        .file(4, 0, "user3", "", tessel::test::countingBytes(10, 5), 6)  // before user 3's folder
        .file(5, 3, "Q", "", tessel::test::countingBytes(10, 6), 7);
    writeFile(dir / "odd.dsk", builder.bytes());
    auto folder = openOk(dir / "odd.dsk");
    ASSERT_TRUE(folder);
    std::filesystem::path root;
    std::set<std::filesystem::path> copies;
    for (const formats::DiskFile& file : folder->image().files()) {
        auto copy = folder->copyOf(file);
        ASSERT_TRUE(copy.ok()) << copy.error().text;
        // The first file's copy lies at the top of the folder, so its parent serves as the root
        // for the others.
        if (root.empty()) root = copy.value().parent_path();
        EXPECT_EQ(copy.value().filename().string(), safeFileName(file.name));
        // A path outside the root would begin with ".." here, and one that cannot be related to it
        // would be empty.
        const auto inside = copy.value().lexically_relative(root);
        EXPECT_FALSE(inside.empty() || inside.begin()->string() == "..") << copy.value();
        // insert() reports false for a path already in the set, which would mean two files sharing
        // one copy.
        EXPECT_TRUE(copies.insert(copy.value()).second) << copy.value();
        EXPECT_EQ(readFile(copy.value()), folder->image().fileBytes(file).value());
    }
    // Guards the loop itself: an entry missing from the image's list would otherwise go unnoticed.
    EXPECT_EQ(copies.size(), 6u);
}

TEST(DiskFolder, ADamagedFileIsRefusedAndLeftOutBesideTheOthers) {
    TempDir dir;
    DiskBuilder builder;
    builder.file(0, 0, "TITLE", "SCR", tessel::test::countingBytes(3000), 2)
        .file(1, 0, "TITLE", "PAL", tessel::test::countingBytes(300), 5)
        .entry(2, 0, "BROKEN", "BIN", 0, 8, {250});
    Bytes image = builder.bytes();
    // Byte 16 of a directory entry holds its first block number. The disc's blocks end at 179, so
    // 200 cannot be read, just like the 250 of BROKEN.BIN.
    image[builder.entryOffset(1) + 16] = 200;  // the palette's block lies outside the disc
    writeFile(dir / "damaged.dsk", image);
    auto folder = openOk(dir / "damaged.dsk");
    ASSERT_TRUE(folder);
    const formats::DiskFile* broken = folder->image().find("BROKEN.BIN");
    ASSERT_NE(broken, nullptr);
    auto refused = folder->copyOf(*broken);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().text,
              "BROKEN.BIN cannot be read: its block 250 lies outside the disc (blocks 2 to 179)");
    const auto copy = copyOk(*folder, "TITLE.SCR");
    // The damaged palette shares the screen's name but is left out without failing the copy;
    // asking for a damaged file itself, as above, is an error.
    EXPECT_EQ(tessel::test::entryNames(copy.parent_path()), std::vector<std::string>{"TITLE.SCR"});
}

TEST(DiskFolder, SafeAndListedNames) {
    struct Case {
        std::string name;
        std::uint8_t user;
        std::string safe;
        std::string listed;
    };
    // In the safe names, separators and control bytes become "_", and ".", ".." and the empty name
    // get a "_" in front. The listed names keep separators but spell control bytes as \x1B, so
    // that a terminal does not act on them, and name any user other than 0. The explicit length 3
    // keeps the zero byte, where a plain literal would end.
    const Case cases[] = {
        {"TITLE.SCR", 0, "TITLE.SCR", "TITLE.SCR"},
        {"TITLE.SCR", 3, "TITLE.SCR", "TITLE.SCR (user 3)"},
        {"A/B.C\\D", 0, "A_B.C_D", "A/B.C\\D"},
        {"..", 0, "_..", ".."},
        {".", 0, "_.", "."},
        {"", 0, "_", ""},
        {std::string("X\0Y", 3), 0, "X_Y", "X\\x00Y"},
        {"\x1B[2J.\x7F", 15, "_[2J._", "\\x1B[2J.\\x7F (user 15)"},
    };
    for (const Case& c : cases) {
        formats::DiskFile file;
        file.name = c.name;
        file.user = c.user;
        EXPECT_EQ(safeFileName(c.name), c.safe) << c.listed;
        EXPECT_EQ(listedName(file), c.listed);
    }
}

TEST(DiskFolder, RefusesWhatCannotBeReadWithTheReason) {
    TempDir dir;
    writeFile(dir / "text.dsk", tessel::test::countingBytes(1000));
    std::filesystem::create_directory(dir / "folder.dsk");
    // Each reason belongs to a different stage: nothing at the path, something there that is no
    // regular file, and a regular file whose content is not a disk image.
    const struct {
        std::filesystem::path path;
        std::string reason;
    } cases[] = {
        {dir / "missing.dsk", "the disk image does not exist"},
        {dir / "folder.dsk", "the disk image is not a regular file"},
        {dir / "text.dsk", "not a disk image"},
    };
    for (const auto& c : cases) {
        auto folder = DiskFolder::open(c.path);
        ASSERT_FALSE(folder.ok()) << c.path;
        EXPECT_EQ(folder.error().text, c.reason);
    }
}

std::filesystem::path realFilesFolder() {
    const char* fromEnvironment = std::getenv("TESSEL_REAL_FIXTURES");
    // The environment variable wins when it is set and not empty; otherwise the macro of the same
    // name, which the build has to define, gives the folder.
    return fromEnvironment && *fromEnvironment ? fromEnvironment : TESSEL_REAL_FIXTURES;
}

// Real screen files and palettes put on a disc and taken out again are shown as the files
// themselves are, in both views: the header's length cuts only record padding.
TEST(DiskFolder, RealScreenFilesShowFromADiskAsBesideIt) {
    const auto folder = realFilesFolder();
    // The real files are optional: without their folder the test is skipped, not failed.
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no real CPC files at " << folder;
    const struct {
        const char* screen;
        const char* palette;
    } files[] = {{"blinky_title_disk.scr", "blinky_title_disk.pal"},
                 {"blinky_gameover_disk.scr", nullptr},
                 {"pocky_009.scr", "pocky_009.pal"}};
    TempDir dir;
    for (const auto& f : files) {
        SCOPED_TRACE(f.screen);
        formats::DiskImage disk = formats::DiskImage::blankDataDisk();
        ASSERT_TRUE(disk.add("SHOWN.SCR", 0, readFile(folder / f.screen), false).ok());
        if (f.palette) {
            ASSERT_TRUE(disk.add("SHOWN.PAL", 0, readFile(folder / f.palette), false).ok());
        }
        // Each round writes a new disk over the last one; the DiskFolder opened on the old one is
        // gone by then, as it ends with the loop body.
        writeFile(dir / "SHOWN.DSK", disk.bytes());
        auto opened = openOk(dir / "SHOWN.DSK");
        ASSERT_TRUE(opened);
        const auto copy = copyOk(*opened, "SHOWN.SCR");
        test::RecordingPictures pictures;
        // A new folder for each round, so that the screen without a palette does not pick up the
        // SHOWN.PAL of the round before.
        const TempDir beside;
        std::filesystem::copy_file(folder / f.screen, beside / "SHOWN.SCR");
        if (f.palette) std::filesystem::copy_file(folder / f.palette, beside / "SHOWN.PAL");
        for (const View view : {View::Designed, View::Hardware}) {
            const Selection inDisk = select(copy, pictures, std::nullopt, view);
            const Selection onDisk = select(beside / "SHOWN.SCR", pictures, std::nullopt, view);
            ASSERT_TRUE(inDisk.screen.ok());
            EXPECT_EQ(inDisk.screen.value(), onDisk.screen.value());
            EXPECT_EQ(inDisk.penInks, onDisk.penInks);
            // Only this view is expected to carry a hardware result, so the mode, pens, border,
            // palette and pixels are compared here alone.
            if (view == View::Hardware) {
                ASSERT_TRUE(inDisk.hardware && inDisk.hardware->ok());
                const HardwareView& a = inDisk.hardware->value();
                const HardwareView& b = onDisk.hardware->value();
                EXPECT_EQ(a.mode, b.mode);
                EXPECT_EQ(a.pens, b.pens);
                EXPECT_EQ(a.border, b.border);
                EXPECT_EQ(a.palette, b.palette);
                EXPECT_EQ(a.canvas.pixels, b.canvas.pixels);
            }
        }
    }
}

TEST(DiskFileArgument, SplitsAfterTheFirstDiskThatExists) {
    TempDir dir;
    writeFile(dir / "GAMES.DSK", DiskBuilder().bytes());
    writeFile(dir / "plain.dsk", DiskBuilder().bytes());
    // A file whose whole name matches the argument wins over a split, although plain.dsk exists as
    // well.
    writeFile(dir / "plain.dsk:TITLE.SCR", Bytes(10, 0));  // a file of that very name
    const std::string games = (dir / "GAMES.DSK").string();
    const struct {
        std::string argument;
        bool split;
        std::string name;
        // A number from 0 to 15 before a colon is the user, and the rest is the name, colons
        // included: "15:A:B" is user 15 and "A:B". 16 is no user number, so "16:X" stays a name.
        // An empty name, a disk that does not exist or an argument without a disk part gives no
        // split.
        std::optional<std::uint8_t> user;
    } cases[] = {
        {games + ":TITLE.SCR", true, "TITLE.SCR", {}},
        {games + ":3:title.scr", true, "title.scr", 3},
        {games + ":15:A:B", true, "A:B", 15},
        {games + ":16:X", true, "16:X", {}},
        {games + ":", false, "", {}},
        {(dir / "plain.dsk:TITLE.SCR").string(), false, "", {}},
        {(dir / "none.dsk:TITLE.SCR").string(), false, "", {}},
        {(dir / "GAMES.DSK").string(), false, "", {}},
        {"TITLE.SCR", false, "", {}},
    };
    for (const auto& c : cases) {
        const auto split = diskFileArgument(c.argument);
        ASSERT_EQ(split.has_value(), c.split) << c.argument;
        // Rows without a split have nothing more to compare; their name and user are placeholders.
        if (!split) continue;
        EXPECT_EQ(split->disk, dir / "GAMES.DSK");
        EXPECT_EQ(split->name, c.name);
        EXPECT_EQ(split->user, c.user);
    }
    // The case of the extension does not matter, but it must end the name and have its dot:
    // "x.dsk.bak" and a bare "dsk" are refused.
    EXPECT_TRUE(isDiskImageName("a/GAMES.DSK"));
    EXPECT_TRUE(isDiskImageName("x.Dsk"));
    EXPECT_FALSE(isDiskImageName("x.dsk.bak"));
    EXPECT_FALSE(isDiskImageName("dsk"));
}

}  // namespace
}  // namespace tessel::selection
