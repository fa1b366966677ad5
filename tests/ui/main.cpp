// The window's tests need a QApplication; without a display they use the offscreen platform.
// Whatever a test does, the user's own remembered choices stay untouched: the settings place of
// this process is a fresh folder, removed at the end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir settingsPlace;
    if (!settingsPlace.isValid()) return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsPlace.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
