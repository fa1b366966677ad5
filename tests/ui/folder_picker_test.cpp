// The folder picker through the real window: opening and closing it, entering and leaving
// folders by double clicks in the folder list, and a folder that cannot be entered.

#include <unistd.h>

#include <QDir>
#include <QTest>

#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

using test_support::CallKind;

// Sets up a small folder tree and drives the picker with clicks and setPath() calls on the form's
// widgets. The folder list SelPath leads: when its path changes, the file list File1 and
// platform.currentFolder are expected to follow, so the tests compare these after a step. The
// helpers read labels straight from the lists, so they give what was last read from disk, not what
// is there now. pickerOpen() needs a window that is really on screen, so showWindow() has to come
// before it.
class FolderPicker : public WindowTest {
protected:
    // The base part, with the form, is already built when this body runs. The path is set last so
    // that the folders exist by then; the test of the list's order reads the labels without
    // opening the picker first.
    FolderPicker() {
        QDir(folderPath()).mkpath(QStringLiteral("games/sprites"));
        QDir(folderPath()).mkpath(QStringLiteral("Demos"));
        write(QStringLiteral("top.bin"), amsdosFile());
        write(QStringLiteral("games/level.sna"), snapshotFile({}));
        SelPath(*form)->setPath(folderPath());  // the same folder: no change reported
    }

    QStringList listedFolders() const {
        QStringList labels;
        for (int i = 0; i < SelPath(*form)->count(); ++i)
            labels << SelPath(*form)->item(i)->text().trimmed();
        return labels;
    }
    QStringList listedFiles() const {
        QStringList names;
        for (int i = 0; i < File1(*form)->count(); ++i) names << File1(*form)->item(i)->text();
        return names;
    }
    // The label is matched by its end, so an indented entry is found by its bare name. Two entries
    // ending alike would stop the helper at the size check, and that failure leaves this helper,
    // not the calling test.
    void doubleClickFolder(const QString& label) {
        const auto found = SelPath(*form)->findItems(label, Qt::MatchEndsWith);
        ASSERT_EQ(found.size(), 1) << label.toStdString();
        // The rectangle is kept as a copy, because the double click may fill the list anew and the
        // item found above would then be gone.
        const QRect entry = SelPath(*form)->visualItemRect(found.first());
        // A double click comes after the press and release of its first click.
        QTest::mouseClick(SelPath(*form)->viewport(), Qt::LeftButton, {}, entry.center());
        QTest::mouseDClick(SelPath(*form)->viewport(), Qt::LeftButton, {}, entry.center());
        // Ends the second press, so that a later double click does not start with the button still
        // down.
        QTest::mouseRelease(SelPath(*form)->viewport(), Qt::LeftButton, {}, entry.center());
    }
    // isVisible() is true just when the parents are shown too, while isHidden() reads the widget's
    // own state. Before showWindow() this therefore gives false even with the picker opened.
    bool pickerOpen() const {
        return SelPath(*form)->isVisible() && ValDir(*form)->isVisible() &&
               Image3(*form)->isHidden();
    }
};

TEST_F(FolderPicker, FolderIconOpensThePickerOverTheFileListAndOkClosesIt) {
    showWindow();
    EXPECT_TRUE(SelPath(*form)->isHidden());
    QTest::mouseClick(Image2(*form), Qt::LeftButton);
    EXPECT_TRUE(pickerOpen());
    EXPECT_TRUE(SelPath(*form)->geometry().intersects(File1(*form)->geometry()));
    QTest::mouseClick(Image2(*form), Qt::LeftButton);
    EXPECT_TRUE(pickerOpen()) << "a second click changes nothing";
    // A folder made while the picker is open makes a second reading detectable: the list must lack
    // it after the third click and have it once the picker is opened afresh.
    QDir(folderPath()).mkdir(QStringLiteral("New"));
    QTest::mouseClick(Image2(*form), Qt::LeftButton);
    EXPECT_FALSE(listedFolders().contains(QStringLiteral("New"))) << "nor does a third";

    QTest::mouseClick(ValDir(*form), Qt::LeftButton);
    EXPECT_TRUE(SelPath(*form)->isHidden());
    EXPECT_TRUE(ValDir(*form)->isHidden());
    EXPECT_TRUE(Image3(*form)->isVisible());
    // OK without a move keeps the folder: file list and current folder still name the top.
    EXPECT_EQ(File1(*form)->path(), QDir(folderPath()).absolutePath());
    EXPECT_EQ(platform.currentFolder, QDir(folderPath()).absolutePath());

    QTest::mouseClick(Image2(*form), Qt::LeftButton);
    EXPECT_TRUE(listedFolders().contains(QStringLiteral("New"))) << "opening reads the folders";
}

TEST_F(FolderPicker, ListShowsThePathDownToTheFolderThenItsSubfoldersByName) {
    const QStringList labels = listedFolders();
    const QString name = QDir(folderPath()).dirName();
    const int current = static_cast<int>(labels.indexOf(name));
    // indexOf() gives -1 for a missing name and 0 for the first entry, which has to be the root.
    // The folder itself therefore sits at 1 or later.
    ASSERT_GE(current, 1) << labels.join(u'|').toStdString();
    EXPECT_EQ(labels.first(), QStringLiteral("/"));
    // Comparing the whole tail also proves that top.bin and the deeper games/sprites are not
    // listed.
    EXPECT_EQ(labels.mid(current + 1),
              (QStringList{QStringLiteral("Demos"), QStringLiteral("games")}));
    EXPECT_EQ(SelPath(*form)->currentRow(), current) << "the current folder is marked";
}

TEST_F(FolderPicker, EveryFolderChangeMovesTheCurrentFolderAndTheFileListAtOnce) {
    // A file is selected first, so that the later checks mean something: the selection has to fall
    // to -1 while ViewOffset and ScreenMode keep the values this file gave them.
    click(QStringLiteral("top.bin"));
    const std::int32_t offset = state.ViewOffset;
    showWindow();
    form->Image2_Click();

    doubleClickFolder(QStringLiteral("games"));
    const QString games = QDir(folderPath()).absoluteFilePath(QStringLiteral("games"));
    EXPECT_EQ(SelPath(*form)->path(), games);
    EXPECT_EQ(platform.currentFolder, games);
    EXPECT_EQ(File1(*form)->path(), games);
    EXPECT_EQ(listedFiles(), QStringList{QStringLiteral("level.sna")});
    EXPECT_EQ(File1(*form)->selectedIndex(), -1);
    EXPECT_EQ(listedFolders().mid(listedFolders().indexOf(QStringLiteral("games")) + 1),
              QStringList{QStringLiteral("sprites")});
    EXPECT_EQ(state.ViewOffset, offset) << "the view is left as it was";
    EXPECT_EQ(state.ScreenMode, 1);

    // The folders above the current one are entries too, so going up is a double click on the
    // parent's name.
    doubleClickFolder(QDir(folderPath()).dirName());  // up again
    EXPECT_EQ(platform.currentFolder, QDir(folderPath()).absolutePath());
    EXPECT_EQ(listedFiles(), QStringList{QStringLiteral("top.bin")});
    EXPECT_TRUE(pickerOpen());
    EXPECT_EQ(platform.errorsShown(), 0);
}

TEST_F(FolderPicker, FolderThatCannotBeEnteredIsReportedAndNothingMoves) {
    write(QStringLiteral("stay.bin"), amsdosFile());
    File1(*form)->refresh();
    showWindow();
    // The list is read here, while Demos still exists. Removing the folder earlier would leave no
    // entry to double click.
    form->Image2_Click();
    // Listed, then gone before the double click.
    ASSERT_TRUE(QDir(folderPath()).rmdir(QStringLiteral("Demos")));
    doubleClickFolder(QStringLiteral("Demos"));

    ASSERT_EQ(platform.errorsShown(), 1);
    EXPECT_TRUE(platform.callsOf(CallKind::ShowError)[0].text.contains(QStringLiteral("Demos")));
    const QString top = QDir(folderPath()).absolutePath();
    EXPECT_EQ(SelPath(*form)->path(), top);
    EXPECT_EQ(File1(*form)->path(), top);
    EXPECT_EQ(platform.currentFolder, top);
    // The refusal also reads the list again, so the entry that led nowhere is gone.
    EXPECT_FALSE(listedFolders().contains(QStringLiteral("Demos")));

    doubleClickFolder(QStringLiteral("games"));
    EXPECT_EQ(File1(*form)->path(), QDir(top).absoluteFilePath(QStringLiteral("games")))
        << "the picker goes on working";
}

TEST_F(FolderPicker, FolderWithoutReadPermissionIsNotEntered) {
    // Permission bits do not hold root back, so the folder would be entered and the expectations
    // below would fail.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    const QString locked = QDir(folderPath()).absoluteFilePath(QStringLiteral("games"));
    // With neither read nor execute permission the folder can be neither listed nor entered.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    form->Image2_Click();
    SelPath(*form)->setPath(locked);
    // The permissions come back before the checks, whatever these find. The folder holds level.sna
    // and sprites, which could not be removed while it is locked.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(platform.errorsShown(), 1);
    EXPECT_EQ(File1(*form)->path(), QDir(folderPath()).absolutePath());
    EXPECT_EQ(SelPath(*form)->path(), QDir(folderPath()).absolutePath());
}

}  // namespace
}  // namespace tessel::ui::test
