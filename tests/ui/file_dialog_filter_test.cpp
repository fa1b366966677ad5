// The Qt file dialog as the program sets it up: its name filters offer files whatever the case
// of their names, which matters on a case-sensitive file system.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt_platform.h"

namespace tessel::platform {
namespace {

// Checks which names a configured Qt file dialog offers by reading the file system model inside
// it. namesListed returns the rows under a folder, sorted, or an empty list if there is no model
// or nothing appears in time, so either failure shows up as a wrong list.
QStringList namesListed(QFileDialog& dialog, const QString& folder) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (model == nullptr) return {};
    const QModelIndex parent = model->index(folder);
    // The model reads folders in the background, so its rows arrive only while events are
    // processed.
    if (!QTest::qWaitFor([&] { return model->rowCount(parent) > 0; }, 5000)) return {};
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row)
        names << model->index(row, 0, parent).data().toString();
    names.sort();
    return names;
}

TEST(FileDialogFilter, UpperCasePatternsOfferLowerCaseNames) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"file.bmp", "GAME.SNA", "Logo.Bin", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    FileDialogRequest request;
    request.directory = folder.path();
    request.filter = QStringLiteral("Input image files (*.BMP *.BIN *.SNA);;All files (*)");

    QFileDialog dialog;
    configureFileDialog(dialog, request, false);
    // The model is asked for the path with symbolic links resolved. The sort is case-sensitive,
    // which puts GAME.SNA and Logo.Bin before file.bmp; notes.txt matches no pattern and is left
    // out.
    EXPECT_EQ(namesListed(dialog, QDir(folder.path()).canonicalPath()),
              (QStringList{QStringLiteral("GAME.SNA"), QStringLiteral("Logo.Bin"),
                           QStringLiteral("file.bmp")}));
    EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Input image files (*.BMP *.BIN *.SNA)"));
}

}  // namespace
}  // namespace tessel::platform
