// Files and folders dropped on the real window from a file manager: synthetic drag and drop
// events with URL lists, sent to the window as Qt delivers them.

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "formats/disk_image.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

// Plays drags from a file manager by sending the window a drag-enter event and then a drop with
// the same URLs, and checks what it selects, lists, shows or refuses. The fixture builds a folder
// holding one screen file and a subfolder with a mode-0 snapshot and another screen file, lists
// it, and empties the record of platform calls. Tests act through drop(), whose result tells
// whether the drag was accepted, and then compare widgets, state and recorded calls. Screen files
// give mode 1 and the snapshot mode 0, so the mode also tells which file was taken.
class DragAndDrop : public WindowTest {
protected:
    DragAndDrop() {
        QDir(folderPath()).mkpath(QStringLiteral("games"));
        write(QStringLiteral("top.scr"), amsdosFile({{0, 0xFF}}));
        // The low two bits of the multi-configuration choose the screen mode: 0x8C & 3 is 0, hence
        // the mode 0 that the tests expect of this file.
        write(QStringLiteral("games/Level.sna"),
              snapshotFile(SnapshotSpec().withMultiConfig(0x8C).withScreen({{0, 0x88}})));
        write(QStringLiteral("games/other.scr"), amsdosFile());
        list();
        platform.clearCalls();
    }

    QString games() const { return QDir(folderPath()).absoluteFilePath(QStringLiteral("games")); }

    // Whether the window takes the drag as it enters, then the drop, as a drag from a file
    // manager ends.
    bool drop(const QList<QUrl>& urls) {
        // The events hold a plain pointer to this object, so it must outlive both sendEvent calls.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form.get(), &enter);
        // Only the answer to the drag is returned. The drop is sent even after a refusal, so a
        // refused list is also tried as a drop.
        const bool taken = enter.isAccepted();
        QDropEvent dropped(QPointF(300, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form.get(), &dropped);
        return taken;
    }
    static QUrl local(const QString& path) { return QUrl::fromLocalFile(path); }
};

// The file lies one level below the listed folder, so the list and the folder selector both have
// to move there before the name can be selected.
TEST_F(DragAndDrop, AFileOfAnotherFolderIsSelectedThereAsAClickSelectsIt) {
    EXPECT_TRUE(drop({local(pathOf("games/Level.sna"))}));

    EXPECT_EQ(platform.currentFolder, games());
    EXPECT_EQ(File1(*form)->path(), games());
    EXPECT_EQ(SelPath(*form)->path(), games());
    EXPECT_EQ(File1(*form)->fileName(), QStringLiteral("Level.sna"));
    EXPECT_EQ(form->selectedPath(), games() + QStringLiteral("/Level.sna"));
    EXPECT_EQ(state.ScreenMode, 0);
    EXPECT_EQ(shownPreview(), Preview::Mode0);
    EXPECT_EQ(platform.errorsShown(), 0);
    EXPECT_EQ(platform.settings[QStringLiteral("folder")], games()) << "the last folder";
}

TEST_F(DragAndDrop, AFileDroppedShowsWhatClickingItShows) {
    drop({local(pathOf("games/Level.sna"))});
    const QImage dropped = CPCImage0(*form)->picture();
    // A copy, since the clicks below change the state; the same goes for the picture and the
    // buttons.
    const ModMain droppedState = state;
    const ToolButtons droppedButtons = buttons();

    // Selecting another file in between replaces the mode-0 picture and the snapshot's inks, so
    // the comparison cannot pass on what the drop left behind.
    click(QStringLiteral("other.scr"));
    click(QStringLiteral("Level.sna"));
    EXPECT_EQ(CPCImage0(*form)->picture(), dropped);
    EXPECT_EQ(state.PenInk, droppedState.PenInk);
    EXPECT_EQ(state.ViewOffset, droppedState.ViewOffset);
    EXPECT_EQ(buttons(), droppedButtons);
}

// Qt hands a drop to the innermost control under the pointer that takes drops, else to its
// parents: with none of the controls taking them, a drop anywhere on the window reaches it.
TEST_F(DragAndDrop, TheWholeWindowTakesDrops) {
    EXPECT_TRUE(form->acceptDrops());
    for (const QWidget* control : form->findChildren<QWidget*>())
        EXPECT_FALSE(control->acceptDrops()) << control->objectName().toStdString();
}

TEST_F(DragAndDrop, AFolderDroppedIsListedWithNothingSelected) {
    // Starts from a selected file, so that the -1 below shows the selection being dropped.
    click(QStringLiteral("top.scr"));
    EXPECT_TRUE(drop({local(games())}));
    EXPECT_EQ(platform.currentFolder, games());
    EXPECT_EQ(File1(*form)->path(), games());
    EXPECT_EQ(SelPath(*form)->path(), games());
    // Level.sna and other.scr, the two files the fixture wrote there.
    EXPECT_EQ(File1(*form)->count(), 2);
    EXPECT_EQ(File1(*form)->selectedIndex(), -1);
}

// The web address and the missing file are passed over, so the third entry wins. Level.sna after
// it would have given mode 0 and the other folder; mode 1 and the top folder show that it was
// ignored.
TEST_F(DragAndDrop, OfSeveralTheFirstLocalFileOrFolderCounts) {
    EXPECT_TRUE(
        drop({QUrl(QStringLiteral("https://example.org/x.scr")), local(pathOf("games/missing.scr")),
              local(pathOf("top.scr")), local(pathOf("games/Level.sna"))}));
    EXPECT_EQ(File1(*form)->path(), QDir(folderPath()).absolutePath());
    EXPECT_EQ(File1(*form)->fileName(), QStringLiteral("top.scr"));
    EXPECT_EQ(state.ScreenMode, 1);
}

TEST_F(DragAndDrop, WhatIsNotALocalFileOrFolderIsRefusedAndChangesNothing) {
    click(QStringLiteral("top.scr"));
    const QImage shown = CPCImage(*form)->picture();
    // Forgets the calls made by the click, so that the empty record at the end speaks for the
    // refused drags alone.
    platform.clearCalls();
    const QList<QList<QUrl>> refused = {
        {},
        {QUrl(QStringLiteral("https://example.org/top.scr"))},
        {local(pathOf("games/missing.scr"))},
    };
    for (const QList<QUrl>& urls : refused) {
        EXPECT_FALSE(drop(urls));
        EXPECT_EQ(File1(*form)->path(), QDir(folderPath()).absolutePath());
        EXPECT_EQ(File1(*form)->fileName(), QStringLiteral("top.scr"));
    }
    // Text without URLs, as a drag from an editor brings.
    QMimeData text;
    // The text is the path of a file that exists, so the refusal is due to the missing URL list
    // and not to a bad path.
    text.setText(pathOf("games/Level.sna"));
    QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent dropped(QPointF(300, 100), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(form.get(), &dropped);

    EXPECT_EQ(File1(*form)->fileName(), QStringLiteral("top.scr"));
    EXPECT_EQ(CPCImage(*form)->picture(), shown);
    EXPECT_TRUE(platform.calls().empty());
}

// Dropping a disk image selects the image file itself; opening it takes the double click. A drop
// made while the disk is open has to close it first, even when the dropped file lies in the folder
// that holds the image.
TEST_F(DragAndDrop, ADiskImageIsSelectedAsAnyFileAndADropInsideOneLeavesIt) {
    formats::DiskImage disk = formats::DiskImage::blankDataDisk();
    ASSERT_TRUE(disk.add("TITLE.SCR", 0, amsdosFile({{0, 0x88}}), false));
    write(QStringLiteral("games/GAMES.DSK"), disk.bytes());

    EXPECT_TRUE(drop({local(pathOf("games/GAMES.DSK"))}));
    EXPECT_FALSE(File1(*form)->insideDisk());
    EXPECT_EQ(File1(*form)->path(), games());
    EXPECT_EQ(File1(*form)->fileName(), QStringLiteral("GAMES.DSK"));
    EXPECT_EQ(shownPreview(), Preview::Mode1);

    // Inside the disk, a file of the disk's own folder, then one of another folder.
    for (const char* file : {"games/other.scr", "top.scr"}) {
        // Each round selects the image anew, because the previous one ended on another file, and
        // the double-click handler acts on the selected entry.
        drop({local(pathOf("games/GAMES.DSK"))});
        form->File1_DblClick();
        ASSERT_TRUE(File1(*form)->insideDisk());
        EXPECT_TRUE(drop({local(pathOf(file))}));
        EXPECT_FALSE(File1(*form)->insideDisk()) << file;
        EXPECT_EQ(form->selectedPath(), QDir::cleanPath(pathOf(file))) << file;
        EXPECT_EQ(shownPreview(), Preview::Mode1) << file;
        EXPECT_TRUE(Image3(*form)->isEnabled()) << "deleting works again";
    }
    EXPECT_EQ(platform.errorsShown(), 0);
}

}  // namespace
}  // namespace tessel::ui::test
