// The program itself, as installed: commands on screens and snapshots run without Qt's GUI
// library, which comes in with the window module the first time a command meets a picture, and
// the window opens from that module.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "tests/cli/cli_fixtures.h"

namespace tessel::cli::testing {
namespace {

class Program : public CliTest {
protected:
    void SetUp() override {
        writeFile(QStringLiteral("screen.scr"), amsdosScreenBytes(randomScreen(3)));
        writeFile(QStringLiteral("game.sna"), snapshotBytes({}));
        savePicture(QStringLiteral("photo.bmp"),
                    penPicture(40, 30, penColours(codec::kDefaultPenInks), 4).image);
    }

    // `program ARGUMENTS...` with no display; with `listLibraries` the dynamic linker names
    // every library it loads on standard error.
    CommandRun start(const QString& program, const QStringList& arguments,
                     bool listLibraries = false) const {
        QProcess process;
        process.setProcessEnvironment(environment(listLibraries));
        process.setWorkingDirectory(pathOf(QString()));
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    static QProcessEnvironment environment(bool listLibraries) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        if (listLibraries) environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
        return environment;
    }

    static bool loadsQtGui(const CommandRun& run) {
        return run.err.find("libQt6Gui.so") != std::string::npos;
    }
};

const QString kProgram = QStringLiteral(TESSEL_PROGRAM);

TEST_F(Program, ScreensAndSnapshotsRunWithoutQtsGuiLibrary) {
    const QStringList runs[] = {
        {QStringLiteral("--version")},
        {QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("-o"),
         QStringLiteral("screen.bmp")},
        {QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("game.sna"),
         QStringLiteral("-o"), pathOf(QString())},
        {QStringLiteral("info"), QStringLiteral("game.sna")},
        {QStringLiteral("bin"), QStringLiteral("game.sna")},
        {QStringLiteral("txt"), QStringLiteral("screen.scr")},
        {QStringLiteral("patch"), QStringLiteral("game.sna"), QStringLiteral("screen.scr")},
    };
    for (const QStringList& arguments : runs) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CommandRun run = start(kProgram, arguments, true);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(loadsQtGui(run));
    }
}

TEST_F(Program, PicturesComeThroughTheWindowModuleAsTheyDoInProcess) {
    const QStringList runs[] = {
        {QStringLiteral("bin"), QStringLiteral("photo.bmp"), QStringLiteral("-o"),
         QStringLiteral("OUT")},
        {QStringLiteral("render"), QStringLiteral("photo.bmp"), QStringLiteral("-o"),
         QStringLiteral("OUT")},
        {QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("-o"),
         QStringLiteral("OUT.png")},
        {QStringLiteral("bin"), QStringLiteral("photo.bmp"), QStringLiteral("--fit"),
         QStringLiteral("-o"), QStringLiteral("OUT")},
    };
    for (const QStringList& arguments : runs) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CommandRun program = start(kProgram, arguments, true);
        ASSERT_EQ(program.status, 0) << program.err;
        EXPECT_TRUE(loadsQtGui(program));
        const QString output = arguments.last();
        const QByteArray fromProgram = readFile(output);
        ASSERT_TRUE(QFile::remove(pathOf(output)));

        QStringList inFolder = arguments;  // the command's name, then options and file names
        for (qsizetype i = 1; i < inFolder.size(); ++i)
            if (!inFolder[i].startsWith(QLatin1Char('-'))) inFolder[i] = pathOf(inFolder[i]);
        const CommandRun inProcess = runTessel(inFolder);
        ASSERT_EQ(inProcess.status, 0) << inProcess.err;
        EXPECT_EQ(readFile(output), fromProgram);
    }
}

TEST_F(Program, WithoutItsModuleRefusesPicturesAndTheWindowButConvertsScreens) {
    const QString alone = pathOf(QStringLiteral("tessel"));
    ASSERT_TRUE(QFile::copy(kProgram, alone));

    const CommandRun screen =
        start(alone, {QStringLiteral("render"), QStringLiteral("screen.scr")});
    EXPECT_EQ(screen.status, 0) << screen.err;
    EXPECT_TRUE(exists(QStringLiteral("screen.scr.bmp")));

    const CommandRun picture = start(alone, {QStringLiteral("bin"), QStringLiteral("photo.bmp")});
    EXPECT_EQ(picture.status, 1);
    EXPECT_NE(picture.err.find("photo.bmp: cannot be loaded as a picture: the window module "
                               "libtessel-gui.so is missing"),
              std::string::npos)
        << picture.err;
    EXPECT_FALSE(exists(QStringLiteral("PHOTO.BMP.BIN")));

    const CommandRun window = start(alone, {});
    EXPECT_EQ(window.status, 2);
    EXPECT_NE(window.err.find("tessel: cannot open the window: the window module"),
              std::string::npos)
        << window.err;
}

// Where /proc is not mounted (a bare chroot), the module is still found beside the file the kernel
// started, whatever argv[0] and PATH claim. Needs a mount namespace of its own (root), so it skips
// elsewhere.
TEST_F(Program, FindsItsModuleWhereProcIsNotMounted) {
#ifdef TESSEL_SANITIZED
    GTEST_SKIP() << "the sanitizers read their options from /proc, and LeakSanitizer needs it";
#endif
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        GTEST_SKIP() << "no mount namespace of its own here (unshare -m)";

    // Started as a bare "tessel", with a PATH that names no folder holding the program.
    const QString script = QStringLiteral(
        "umount -l /proc && test ! -e /proc/self/exe && "
        "PATH=/nonexistent exec -a tessel \"$0\" bin photo.bmp -o OUT");
    const CommandRun run =
        start(QStringLiteral("unshare"),
              {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
               QStringLiteral("bash"), QStringLiteral("-c"), script, kProgram});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(exists(QStringLiteral("OUT"))) << run.err;
}

TEST_F(Program, OpensTheWindowFromItsModuleQuietlyWithoutARuntimeFolder) {
    QProcess process;
    QProcessEnvironment environment = Program::environment(false);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // As under su or in a container: no runtime folder. The program makes its own private one
    // in the temporary folder rather than have Qt warn about it.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), pathOf(QString()));
    process.setProcessEnvironment(environment);
    process.start(kProgram, {pathOf(QStringLiteral("screen.scr"))});
    ASSERT_TRUE(process.waitForStarted());
    // A window that could not open would have ended by now.
    EXPECT_FALSE(process.waitForFinished(1500)) << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished();
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_EQ(err.find("XDG_RUNTIME_DIR"), std::string::npos) << err;
    const QDir made(pathOf(QString()));
    const QStringList folders = made.entryList({QStringLiteral("runtime-*")}, QDir::Dirs);
    ASSERT_EQ(folders.size(), 1);
    // Owner, group and others; not the bits for the user asking, which repeat the owner's.
    EXPECT_EQ(QFileInfo(made.filePath(folders.first())).permissions() & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(Program, WithoutADisplayTheWindowSaysSoAndThatCommandsNeedNone) {
    struct Case {
        const char* what;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"nothing set", nullptr, nullptr},
        {"a display that is not there", "DISPLAY", ":9999"},
        {"the X11 platform asked for by name", "QT_QPA_PLATFORM", "xcb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = Program::environment(false);
        if (c.name != nullptr)
            environment.insert(QString::fromLatin1(c.name), QString::fromLatin1(c.value));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(pathOf(QString()));
        process.start(kProgram, {});
        ASSERT_TRUE(process.waitForFinished(30000));
        const std::string err = process.readAllStandardError().toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << err;
        EXPECT_EQ(process.exitCode(), 2) << err;
        const std::string line =
            "tessel: no display found; the commands work without one (tessel --help lists "
            "them)\n";
        ASSERT_GE(err.size(), line.size()) << err;
        EXPECT_EQ(err.substr(err.size() - line.size()), line) << err;
        EXPECT_EQ(err.find("Reinstalling"), std::string::npos) << err;
    }
}

TEST_F(Program, APlatformThatIsNotInstalledKeepsQtsOwnMessage) {
    // A display is there; the platform asked for is not, which the line about the display would
    // misname.
    QProcessEnvironment environment = Program::environment(false);
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9999"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(pathOf(QString()));
    process.start(kProgram, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_NE(err.find("no-such-platform"), std::string::npos) << err;
    EXPECT_EQ(err.find("no display found"), std::string::npos) << err;
    EXPECT_FALSE(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) << err;
}

}  // namespace
}  // namespace tessel::cli::testing
