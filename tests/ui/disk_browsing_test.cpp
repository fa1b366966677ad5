// Browsing inside a disk image in the window: a .dsk opened like a folder by a double click or
// Enter and left by "..", its files listed by their CPC names and shown exactly as the same files
// in a folder, the tools writing beside the disk under the CPC names, nothing inside the disk
// patched or deleted, and disks or files that cannot be read reported.

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <filesystem>
#include <string>

#include "formats/disk_image.h"
#include "platform/paths.h"
#include "tests/support/amsdos_file_builder.h"
#include "tests/support/disk_builder.h"
#include "tests/support/random_bytes.h"
#include "tests/support/snapshot_builder.h"
#include "tests/support/test_files.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

using test_support::CallKind;

struct DiskFileSpec {
    std::string name;
    std::uint8_t user = 0;
    Bytes bytes;
};

// A DATA-format disk holding `files`, as the program itself writes one.
Bytes diskWith(const std::vector<DiskFileSpec>& files) {
    formats::DiskImage disk = formats::DiskImage::blankDataDisk();
    for (const DiskFileSpec& file : files) {
        // A file that cannot be added is recorded as a failure with its name, and the loop goes
        // on. EXPECT is used because the ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        const auto added = disk.add(file.name, file.user, file.bytes, false);
        EXPECT_TRUE(added) << file.name << ": " << (added ? "" : added.error().text);
    }
    return disk.bytes();
}

Bytes screenFile(unsigned seed) {
    return tessel::test::AmsdosFileBuilder(tessel::test::randomScreen(seed)).bytes();
}

// A plain snapshot of patterned memory with a standard screen's CRTC registers.
Bytes snapshotOf(std::uint8_t multiConfig, std::uint8_t seed) {
    // The mode comes from the low two bits of multiConfig: 0x8D & 3 is 1, so the snapshot in
    // gamesFiles shows in mode 1.
    tessel::test::SnapshotBuilder builder;
    builder.multiConfig(multiConfig).palette(kTestPalette).crtc();
    return builder.dump(tessel::test::patternedMemory(seed)).bytes();
}

// The files of the disk the tests open, by name: a screen file, one of user 3, a mode-1
// snapshot, a screen with its palette file and a small picture.
const std::vector<DiskFileSpec>& gamesFiles() {
    // Built at the first call and shared by the tests after it, so the disk and the loose files
    // compared with it hold the same bytes. The order here is not that of the list, which shows
    // GAME.SNA first.
    static const std::vector<DiskFileSpec> files = {
        {"TITLE.SCR", 0, screenFile(1)},
        {"LOGO.SCR", 3, screenFile(2)},
        {"GAME.SNA", 0, snapshotOf(0x8D, 3)},
        {"PAL.SCR", 0, screenFile(4)},
        {"PAL.PAL", 0, paletteFile(0)},
        {"PIC.BMP", 0, pictureFile(testPicture(64, 40), "BMP")},
    };
    return files;
}

const DiskFileSpec& gamesFile(const std::string& name) {
    for (const DiskFileSpec& file : gamesFiles())
        if (file.name == name) return file;
    // A name missing from the table is a mistake in the test itself, so the run stops here instead
    // of comparing against nothing.
    std::abort();
}

// What the window shows of a selected file, to compare a file in a disk with the same in a
// folder.
struct Shown {
    std::uint8_t screenMode = 0;
    std::int32_t viewOffset = 0;
    Preview preview = Preview::None;
    QImage picture;
    bool border = false;
    ToolButtons buttons;
    codec::PenInkTable penInks{};

    // The defaulted comparison takes in all the members, and QImage compares by content, so a
    // field added to this struct is checked by the tests without further work.
    bool operator==(const Shown&) const = default;
};

class DiskBrowsing : public WindowTest {
protected:
    DiskBrowsing() {
        // Both files must be on disk before list() reads the folder, or the first click would not
        // find them.
        write(QStringLiteral("GAMES.DSK"), diskWith(gamesFiles()));
        write(QStringLiteral("a.scr"), screenFile(9));
        list();
    }

    FileList* list1() const { return File1(*form); }

    QStringList entries() const {
        QStringList texts;
        for (int row = 0; row < list1()->count(); ++row) texts << list1()->item(row)->text();
        return texts;
    }

    // What showing the image itself as a screen file says does not count.
    void openGames() {
        click("GAMES.DSK");
        // The double click acts on the entry that the click has just selected. A failed ASSERT in
        // this helper returns from the helper alone, so the calling test runs on.
        form->File1_DblClick();
        ASSERT_TRUE(list1()->insideDisk());
        platform.clearCalls();
    }

    // Selects the entry as a click does, without reading the folder again (which would leave
    // nothing selected, as in a folder).
    void clickEntry(const QString& text) {
        // highlight only selects the row; the click handler has to be called separately to show
        // the file.
        ASSERT_TRUE(highlight(text)) << text.toStdString() << " is not listed";
        form->File1_Click();
    }

    Shown shown() const {
        Shown now;
        now.screenMode = state.ScreenMode;
        now.viewOffset = state.ViewOffset;
        now.preview = shownPreview();
        // A visible hardware preview takes precedence. Otherwise the picture comes from the
        // preview of the mode now shown, where a value that is neither Mode0 nor Mode1 counts as
        // mode 2. With no preview the picture stays null, so two empty windows compare equal.
        if (!hardwarePreview(*form)->isHidden())
            now.picture = hardwarePreview(*form)->picture();
        else if (now.preview != Preview::None)
            now.picture = form->previewOfMode(now.preview == Preview::Mode0   ? 0
                                              : now.preview == Preview::Mode1 ? 1
                                                                              : 2)
                              ->picture();
        now.border = !Border(*form)->isHidden();
        now.buttons = buttons();
        now.penInks = state.PenInk;
        return now;
    }

    // The same files written into the folder beside the disk.
    void writeBeside(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            write(QString::fromStdString(name), gamesFile(name).bytes);
        // The folder is read again so that the new files can be clicked. This also clears the
        // selection, so a caller has to click an entry afterwards.
        list();
    }

    void switchTo(bool hardware) {
        // A click toggles the box, so it is sent only when the state differs; calling this twice
        // with the same value changes nothing.
        if (hardwareBox(*form)->isChecked() != hardware) hardwareBox(*form)->click();
    }
};

TEST_F(DiskBrowsing, AClickShowsTheDiskAsAnyFileAndADoubleClickOrEnterOpensIt) {
    // The second pass starts where the first one ended, back in the folder with GAMES.DSK
    // selected, so it also checks that a disk can be opened again after leaving it.
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "double click");
        click("GAMES.DSK");
        // A single click keeps to the design: the image is taken as a screen file.
        EXPECT_FALSE(list1()->insideDisk());
        EXPECT_EQ(buttons(), toolButtonsFor(codec::FileKind::Screen, 1));
        EXPECT_EQ(shownPreview(), Preview::Mode1);

        if (byEnter)
            pressKey(Qt::Key_Return);
        else
            form->File1_DblClick();
        ASSERT_TRUE(list1()->insideDisk());
        // The names come sorted after "..", not in the order they were added. LOGO.SCR carries its
        // user number because it is not 0, while the files of user 0 are listed by name alone.
        EXPECT_EQ(entries(), (QStringList{QStringLiteral(".."), QStringLiteral("GAME.SNA"),
                                          QStringLiteral("LOGO.SCR (user 3)"),
                                          QStringLiteral("PAL.PAL"), QStringLiteral("PAL.SCR"),
                                          QStringLiteral("PIC.BMP"), QStringLiteral("TITLE.SCR")}));
        EXPECT_EQ(list1()->selectedIndex(), -1);
        EXPECT_EQ(list1()->path(), folderPath()) << "the folder box keeps the disk's folder";
        EXPECT_EQ(buttons(), ToolButtons{});
        EXPECT_EQ(shownPreview(), Preview::None);
        EXPECT_TRUE(messages().empty());

        // ".." goes back, the same two ways, to the folder with the disk selected.
        ASSERT_TRUE(highlight(".."));
        // Opening used Key_Return, the main key, and leaving uses Key_Enter, the one on the
        // keypad, so both are covered.
        if (byEnter)
            pressKey(Qt::Key_Enter);
        else
            form->File1_DblClick();
        EXPECT_FALSE(list1()->insideDisk());
        // The folder has no ".." of its own here, and the order ignores case: "a.scr" comes before
        // "GAMES.DSK", although a capital G sorts before a small a by character code.
        EXPECT_EQ(entries(), (QStringList{QStringLiteral("a.scr"), QStringLiteral("GAMES.DSK")}));
        EXPECT_EQ(list1()->fileName(), QStringLiteral("GAMES.DSK"));
    }
}

TEST_F(DiskBrowsing, TheMouseOpensTheDiskWithADoubleClickAndShowsItWithTheClickBefore) {
    showWindow();
    list();
    // The rectangle is in viewport coordinates, which is why the mouse events below go to the
    // viewport and not to the list. It is taken after the window is shown and the list filled,
    // when the row has its final place.
    const QRect place = list1()->visualItemRect(
        list1()->findItems(QStringLiteral("GAMES.DSK"), Qt::MatchExactly)[0]);
    QTest::mouseClick(list1()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_FALSE(list1()->insideDisk());
    EXPECT_EQ(shownPreview(), Preview::Mode1);
    QTest::mouseDClick(list1()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_TRUE(list1()->insideDisk());
}

TEST_F(DiskBrowsing, ADoubleClickRunWhileTheClickBeforeItDrawsLeavesNothingOfTheImageShown) {
    for (const bool hardware : {false, true}) {
        SCOPED_TRACE(hardware ? "as the CPC shows it" : "designed view");
        switchTo(hardware);
        bool opened = false;
        // The hook runs the double click from inside the drawing that the click started, so the
        // disk opens before the click handler has finished. The rest of that handler must then not
        // put the image's preview or buttons back.
        platform.onProcessPendingEvents = [&] {
            if (opened) return;
            // Set before the double click, so that the hook does nothing more if events are
            // processed again while the disk opens or the drawing ends.
            opened = true;
            form->File1_DblClick();
        };
        click("GAMES.DSK");
        // The hook refers to the local variable opened, so it has to be gone before this pass
        // ends; the double click on ".." below must not run it either.
        platform.onProcessPendingEvents = nullptr;
        ASSERT_TRUE(opened);
        EXPECT_TRUE(list1()->insideDisk());
        EXPECT_EQ(list1()->selectedIndex(), -1);
        EXPECT_EQ(buttons(), ToolButtons{});
        EXPECT_EQ(shownPreview(), Preview::None);
        EXPECT_TRUE(hardwarePreview(*form)->isHidden());
        // The next pass clicks GAMES.DSK in the folder, so the disk has to be left first.
        ASSERT_TRUE(highlight(".."));
        form->File1_DblClick();
    }
}

TEST_F(DiskBrowsing, EnterOnAnyOtherEntryBrowsesAsAnyKeyDoes) {
    click("a.scr");
    platform.clearCalls();
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(list1()->insideDisk());
    // As any key at the position 0 of a screen file: the mode-2 view from before the file.
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Not a legal CPC picture !")});
    // The list stays on a.scr after the key, so this double click lands on a file that is not a
    // disk image.
    form->File1_DblClick();
    EXPECT_FALSE(list1()->insideDisk()) << "a double click on a screen file opens nothing";
}

TEST_F(DiskBrowsing, AFileInsideIsShownExactlyAsTheSameFileInAFolder) {
    // LOGO.SCR is left out because its entry in the disk has another text, "LOGO.SCR (user 3)",
    // while this test uses one name for both places.
    writeBeside({"TITLE.SCR", "GAME.SNA", "PAL.SCR", "PAL.PAL", "PIC.BMP"});
    struct Case {
        const char* name;
        bool hardware;
    };
    const Case cases[] = {{"TITLE.SCR", false}, {"GAME.SNA", false}, {"PIC.BMP", false},
                          {"PAL.SCR", false},   {"PAL.SCR", true},   {"GAME.SNA", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.hardware ? " as the CPC shows it" : ""));
        switchTo(c.hardware);
        // A picture keeps the inks of the file before it: the same before both.
        click("a.scr");
        platform.clearCalls();
        click(c.name);
        // Taken before openGames, which replaces what the window shows. It is not const because
        // one button is adjusted before the comparison.
        Shown inFolder = shown();
        ASSERT_TRUE(messages().empty());
        openGames();
        clickEntry(QString::fromLatin1(c.name));
        const Shown inDisk = shown();
        EXPECT_TRUE(messages().empty()) << (messages().empty() ? "" : messages()[0].toStdString());
        EXPECT_EQ(list1()->fileName(), QString::fromLatin1(c.name));
        // Patching is the one thing not offered inside a disk.
        inFolder.buttons.changeMemory = false;
        EXPECT_EQ(inDisk, inFolder);
        // Two null pictures would compare equal, so this makes sure that something was drawn at
        // all.
        EXPECT_FALSE(inDisk.picture.isNull());
        // The palette file begins with mode 0, while a screen file alone opens in mode 1 in the
        // designed view. Mode 0 here therefore points to PAL.PAL having been found next to
        // PAL.SCR.
        if (c.hardware && std::string(c.name) == "PAL.SCR") {
            EXPECT_EQ(inDisk.screenMode, 0) << "the palette file beside it in the disk was read";
        }
        ASSERT_TRUE(highlight(".."));
        form->File1_DblClick();
    }
}

TEST_F(DiskBrowsing, TheArrowKeysBrowseAFileInsideAsInAFolder) {
    writeBeside({"TITLE.SCR"});
    const int keys[] = {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left};
    click("TITLE.SCR");
    std::vector<QImage> inFolder;
    for (const int key : keys) {
        // The picture is kept after each key, not just at the end, so the comparison inside the
        // disk names the first step at which the two runs part.
        pressKey(key);
        inFolder.push_back(CPCImage2(*form)->picture());
    }
    openGames();
    clickEntry(QStringLiteral("TITLE.SCR"));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        pressKey(keys[i]);
        EXPECT_EQ(CPCImage2(*form)->picture(), inFolder[i]) << "after key " << i;
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(DiskBrowsing, ToolsWriteBesideTheDiskUnderTheCpcNameWhatTheyWriteForTheSameFile) {
    struct Case {
        const char* entry;  // as listed inside the disk
        const char* name;   // the same file beside the disk
        int button;         // BinButton(0..2), or 3 for "BMP to BIN"
        bool hardware;
        const char* output;
    };
    // The output name is the file's full CPC name plus a new ending, as in TITLE.SCR.bmp. The last
    // case shows that the " (user 3)" of the list does not get into the file name.
    const Case cases[] = {
        {"TITLE.SCR", "TITLE.SCR", 0, false, "TITLE.SCR.bmp"},
        {"TITLE.SCR", "TITLE.SCR", 1, false, "TITLE.SCR.txt"},
        {"TITLE.SCR", "TITLE.SCR", 1, true, "TITLE.SCR.txt"},
        {"GAME.SNA", "GAME.SNA", 2, false, "GAME.SNA.BIN"},
        {"GAME.SNA", "GAME.SNA", 0, true, "GAME.SNA.bmp"},
        {"PIC.BMP", "PIC.BMP", 3, false, "PIC.BMP.BIN"},
        {"LOGO.SCR (user 3)", "LOGO.SCR", 0, false, "LOGO.SCR.bmp"},
    };
    const auto press = [this](int button) {
        if (button == 3)
            form->Command1_Click();
        else
            form->BinButton_Click(button);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " -> " + c.output);
        switchTo(c.hardware);
        // The output is expected in the folder that holds the disk, not in the one where the
        // file's copy is kept.
        const auto output = dir / c.output;
        openGames();
        clickEntry(QString::fromLatin1(c.entry));
        press(c.button);
        EXPECT_TRUE(messages().empty()) << (messages().empty() ? "" : messages()[0].toStdString());
        ASSERT_TRUE(std::filesystem::exists(output));
        // Still inside the disk, on the same entry.
        EXPECT_TRUE(list1()->insideDisk());
        EXPECT_EQ(list1()->fileName(), QString::fromLatin1(c.entry));
        const Bytes fromDisk = tessel::test::readFile(output);
        // Without this removal the second readFile could pass on the file left by the first run,
        // even if the tool had written nothing.
        std::filesystem::remove(output);

        ASSERT_TRUE(highlight(".."));
        form->File1_DblClick();
        // The loose file is written only now, so while the disk was open there was no file of that
        // name beside it from which the output could have come.
        writeBeside({c.name});
        click(c.name);
        press(c.button);
        EXPECT_EQ(tessel::test::readFile(output), fromDisk);
        std::filesystem::remove(output);
        // The input and output both go, because the next case may use the same names:
        // TITLE.SCR.txt is made in two cases, once per view.
        std::filesystem::remove(dir / c.name);
        list();
    }
}

TEST_F(DiskBrowsing, InsideADiskNothingIsPatchedOrDeleted) {
    // The whole image is kept to be compared byte for byte after the handlers have run.
    const Bytes disk = tessel::test::readFile(dir / "GAMES.DSK");
    openGames();
    clickEntry(QStringLiteral("GAME.SNA"));
    EXPECT_FALSE(SNAButton(*form)->isEnabled());
    // Writing the memory out is still offered, since it makes a new file beside the disk and
    // leaves the image alone.
    EXPECT_TRUE(BinButton(*form, 2)->isEnabled());
    EXPECT_FALSE(Image3(*form)->isEnabled());
    platform.queueOpenFileName(pathOf("a.scr"));
    platform.queueYesNo(true);
    platform.clearCalls();
    // The handlers are called directly, past the disabled buttons, so they have to refuse by
    // themselves. Neither may get as far as asking for a file or for a confirmation.
    form->SNAButton_Click();
    form->Image3_Click();
    EXPECT_TRUE(platform.callsOf(CallKind::OpenFileName).empty());
    EXPECT_TRUE(platform.callsOf(CallKind::AskYesNo).empty());
    EXPECT_EQ(tessel::test::readFile(dir / "GAMES.DSK"), disk);
    EXPECT_EQ(list1()->fileName(), QStringLiteral("GAME.SNA"));

    // In the hardware view too, and back in the folder both are offered again.
    switchTo(true);
    EXPECT_FALSE(SNAButton(*form)->isEnabled());
    ASSERT_TRUE(highlight(".."));
    form->File1_DblClick();
    EXPECT_TRUE(Image3(*form)->isEnabled());
    writeBeside({"GAME.SNA"});
    click("GAME.SNA");
    EXPECT_TRUE(SNAButton(*form)->isEnabled());
}

TEST_F(DiskBrowsing, ADiskThatCannotBeReadIsReportedAndTheListStaysOnTheFolder) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Half of a good image still starts with a valid header, so it tests the check of the
    // contents, while the empty file and the 300 letters fail for want of a header.
    Bytes cut = diskWith(gamesFiles());
    cut.resize(cut.size() / 2);
    const Case cases[] = {
        {"EMPTY.DSK", {}},
        {"TEXT.DSK", Bytes(300, 'x')},
        {"CUT.DSK", cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(QString::fromLatin1(c.name), c.bytes);
        click(c.name);
        // The click has already shown the file as a screen, which may give messages of its own;
        // they are dropped so that the one counted below comes from the double click.
        platform.clearCalls();
        form->File1_DblClick();
        EXPECT_FALSE(list1()->insideDisk());
        EXPECT_EQ(list1()->fileName(), QString::fromLatin1(c.name));
        ASSERT_EQ(messages().size(), 1u);
        const QString text = messages()[0];
        EXPECT_TRUE(text.startsWith(QStringLiteral("Cannot open the disk image \"%1\": ")
                                        .arg(QDir::toNativeSeparators(pathOf(c.name)))))
            << text.toStdString();
        // The fixed text plus the path is the length of the whole prefix, since changing the
        // separators does not change the length. The further 1 means that at least two characters
        // of reason must follow.
        EXPECT_GT(text.size(), QStringLiteral("Cannot open the disk image \"\": ").size() +
                                   pathOf(c.name).size() + 1)
            << "with the reason";
    }
}

TEST_F(DiskBrowsing, AFileThatCannotBeShownIsReportedByItsNameInTheDisk) {
    // Neither file can be shown: the BMP starts with two bytes 0x42, "BB" where a bitmap has "BM",
    // and the snapshot's 100 bytes are fewer than its 256-byte header. Both are valid as disk
    // entries, so the disk itself opens.
    write(QStringLiteral("BAD.DSK"),
          diskWith({{"BROKEN.BMP", 0, Bytes(200, 0x42)}, {"SHORT.SNA", 0, Bytes(100, 0x11)}}));
    click("BAD.DSK");
    form->File1_DblClick();
    ASSERT_TRUE(list1()->insideDisk());
    platform.clearCalls();
    clickEntry(QStringLiteral("BROKEN.BMP"));
    ASSERT_EQ(messages().size(), 1u);
    const QString diskName = QDir::toNativeSeparators(pathOf("BAD.DSK"));
    // The message joins the disk's path and the entry with a colon, so the user sees where the
    // file is.
    EXPECT_TRUE(messages()[0].contains(diskName + QStringLiteral(":BROKEN.BMP")))
        << messages()[0].toStdString();
    platform.clearCalls();
    clickEntry(QStringLiteral("SHORT.SNA"));
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Not a legal CPC picture !")});
    // The copy of a file is private: no message names it.
    const QString copyFolder = QFileInfo(form->selectedPath()).absolutePath();
    for (const QString& text : messages()) EXPECT_FALSE(text.contains(copyFolder));
    EXPECT_FALSE(SNAButton(*form)->isEnabled());
}

TEST_F(DiskBrowsing, EveryContainerAndFormatOpensAndShowsItsFiles) {
    using tessel::test::DiskBuilder;
    writeBeside({"TITLE.SCR"});
    click("TITLE.SCR");
    // One reference serves all four disks, since the same bytes must look the same however the
    // disk stores them.
    const Shown inFolder = shown();
    for (const auto container :
         {DiskBuilder::Container::Standard, DiskBuilder::Container::Extended})
        for (const auto format : {DiskBuilder::Format::Data, DiskBuilder::Format::System}) {
            SCOPED_TRACE(std::string(container == DiskBuilder::Container::Standard ? "standard"
                                                                                   : "extended") +
                         (format == DiskBuilder::Format::Data ? " DATA" : " SYSTEM"));
            DiskBuilder disk(format, container);
            disk.file(0, 0, "TITLE", "SCR", gamesFile("TITLE.SCR").bytes, 2);
            // The image is written again under the same name in each pass, so opening it must read
            // the new contents and not keep those of the pass before.
            write(QStringLiteral("BUILT.DSK"), disk.bytes());
            click("BUILT.DSK");
            form->File1_DblClick();
            ASSERT_TRUE(list1()->insideDisk());
            EXPECT_EQ(entries(), (QStringList{QStringLiteral(".."), QStringLiteral("TITLE.SCR")}));
            clickEntry(QStringLiteral("TITLE.SCR"));
            EXPECT_EQ(shown(), inFolder);
            ASSERT_TRUE(highlight(".."));
            form->File1_DblClick();
        }
}

TEST_F(DiskBrowsing, ADamagedFileIsReportedWhenClickedAndTheOthersStillShow) {
    tessel::test::DiskBuilder disk;
    disk.file(0, 0, "GOOD", "SCR", gamesFile("TITLE.SCR").bytes, 2);
    // Past the 180 blocks of a 40-track DATA disc.
    disk.entry(1, 0, "BAD", "SCR", 0, 16, {200});
    write(QStringLiteral("HURT.DSK"), disk.bytes());
    click("HURT.DSK");
    form->File1_DblClick();
    ASSERT_TRUE(list1()->insideDisk());
    // The damaged file is still listed, because the directory itself can be read. Its block 200
    // lies outside the valid 0 to 179 (40 tracks of 9 sectors of 512 bytes make 180 blocks of 1
    // KB), and this is found when the file is taken out.
    ASSERT_EQ(entries(), (QStringList{QStringLiteral(".."), QStringLiteral("BAD.SCR"),
                                      QStringLiteral("GOOD.SCR")}));
    platform.clearCalls();
    clickEntry(QStringLiteral("BAD.SCR"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].startsWith(
        QStringLiteral("Cannot take BAD.SCR out of the disk image \"%1\": ")
            .arg(QDir::toNativeSeparators(pathOf("HURT.DSK")))))
        << messages()[0].toStdString();
    // The entry stays selected although it could not be read, but no tool is offered and no
    // preview remains from an earlier file.
    EXPECT_EQ(buttons(), ToolButtons{});
    EXPECT_EQ(shownPreview(), Preview::None);
    EXPECT_EQ(list1()->fileName(), QStringLiteral("BAD.SCR"));
    pressKey(Qt::Key_Right);  // nothing to browse: the designed failure, no crash

    platform.clearCalls();
    clickEntry(QStringLiteral("GOOD.SCR"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(shownPreview(), Preview::Mode1);
}

TEST_F(DiskBrowsing, ChangingTheFolderLeavesTheDiskAndItsCopies) {
    openGames();
    clickEntry(QStringLiteral("TITLE.SCR"));
    // For a file inside a disk, selectedPath gives a copy taken out of the image to a folder of
    // its own, which the checks below follow until it is removed.
    const std::filesystem::path copy = platform::toFsPath(form->selectedPath());
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_NE(copy.parent_path(), dir.path());

    // OK in the folder picker without another folder keeps the disk.
    form->Image2_Click();
    form->ValDir_Click();
    EXPECT_TRUE(list1()->insideDisk());

    std::filesystem::create_directory(dir / "other");
    form->Image2_Click();
    // Setting the path is enough to leave the disk. The checks that follow run before
    // ValDir_Click, so they do not depend on OK being pressed.
    SelPath(*form)->setPath(pathOf("other"));
    EXPECT_FALSE(list1()->insideDisk());
    EXPECT_EQ(list1()->path(), pathOf("other"));
    EXPECT_EQ(buttons(), ToolButtons{}) << "nothing of the disk is left to write from";
    EXPECT_FALSE(std::filesystem::exists(copy));
    form->ValDir_Click();
    // Deleting is offered again once the picker is closed and the list is on a plain folder.
    EXPECT_TRUE(Image3(*form)->isEnabled());
}

TEST_F(DiskBrowsing, LeavingTheDiskRemovesItsCopies) {
    openGames();
    clickEntry(QStringLiteral("PAL.SCR"));
    const std::filesystem::path copy = platform::toFsPath(form->selectedPath());
    ASSERT_TRUE(std::filesystem::exists(copy));
    // Selecting PAL.SCR takes out PAL.PAL as well, because the palette is looked for beside the
    // screen file and must be there under its own name.
    ASSERT_TRUE(std::filesystem::exists(copy.parent_path() / "PAL.PAL"));
    ASSERT_TRUE(highlight(".."));
    form->File1_DblClick();
    // The folder of the copies goes, not just the files in it, and the disk's folder ends with the
    // two files it began with.
    EXPECT_FALSE(std::filesystem::exists(copy.parent_path()));
    EXPECT_EQ(tessel::test::entryNames(dir.path()),
              (std::vector<std::string>{"GAMES.DSK", "a.scr"}));
}

TEST_F(DiskBrowsing, ClickingDotDotShowsNothing) {
    openGames();
    clickEntry(QStringLiteral("GAME.SNA"));
    // Makes sure there is a preview to clear, or the checks after the click on ".." would prove
    // nothing.
    ASSERT_EQ(shownPreview(), Preview::Mode1);
    clickEntry(QStringLiteral(".."));
    // A single click on ".." selects it and leaves the disk open; going back takes a double click
    // or Enter.
    EXPECT_TRUE(list1()->insideDisk());
    EXPECT_EQ(list1()->fileName(), QStringLiteral(".."));
    EXPECT_EQ(buttons(), ToolButtons{});
    EXPECT_EQ(shownPreview(), Preview::None);
    EXPECT_TRUE(Border(*form)->isHidden());
    EXPECT_TRUE(messages().empty());
}

TEST_F(DiskBrowsing, TheWindowOpenedOnADiskImageSelectsItAsAnyFile) {
    ASSERT_TRUE(form->selectFileAtStart(QStringLiteral("GAMES.DSK")));
    EXPECT_FALSE(list1()->insideDisk());
    EXPECT_EQ(list1()->fileName(), QStringLiteral("GAMES.DSK"));
    EXPECT_EQ(shownPreview(), Preview::Mode1);
    EXPECT_EQ(buttons(), toolButtonsFor(codec::FileKind::Screen, 1));
}

TEST_F(DiskBrowsing, TheWindowCanOpenInsideADiskOnOneOfItsFiles) {
    writeBeside({"LOGO.SCR"});
    click("LOGO.SCR");
    const Shown inFolder = shown();
    // The name is matched without regard to case and the user number is given apart from it, so
    // "logo.scr" with 3 selects the entry listed as "LOGO.SCR (user 3)".
    EXPECT_TRUE(form->selectDiskFileAtStart(QStringLiteral("GAMES.DSK"), "logo.scr", 3));
    EXPECT_TRUE(list1()->insideDisk());
    EXPECT_EQ(list1()->fileName(), QStringLiteral("LOGO.SCR (user 3)"));
    EXPECT_EQ(shown(), inFolder);

    ASSERT_TRUE(highlight(".."));
    form->File1_DblClick();
    // With no user number given, the name alone finds the file of user 0.
    EXPECT_TRUE(form->selectDiskFileAtStart(QStringLiteral("GAMES.DSK"), "Title.Scr", {}));
    EXPECT_EQ(list1()->fileName(), QStringLiteral("TITLE.SCR"));

    ASSERT_TRUE(highlight(".."));
    form->File1_DblClick();
    // False tells that the file was not found, not that the disk failed to open: the window is
    // left inside the disk.
    EXPECT_FALSE(form->selectDiskFileAtStart(QStringLiteral("GAMES.DSK"), "NONE.SCR", {}));
    EXPECT_TRUE(list1()->insideDisk()) << "the disk is open, with nothing selected";
    EXPECT_EQ(list1()->selectedIndex(), -1);
}

}  // namespace
}  // namespace tessel::ui::test

namespace tessel::ui::test {
namespace {

// A zoom chosen outside the disk holds inside it and after leaving it.
TEST_F(DiskBrowsing, FilesInsideADiskAreShownAtTheChosenZoom) {
    form->setZoom(ui::Zoom::Two);
    openGames();
    EXPECT_EQ(form->zoom(), ui::Zoom::Two);
    clickEntry(QStringLiteral("TITLE.SCR"));
    ASSERT_FALSE(CPCImage(*form)->isHidden());
    EXPECT_EQ(CPCImage(*form)->size(), QSize(640, 400));
    // The window grows by as much as the preview: from 320 x 200 to 640 x 400 adds 320 and 200,
    // which makes 905 x 536.
    EXPECT_EQ(form->size(), QSize(585 + 320, 336 + 200));

    ASSERT_TRUE(highlight(QStringLiteral("..")));
    form->File1_DblClick();
    ASSERT_FALSE(list1()->insideDisk());
    click("a.scr");
    EXPECT_EQ(CPCImage(*form)->size(), QSize(640, 400));
    // Going back to the first zoom must take off exactly what the second one added.
    form->setZoom(ui::Zoom::One);
    EXPECT_EQ(form->size(), QSize(585, 336));
}

}  // namespace
}  // namespace tessel::ui::test
