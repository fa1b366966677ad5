// Deleting the selected file through the real window: the question, both answers, the names that
// are never offered, and a deletion the file system refuses.

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

using test_support::CallKind;
using FileDeletion = WindowTest;

// Deletes files through the window's Image3 control, with the answer to the question scripted, and
// checks the disk, the list, the preview and the recorded calls. A test selects an entry, queues a
// Yes or No where one may be needed, and then runs the handler; the answer has to be queued before
// the handler asks. The first test uses a real mouse click on the control, the others call the
// handler directly. After an answer the list is read again, which drops the selection.
TEST_F(FileDeletion, NoDeletesNothingAndReadsTheListAgain) {
    write(QStringLiteral("keep.bin"), amsdosFile());
    click(QStringLiteral("keep.bin"));
    platform.queueYesNo(false);
    showWindow();
    QTest::mouseClick(Image3(*form), Qt::LeftButton);

    const auto asked = platform.callsOf(CallKind::AskYesNo);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, QStringLiteral("Erase keep.bin?"));
    EXPECT_EQ(asked[0].title, QStringLiteral("Delete a file"));
    EXPECT_TRUE(QFileInfo::exists(pathOf(QStringLiteral("keep.bin"))));
    EXPECT_EQ(File1(*form)->count(), 1);
    // The file is still listed, so the lost selection is what shows the new reading.
    EXPECT_EQ(File1(*form)->selectedIndex(), -1) << "the list was read again";
}

TEST_F(FileDeletion, YesDeletesTheSelectedFileAndLeavesThePreview) {
    write(QStringLiteral("a.bin"), amsdosFile());
    // The first byte is set explicitly to give this file a picture of its own; if a.bin were
    // selected after the deletion, the preview would change.
    write(QStringLiteral("gone.bin"), amsdosFile({{0, 0xF0}}));
    click(QStringLiteral("gone.bin"));
    const QImage shown = CPCImage(*form)->picture();
    platform.queueYesNo(true);
    form->Image3_Click();

    EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("gone.bin"))));
    EXPECT_TRUE(QFileInfo::exists(pathOf(QStringLiteral("a.bin"))));
    ASSERT_EQ(File1(*form)->count(), 1);
    EXPECT_EQ(File1(*form)->item(0)->text(), QStringLiteral("a.bin"));
    EXPECT_EQ(CPCImage(*form)->picture(), shown);
    EXPECT_EQ(platform.errorsShown(), 0);
}

// The name is compared without regard to case, and a match stops the handler before the question.
TEST_F(FileDeletion, ProgramsOwnFileIsNeverOfferedInAnyLetterCase) {
    for (const char* name : {"tessel.exe", "TESSEL.EXE", "Tessel.Exe"}) {
        const QString file = QString::fromLatin1(name);
        write(file, amsdosFile());
        highlightListed(file);
        // Yes is queued although no question is expected: should the guard fail, the file would
        // really go and the check of its existence would fail too.
        platform.queueYesNo(true);
        form->Image3_Click();
        EXPECT_EQ(platform.callsOf(CallKind::AskYesNo).size(), 0u) << name;
        EXPECT_TRUE(QFileInfo::exists(pathOf(file))) << name;
        // A second reading of the list would have cleared this selection.
        EXPECT_EQ(File1(*form)->fileName(), file) << "nothing at all happens";
        QFile::remove(pathOf(file));
    }
}

// Here the guard goes by the path of the running program, whatever its name; the test points the
// list at the folder of its own executable.
TEST_F(FileDeletion, RunningExecutableIsNeverOffered) {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    File1(*form)->setPath(program.absolutePath());
    const auto found = File1(*form)->findItems(program.fileName(), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    File1(*form)->selectIndex(File1(*form)->row(found.first()));
    // Should the guard fail, the question is answered No.
    form->Image3_Click();
    EXPECT_EQ(platform.callsOf(CallKind::AskYesNo).size(), 0u);
    EXPECT_TRUE(program.exists());
}

TEST_F(FileDeletion, NoSelectionAsksNothing) {
    write(QStringLiteral("a.bin"), amsdosFile());
    // The list holds a file but none is selected, which is the case being tested.
    File1(*form)->refresh();
    form->Image3_Click();
    EXPECT_TRUE(platform.calls().empty());
}

TEST_F(FileDeletion, RefusedDeletionIsReportedAndTheWindowGoesOn) {
    write(QStringLiteral("vanishing.bin"), amsdosFile());
    write(QStringLiteral("next.bin"), amsdosFile());
    highlightListed(QStringLiteral("vanishing.bin"));
    // The entry stays in the list because nothing has read the folder since, so the handler still
    // asks and then fails to delete.
    QFile::remove(pathOf(QStringLiteral("vanishing.bin")));  // gone since the list was read
    platform.queueYesNo(true);
    form->Image3_Click();

    ASSERT_EQ(platform.errorsShown(), 1);
    const auto error = platform.callsOf(CallKind::ShowError)[0];
    EXPECT_TRUE(error.text.contains(QStringLiteral("vanishing.bin"))) << error.text.toStdString();
    EXPECT_EQ(error.title, QStringLiteral("Delete a file"));
    // The list was read again after the failure as well: only next.bin remains.
    ASSERT_EQ(File1(*form)->count(), 1);

    // A complete second deletion shows that the error left nothing blocking.
    click(QStringLiteral("next.bin"));
    platform.queueYesNo(true);
    form->Image3_Click();
    EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("next.bin"))));
}

TEST_F(FileDeletion, FileInAReadOnlyFolderIsReportedAndKept) {
    // Root is not held back by permission bits, so the deletion would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "root deletes from read-only folders";
    QDir(folderPath()).mkdir(QStringLiteral("locked"));
    write(QStringLiteral("locked/kept.bin"), amsdosFile());
    const QString locked = pathOf(QStringLiteral("locked"));
    File1(*form)->setPath(locked);
    File1(*form)->selectIndex(0);
    // Removing a file needs write permission on its folder, not on the file. Read and search
    // permission stay, so the file can still be found.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    platform.queueYesNo(true);
    form->Image3_Click();
    // Restored before the checks, so that the temporary folder can be cleaned up even if one
    // fails.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(platform.errorsShown(), 1);
    EXPECT_TRUE(QFileInfo::exists(pathOf(QStringLiteral("locked/kept.bin"))));
}

}  // namespace
}  // namespace tessel::ui::test
