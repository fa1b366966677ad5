// Exit statuses and messages of the whole command line, and the promise that a refused command
// writes nothing; then the command line run as a process with no display at all.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "cli/command_line.h"
#include "cli_fixtures.h"

namespace tessel::cli::testing {
namespace {

struct Case {
    QStringList arguments;
    int status;
    const char* stream;  // "out" or "err": where `text` must appear
    const char* text;
};

const QString kPens = QStringLiteral("000000,FFFFFF,FF0000,00FF00");

const Case kCases[] = {
    {{QStringLiteral("--help")}, 0, "out", "Usage: tessel [FOLDER]"},
    {{QStringLiteral("-h")}, 0, "out", "tessel COMMAND [options]"},
    {{QStringLiteral("--version")}, 0, "out", "tessel 1.1.0\n"},
    {{QStringLiteral("render"), QStringLiteral("--help")},
     0,
     "out",
     "Usage: tessel render [options] FILE"},
    {{QStringLiteral("info"), QStringLiteral("-h")}, 0, "out", "--json"},
    {{QStringLiteral("bin"), QStringLiteral("--help")},
     0,
     "out",
     "--pens <RRGGBB,RRGGBB,RRGGBB,RRGGBB>"},
    {{QStringLiteral("txt"), QStringLiteral("--help")},
     0,
     "out",
     "Usage: tessel txt [options] FILE"},
    {{QStringLiteral("patch"), QStringLiteral("--help")},
     0,
     "out",
     "Usage: tessel patch [options] SNAPSHOT SOURCE"},

    {{}, 2, "err", "no command given"},
    {{QStringLiteral("frobnicate")}, 2, "err", "'frobnicate' is neither a command nor a folder"},
    {{QStringLiteral("--bogus")}, 2, "err", "Unknown option 'bogus'"},
    {{QStringLiteral("render")}, 2, "err", "tessel render: missing arguments"},
    {{QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("more")},
     2,
     "err",
     "unexpected argument 'more'"},
    {{QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("--frob")},
     2,
     "err",
     "Usage: tessel render"},
    {{QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("-o")},
     2,
     "err",
     "Missing value after '-o'"},
    {{QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("--mode"),
      QStringLiteral("3")},
     2,
     "err",
     "--mode takes 0, 1 or 2"},
    {{QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("--mode"),
      QStringLiteral("one")},
     2,
     "err",
     "--mode takes 0, 1 or 2"},
    {{QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("--at"),
      QStringLiteral("1.5")},
     2,
     "err",
     "--at takes a whole number"},
    {{QStringLiteral("patch"), QStringLiteral("mode1.sna")}, 2, "err", "missing arguments"},
    {{QStringLiteral("bin"), QStringLiteral("screen.scr"), QStringLiteral("--pens"), kPens},
     2,
     "err",
     "--pens applies to a picture"},
    {{QStringLiteral("bin"), QStringLiteral("photo.bmp"), QStringLiteral("--pens"),
      QStringLiteral("000000,FFFFFF,FF0000")},
     2,
     "err",
     "--pens takes four hex RGB colours"},
    {{QStringLiteral("bin"), QStringLiteral("photo.bmp"), QStringLiteral("--pens"),
      QStringLiteral("000000,FFFFFF,FF0000,GG0000")},
     2,
     "err",
     "--pens takes four"},
    {{QStringLiteral("bin"), QStringLiteral("photo.bmp"), QStringLiteral("--pens"),
      QStringLiteral("000000,FFFFFF,FF0000,0000001")},
     2,
     "err",
     "--pens takes four"},
    {{QStringLiteral("patch"), QStringLiteral("mode1.sna"), QStringLiteral("screen.scr"),
      QStringLiteral("--pens"), kPens},
     2,
     "err",
     "--pens applies to a picture source"},

    // The decoders' refusals.
    {{QStringLiteral("render"), QStringLiteral("missing.scr")},
     1,
     "err",
     "Not a legal CPC picture !\ntessel: missing.scr: cannot be opened"},
    {{QStringLiteral("render"), QStringLiteral("short.scr")},
     1,
     "err",
     "Not a legal CPC picture !\ntessel: short.scr: file shorter than the position"},
    {{QStringLiteral("render"), QStringLiteral("empty.bin")},
     1,
     "err",
     "Not a legal CPC picture !"},
    {{QStringLiteral("render"), QStringLiteral("sub")},
     1,
     "err",
     "Not a legal CPC picture !\ntessel: sub: not a regular file"},
    {{QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("--at"),
      QStringLiteral("0")},
     1,
     "err",
     "Not a legal CPC picture !\ntessel: screen.scr: position below 1"},
    {{QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("--at"),
      QStringLiteral("-80")},
     1,
     "err",
     "Not a legal CPC picture !"},
    {{QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("--at"),
      QStringLiteral("16512")},
     1,
     "err",
     "Not a legal CPC picture !"},
    {{QStringLiteral("render"), QStringLiteral("short.sna")},
     1,
     "err",
     "Not a legal CPC picture !"},
    {{QStringLiteral("bin"), QStringLiteral("short.scr")}, 1, "err", "Not a legal CPC picture !"},
    {{QStringLiteral("txt"), QStringLiteral("empty.bin")}, 1, "err", "Not a legal CPC picture !"},
    {{QStringLiteral("patch"), QStringLiteral("mode1.sna"), QStringLiteral("short.scr")},
     1,
     "err",
     "Not a legal CPC picture !\ntessel: short.scr:"},
    {{QStringLiteral("patch"), QStringLiteral("mode1.sna"), QStringLiteral("short.sna")},
     1,
     "err",
     "Not a legal CPC picture !\ntessel: short.sna:"},
    // A write that fails takes the exports' failure path; an unwritable picture says so.
    {{QStringLiteral("bin"), QStringLiteral("screen.scr"), QStringLiteral("-o"),
      QStringLiteral("nowhere/X.BIN")},
     1,
     "err",
     "Not a legal CPC picture !\ntessel: nowhere/X.BIN: cannot be opened"},
    {{QStringLiteral("txt"), QStringLiteral("screen.scr"), QStringLiteral("-o"),
      QStringLiteral("sub")},
     1,
     "err",
     "Not a legal CPC picture !\ntessel: sub:"},
    {{QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("-o"),
      QStringLiteral("nowhere/x.png")},
     1,
     "err",
     "tessel: nowhere/x.png: cannot be written"},

    // Refusals the window reports in its own way, or avoids by disabling a button.
    {{QStringLiteral("render"), QStringLiteral("missing.sna")},
     1,
     "err",
     "tessel: missing.sna: the snapshot cannot be read: cannot be opened"},
    {{QStringLiteral("render"), QStringLiteral("broken.bmp")},
     1,
     "err",
     "tessel: broken.bmp: cannot be loaded as a picture"},
    {{QStringLiteral("info"), QStringLiteral("missing.scr")},
     1,
     "err",
     "tessel: missing.scr: cannot be opened"},
    {{QStringLiteral("info"), QStringLiteral("broken.bmp")},
     1,
     "err",
     "cannot be loaded as a picture"},
    {{QStringLiteral("bin"), QStringLiteral("mode0.sna")},
     1,
     "err",
     "tessel: mode0.sna: the snapshot is in mode 0; \"SNA to BIN\" takes mode-1 snapshots only"},
    {{QStringLiteral("bin"), QStringLiteral("mode2.sna")}, 1, "err", "the snapshot is in mode 2"},
    {{QStringLiteral("bin"), QStringLiteral("broken.bmp")},
     1,
     "err",
     "cannot be loaded as a picture"},
    {{QStringLiteral("txt"), QStringLiteral("mode2.sna")},
     1,
     "err",
     "the snapshot is in mode 2; \"BIN/SNA to TXT\" takes mode-1 snapshots only"},
    {{QStringLiteral("txt"), QStringLiteral("photo.bmp")},
     1,
     "err",
     "tessel: photo.bmp: a picture has no screen to list"},
    {{QStringLiteral("patch"), QStringLiteral("mode1.sna"), QStringLiteral("notes.txt")},
     1,
     "err",
     "tessel: notes.txt: not a source for a snapshot's screen"},
    {{QStringLiteral("patch"), QStringLiteral("mode1.sna"), QStringLiteral("photo.jpeg")},
     1,
     "err",
     "not a source"},
    {{QStringLiteral("patch"), QStringLiteral("mode1.sna"), QStringLiteral("broken.bmp")},
     1,
     "err",
     "tessel: broken.bmp: cannot be loaded as a picture"},
    {{QStringLiteral("patch"), QStringLiteral("mode1.sna"), QStringLiteral("missing.bmp")},
     1,
     "err",
     "cannot be loaded as a picture: The file does not exist."},
    {{QStringLiteral("patch"), QStringLiteral("short.sna"), QStringLiteral("screen.scr")},
     1,
     "err",
     "tessel: short.sna: the snapshot's own screen cannot be read: file shorter than the position"},
    {{QStringLiteral("patch"), QStringLiteral("missing.sna"), QStringLiteral("screen.scr")},
     1,
     "err",
     "tessel: missing.sna: the snapshot cannot be read"},
    {{QStringLiteral("patch"), QStringLiteral("mode0.sna"), QStringLiteral("screen.scr")},
     1,
     "err",
     "the snapshot is in mode 0; \"Change Memory screen.\" takes mode-1 snapshots only"},
    {{QStringLiteral("patch"), QStringLiteral("screen.scr"), QStringLiteral("screen.scr")},
     1,
     "err",
     "tessel: screen.scr: not a snapshot"},
};

class CommandLineStatus : public CliTest {
protected:
    void SetUp() override {
        SnapshotSpec spec;
        spec.screen = randomScreen(1);
        writeFile(QStringLiteral("mode1.sna"), snapshotBytes(spec));
        spec.multiConfig = 0x8C;
        writeFile(QStringLiteral("mode0.sna"), snapshotBytes(spec));
        spec.multiConfig = 0x8E;
        writeFile(QStringLiteral("mode2.sna"), snapshotBytes(spec));
        spec.multiConfig = 0x8D;
        spec.size = codec::kSnapshotScreenPosition - 1;
        writeFile(QStringLiteral("short.sna"), snapshotBytes(spec));
        writeFile(QStringLiteral("screen.scr"), amsdosScreenBytes(randomScreen(2)));
        writeFile(QStringLiteral("short.scr"), QByteArray(128, '\x11'));
        writeFile(QStringLiteral("empty.bin"), QByteArray());
        writeFile(QStringLiteral("broken.bmp"), QByteArray("BM not really a picture"));
        writeFile(QStringLiteral("photo.jpeg"), QByteArray("any"));
        writeFile(QStringLiteral("notes.txt"), QByteArray("notes"));
        savePicture(QStringLiteral("photo.bmp"), QImage(32, 20, QImage::Format_RGB32));
        ASSERT_TRUE(QDir(pathOf(QString())).mkdir(QStringLiteral("sub")));
        previous_ = QDir::currentPath();
        QDir::setCurrent(pathOf(QString()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

TEST_F(CommandLineStatus, EachCaseEndsWithItsStatusAndMessageAndOnlyASuccessWrites) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const auto before = contents();
        const CommandRun run = runTessel(c.arguments);
        EXPECT_EQ(run.status, c.status);
        const std::string& stream = std::string(c.stream) == "out" ? run.out : run.err;
        EXPECT_NE(stream.find(c.text), std::string::npos) << stream;
        if (c.status == 2) {
            EXPECT_NE(run.err.find("Usage: tessel"), std::string::npos);
        }
        if (c.status != 0) {
            EXPECT_TRUE(run.out.empty()) << run.out;
        }
        EXPECT_EQ(contents(), before) << "a refused command or a help text changed the folder";
    }
}

TEST_F(CommandLineStatus, RefusedWritesToAFullDiscLeaveNoFile) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), pathOf(QStringLiteral("full.bin"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), pathOf(QStringLiteral("full.png"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), pathOf(QStringLiteral("full.txt"))));
    const Case cases[] = {
        {{QStringLiteral("bin"), QStringLiteral("screen.scr"), QStringLiteral("-o"),
          QStringLiteral("full.bin")},
         1,
         "err",
         "Not a legal CPC picture !\ntessel: full.bin: write failed"},
        {{QStringLiteral("txt"), QStringLiteral("screen.scr"), QStringLiteral("-o"),
          QStringLiteral("full.txt")},
         1,
         "err",
         "Not a legal CPC picture !\ntessel: full.txt: write failed"},
        {{QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("-o"),
          QStringLiteral("full.png")},
         1,
         "err",
         "tessel: full.png: cannot be written: write failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const auto before = contents();
        const CommandRun run = runTessel(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.text), std::string::npos) << run.err;
        EXPECT_EQ(contents(), before);
        EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile()) << "the device was replaced";
    }
}

TEST(CommandLineWindow, NoArgumentsOrOneFolderAskForTheWindow) {
    char program[] = "tessel";
    char folder[] = "/";
    char* none[] = {program, nullptr};
    char* withFolder[] = {program, folder, nullptr};
    EXPECT_FALSE(runCommandLine(1, none).has_value());
    EXPECT_FALSE(runCommandLine(2, withFolder).has_value());
}

// The command line started as the program starts it, with no display and no platform plugin
// named: it must not need either.
class CommandLineProcess : public CliTest {
protected:
    CommandRun start(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(pathOf(QString()));
        process.start(QStringLiteral(TESSEL_CLI_DRIVER), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }
};

TEST_F(CommandLineProcess, RunsWithoutADisplay) {
    writeFile(QStringLiteral("screen.scr"), amsdosScreenBytes(randomScreen(3)));
    const CommandRun version = start({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tessel 1.1.0\n");

    const CommandRun render = start({QStringLiteral("render"), QStringLiteral("screen.scr"),
                                     QStringLiteral("-o"), QStringLiteral("screen.png")});
    EXPECT_EQ(render.status, 0) << render.err;
    EXPECT_EQ(render.out, "screen.png\n");
    EXPECT_EQ(QImage(pathOf(QStringLiteral("screen.png"))).size(), QSize(320, 200));

    const CommandRun refused = start({QStringLiteral("render"), QStringLiteral("missing.scr")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("Not a legal CPC picture !\n", 0), 0u) << refused.err;

    EXPECT_EQ(start({QStringLiteral("frobnicate")}).status, 2);
    EXPECT_EQ(start({}).out, "window\n");
    EXPECT_EQ(start({pathOf(QString())}).out, "window\n");
}

}  // namespace
}  // namespace tessel::cli::testing
