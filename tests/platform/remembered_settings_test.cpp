// The program's store of remembered choices: QSettings of organisation and application "Tessel"
// in the settings place, which the tests' start (main.cpp) points at a fresh folder, so the
// user's own file is never read or written.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "platform/qt_platform.h"

namespace tessel::platform {
namespace {

TEST(RememberedSettings, AChoiceIsOnDiskAtOnceAndReadBackByTheNextRun) {
    const QString file =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tessel/Tessel.conf");
    ASSERT_FALSE(QFileInfo::exists(file));
    {
        QtPlatform first;
        EXPECT_FALSE(first.setting(QStringLiteral("zoom")).isValid()) << "nothing kept yet";
        first.setSetting(QStringLiteral("zoom"), QStringLiteral("fit"));
        first.setSetting(QStringLiteral("fit/mode"), 2);
        first.setSetting(QStringLiteral("hardwareView"), true);
        first.setSetting(QStringLiteral("folder"), QStringLiteral("/tmp/\u00e9t\u00e9"));
        // Written out with the call, not at the end of the run: a program that is killed keeps it.
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    }
    const QtPlatform next;
    EXPECT_EQ(next.setting(QStringLiteral("zoom")).toString(), QStringLiteral("fit"));
    EXPECT_EQ(next.setting(QStringLiteral("fit/mode")).toInt(), 2);
    EXPECT_EQ(next.setting(QStringLiteral("hardwareView")).toString(), QStringLiteral("true"));
    EXPECT_EQ(next.setting(QStringLiteral("folder")).toString(),
              QStringLiteral("/tmp/\u00e9t\u00e9"));
    QFile::remove(file);
}

}  // namespace
}  // namespace tessel::platform
