// Pictures and canvases need no display: a QCoreApplication finds the image plugins. The settings
// place of this process is a fresh folder, removed at the end, so that the tests of the remembered
// choices never touch the user's own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    const QTemporaryDir settingsPlace;
    if (!settingsPlace.isValid()) return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsPlace.path()));
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
