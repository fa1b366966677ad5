// File names as users have them: a leading dash after "--", spaces, letters beyond ASCII; both
// in-process and through a real argv.
#include <QProcess>

#include "cli_fixtures.h"
#include "formats/hex_listing.h"

namespace tessel::cli::testing {
namespace {

// Runs the commands on files whose names start with a dash and hold spaces and accented letters,
// then checks the exit status, the printed path and the files written. The first test works
// in-process through runTessel; its cases share one screen file and one snapshot, and patch
// overwrites that snapshot, so it has to come last. The second test starts the driver as a
// separate process, so the name also passes through the system's argument list and standard
// output.
class FileNames : public CliTest {};

TEST_F(FileNames, EveryCommandTakesDashedSpacedAndNonAsciiNames) {
    const QString screenName = QStringLiteral("-écran à Noël.scr");
    const QString snapshotName = QStringLiteral("-ß jeu ü.sna");
    const codec::ScreenBytes screen = randomScreen(100);
    SnapshotSpec spec;
    spec.screen = randomScreen(101);
    writeFile(screenName, amsdosScreenBytes(screen));
    writeFile(snapshotName, snapshotBytes(spec));
    const QString screenPath = pathOf(screenName);
    const QString snapshotPath = pathOf(snapshotName);

    struct Case {
        QStringList arguments;
        QString written;
    };
    // For bin, only ASCII letters are upper-cased: "écran" becomes "éCRAN", and .BIN goes after
    // the old extension.
    const Case cases[] = {
        {{QStringLiteral("render"), QStringLiteral("--"), screenPath},
         screenPath + QStringLiteral(".bmp")},
        {{QStringLiteral("render"), QStringLiteral("-o"), pathOf(QStringLiteral("-sortie é.png")),
          QStringLiteral("--"), snapshotPath},
         pathOf(QStringLiteral("-sortie é.png"))},
        {{QStringLiteral("bin"), QStringLiteral("--"), screenPath},
         pathOf(QStringLiteral("-éCRAN à NOëL.SCR.BIN"))},
        {{QStringLiteral("txt"), QStringLiteral("--"), snapshotPath},
         snapshotPath + QStringLiteral(".txt")},
        {{QStringLiteral("patch"), QStringLiteral("--"), snapshotPath, screenPath}, snapshotPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandRun run = runTessel(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, (c.written + QLatin1Char('\n')).toStdString());
        EXPECT_TRUE(QFileInfo::exists(c.written));
    }
    EXPECT_EQ(QImage(screenPath + QStringLiteral(".bmp")).size(), QSize(320, 200));
    const std::string title = QStringLiteral("-ß jeu ü.sna").toStdString();
    // The listing still holds spec.screen because txt ran before patch; its title is the bare file
    // name without the directory.
    EXPECT_EQ(readFile(snapshotName + QStringLiteral(".txt")).toStdString(),
              formats::hexListingText(title, shownBytesOf(spec.screen)));
    // Patching takes the shown bytes from the screen file and leaves the snapshot's own gap bytes
    // in place, so neither input alone is the expected result.
    EXPECT_EQ(screenAt(readFile(snapshotName), codec::kSnapshotScreenPosition - 1), [&] {
        codec::ScreenBytes merged = spec.screen;
        for (int i = 0; i < codec::kScreenByteCount; ++i)
            if (codec::isShownIndex(i)) merged[i] = screen[i];
        return merged;
    }());

    const CommandRun info = runTessel({QStringLiteral("info"), QStringLiteral("--"), snapshotPath});
    EXPECT_EQ(info.status, 0);
    // The message for a file that does not exist has to carry its path unchanged, as UTF-8.
    const CommandRun missing = runTessel(
        {QStringLiteral("render"), QStringLiteral("--"), pathOf(QStringLiteral("-été.scr"))});
    EXPECT_NE(missing.err.find(pathOf(QStringLiteral("-été.scr")).toStdString()),
              std::string::npos);
}

TEST_F(FileNames, RealArgvKeepsNonAsciiNames) {
    const QString name = QStringLiteral("-dé mo.scr");
    writeFile(name, amsdosScreenBytes(randomScreen(102)));
    QProcess process;
    // Running inside the test directory lets the bare name be the argument, so it really begins
    // with a dash and the printed path has no directory either.
    process.setWorkingDirectory(pathOf(QString()));
    process.start(QStringLiteral(TESSEL_CLI_DRIVER),
                  {QStringLiteral("bin"), QStringLiteral("--"), name});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
              QStringLiteral("-Dé MO.SCR.BIN\n"));
    EXPECT_TRUE(exists(QStringLiteral("-Dé MO.SCR.BIN")));
}

}  // namespace
}  // namespace tessel::cli::testing
