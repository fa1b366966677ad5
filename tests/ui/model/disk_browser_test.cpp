// Disk browsing without a window: a disk opened and left (and counted), its files listed by their
// CPC names, and the entries of the list naming their files through the copies: the path shown,
// the path the tools write after and the name messages give.

#include "ui/model/disk_browser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>

#include "platform/paths.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::ui {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The tests run a DiskBrowser on a real disk image, written afresh for each test into a temporary
// folder beside a plain file. Opening the image yields entries, and an entry's file number leads
// to a copy on the host's file system that can be read back and compared. A ListedEntry ties a
// line of the list to such a number, and the path and name queries go through it. Those queries
// need the disk opened first, since the fixture leaves the browser closed.
const Bytes kTitle(384, 0x11);  // whole records: a file without a header is kept in those
// 384 and 256 bytes are three and two records of 128, so a copy must equal its source exactly. The
// differing sizes and fill bytes also tell the two copies apart.
const Bytes kLogo(256, 0x22);

class DiskBrowserTest : public ::testing::Test {
protected:
    DiskBrowserTest() {
        formats::DiskImage disk = formats::DiskImage::blankDataDisk();
        // A constructor cannot use the ASSERT macros, because they return from the function; a
        // failed add is reported but the test still runs.
        EXPECT_TRUE(disk.add("TITLE.SCR", 0, kTitle, false));
        EXPECT_TRUE(disk.add("LOGO.SCR", 3, kLogo, false));
        tessel::test::writeFile(dir / "GAMES.DSK", disk.bytes());
        tessel::test::writeFile(dir / "a.scr", kTitle);
    }

    QString folder() const { return platform::fromNativeString(dir.path().string()); }
    ListedEntry inFolder(const QString& name) const { return {folder(), name, {}, -1}; }
    // The name stays empty because the file number identifies the entry. With -1 the entry is the
    // disk's parent line, which stands for the folder holding the image.
    ListedEntry inDisk(int file) const {
        return {folder(), QString(), QStringLiteral("GAMES.DSK"), file};
    }
    // Gives the entry's own file number rather than its place in entries(), so the tests do not
    // depend on the listing order. A missing name gives -1, which inDisk() would turn into the
    // parent line.
    int positionOf(const std::string& name) const {
        for (const DiskBrowser::Entry& entry : browser.entries())
            if (entry.name == name) return entry.file;
        return -1;
    }

    // Members are destroyed in reverse order, so the browser goes before the folder it worked on.
    tessel::test::TempDir dir;
    DiskBrowser browser;
};

TEST_F(DiskBrowserTest, ADiskThatCannotBeReadIsRefusedWithItsReasonAndChangesNothing) {
    tessel::test::writeFile(dir / "BAD.DSK", Bytes(100, 0x33));
    const auto refused = browser.open(dir / "BAD.DSK");
    // open() returns nothing on success and the reason on refusal. The assertion must stop the
    // test here, as the next line dereferences the result.
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->empty());
    EXPECT_FALSE(browser.isOpen());
    EXPECT_EQ(browser.changes(), 0u);
    EXPECT_FALSE(browser.leave());
}

TEST_F(DiskBrowserTest, TheDisksFilesAreListedByCpcNameAndEachOpeningAndLeavingCounts) {
    ASSERT_EQ(browser.open(dir / "GAMES.DSK"), std::nullopt);
    EXPECT_TRUE(browser.isOpen());
    EXPECT_EQ(browser.changes(), 1u);
    std::vector<std::string> names;
    for (const DiskBrowser::Entry& entry : browser.entries()) names.push_back(entry.name);
    // Sorting makes the comparison independent of the order in which the disk lists its files.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"LOGO.SCR (user 3)", "TITLE.SCR"}));

    const auto copy = browser.copyOf(positionOf("TITLE.SCR"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(tessel::test::readFile(copy.value()), kTitle);

    EXPECT_TRUE(browser.leave());
    // One opening and one leaving make 2. The second leave() below finds no disk open, returns
    // false and adds nothing.
    EXPECT_EQ(browser.changes(), 2u);
    EXPECT_FALSE(fs::exists(copy.value())) << "the copies go with the disk";
    EXPECT_TRUE(browser.entries().empty());
    EXPECT_FALSE(browser.leave());
    EXPECT_EQ(browser.changes(), 2u);
}

TEST_F(DiskBrowserTest, FilesAreFoundAsTheDiskFindsThem) {
    ASSERT_EQ(browser.open(dir / "GAMES.DSK"), std::nullopt);
    // Without a user number the search also reaches user 3, and letter case does not matter. With
    // a number it must match, so the same name under user 0 is not found.
    EXPECT_EQ(browser.find("logo.scr", std::nullopt), positionOf("LOGO.SCR (user 3)"));
    EXPECT_EQ(browser.find("LOGO.SCR", 3), positionOf("LOGO.SCR (user 3)"));
    EXPECT_EQ(browser.find("LOGO.SCR", 0), std::nullopt);
    EXPECT_EQ(browser.find("NONE.SCR", std::nullopt), std::nullopt);
    EXPECT_EQ(browser.file(99), nullptr);
    EXPECT_FALSE(browser.copyOf(-1));
}

TEST_F(DiskBrowserTest, EntriesNameTheirFilesThroughTheirCopies) {
    ASSERT_EQ(browser.open(dir / "GAMES.DSK"), std::nullopt);
    const QString native = QDir::toNativeSeparators(folder());
    const ListedEntry title = inDisk(positionOf("TITLE.SCR"));
    const ListedEntry logo = inDisk(positionOf("LOGO.SCR (user 3)"));
    const ListedEntry parent = inDisk(-1);
    const ListedEntry outside = inFolder(QStringLiteral("a.scr"));

    const QString titleCopy = browser.selectedPath(title);
    EXPECT_EQ(tessel::test::readFile(platform::toFsPath(titleCopy)), kTitle);
    // The result is written beside the disk image, not beside the temporary copy that was read.
    EXPECT_EQ(browser.outputPath(title), folder() + QStringLiteral("/TITLE.SCR"));
    EXPECT_EQ(browser.nameShown(title, titleCopy), native + QStringLiteral("/GAMES.DSK:TITLE.SCR"));

    const QString logoCopy = browser.selectedPath(logo);
    EXPECT_EQ(tessel::test::readFile(platform::toFsPath(logoCopy)), kLogo);
    // The user number is dropped from the output path, although the shown name below keeps it as
    // "3:". User 0 gets no such prefix, as the title's name shows.
    EXPECT_EQ(browser.outputPath(logo), folder() + QStringLiteral("/LOGO.SCR"));
    EXPECT_EQ(browser.nameShown(logo, logoCopy), native + QStringLiteral("/GAMES.DSK:3:LOGO.SCR"));
    // Entry and path deliberately disagree here: the entry is the logo, the path is the title's
    // copy, so the path comes back unchanged but for its separators.
    EXPECT_EQ(browser.nameShown(logo, titleCopy), QDir::toNativeSeparators(titleCopy))
        << "only the selected file's copy is named after the disk";

    // The parent line has no copy, so all three queries fall back to the folder, with its trailing
    // slash kept.
    EXPECT_EQ(browser.selectedPath(parent), folder() + u'/');
    EXPECT_EQ(browser.outputPath(parent), folder() + u'/');
    EXPECT_EQ(browser.nameShown(parent, folder() + u'/'), native + u'/');

    const QString plain = folder() + QStringLiteral("/a.scr");
    // An entry of the folder keeps its plain path even while a disk is open.
    EXPECT_EQ(browser.selectedPath(outside), plain);
    EXPECT_EQ(browser.outputPath(outside), plain);
    EXPECT_EQ(browser.nameShown(outside, plain), QDir::toNativeSeparators(plain));
}

TEST_F(DiskBrowserTest, OnlyADiskImageInAFolderOpensLikeAFolder) {
    EXPECT_TRUE(browser.opensDisk(inFolder(QStringLiteral("GAMES.DSK"))));
    // The fixture writes only the upper-case name, so where file names are case-sensitive this
    // answer rests on the name alone, not on a file being there.
    EXPECT_TRUE(browser.opensDisk(inFolder(QStringLiteral("games.dsk"))));
    EXPECT_FALSE(browser.opensDisk(inFolder(QStringLiteral("a.scr"))));
    EXPECT_FALSE(browser.opensDisk(inFolder(QString())));
    ASSERT_EQ(browser.open(dir / "GAMES.DSK"), std::nullopt);
    EXPECT_FALSE(browser.opensDisk(inDisk(-1)));
}

}  // namespace
}  // namespace tessel::ui
