// Several files given to render, bin and txt: each converted as if given alone, beside its source
// or into the -o folder; a refused file named on standard error while the others are written; the
// same files and text whatever the number of threads; the progress line only on a terminal.
#include "cli/batch.h"

#include <QDir>
#include <algorithm>
#include <sstream>

#include "cli_fixtures.h"

namespace tessel::cli::testing {
namespace {

using namespace std::chrono_literals;

// Each text ends in a newline, the last one too, and no texts give an empty string, just as the
// command prints them.
std::string lines(const QStringList& texts) {
    std::string joined;
    for (const QString& text : texts) joined += text.toStdString() + '\n';
    return joined;
}

struct CommandCase {
    const char* command;
    const char* suffix;  // of the output's name after the source's
    bool upperCased;     // bin upper-cases the name
    const char* option = nullptr;
};
// The three txt rows differ in suffix, so command and suffix together identify a row; the tests
// build traces and folder names from the pair.
const CommandCase kCommands[] = {
    {"render", ".bmp", false},
    {"bin", ".BIN", true},
    {"txt", ".txt", false},
    {"txt", ".asm", false, "--format=db"},
    {"txt", ".c", false, "--format=c"},
};

// Each source gets its own random seed, so output written under the wrong name would show up as a
// difference in content.
class Batch : public CliTest {
protected:
    void SetUp() override {
        SnapshotSpec spec;
        spec.screen = randomScreen(5);
        writeFile(QStringLiteral("game.sna"), snapshotBytes(spec));
        writeFile(QStringLiteral("one.scr"), amsdosScreenBytes(randomScreen(6)));
        writeFile(QStringLiteral("two.scr"), amsdosScreenBytes(randomScreen(7)));
    }

    QString path(const char* name) const { return pathOf(QString::fromUtf8(name)); }
    QString makeFolder(const QString& name) const {
        EXPECT_TRUE(QDir(pathOf(QString())).mkpath(name));
        return pathOf(name);
    }

    // Every file of a folder with its content.
    static std::map<QString, QByteArray> filesIn(const QString& folder) {
        // Keyed by name, so comparing two maps compares names and contents whatever order the
        // folder was listed in. A file that cannot be opened still appears, with empty content.
        std::map<QString, QByteArray> files;
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
        return files;
    }
};

// The suffix is added after upper-casing and keeps its own case: for bin, "one.scr" gives
// "ONE.SCR.BIN"; for render, "one.scr.bmp".
QString outputName(const CommandCase& c, const QString& source) {
    return (c.upperCased ? source.toUpper() : source) + QString::fromLatin1(c.suffix);
}

// Each command runs once over all sources without -o, once with a folder, and once per source
// alone. The single runs supply the expected bytes for both batch runs.
TEST_F(Batch, EachFileIsWrittenAsIfGivenAloneBesideItOrIntoTheFolder) {
    const QStringList sources{QStringLiteral("game.sna"), QStringLiteral("one.scr"),
                              QStringLiteral("two.scr")};
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(std::string(c.command) + c.suffix);
        const QString command = QString::fromLatin1(c.command);
        // The suffix is part of the folder name because txt comes up three times; with a shared
        // folder, files of an earlier format would be counted again.
        const QString into =
            makeFolder(command + QLatin1String(c.suffix) + QStringLiteral("-into"));
        const QString alone =
            makeFolder(command + QLatin1String(c.suffix) + QStringLiteral("-alone"));
        QStringList paths;
        // The batch runs get the option before the files, while the single runs below get it after
        // them, so both positions are used.
        if (c.option) paths << QString::fromLatin1(c.option);
        for (const QString& source : sources) paths << pathOf(source);

        const CommandRun besideRun = runTessel(QStringList{command} + paths);
        const CommandRun intoRun =
            runTessel(QStringList{command} + paths + QStringList{QStringLiteral("-o"), into});

        ASSERT_EQ(besideRun.status, 0) << besideRun.err;
        ASSERT_EQ(intoRun.status, 0) << intoRun.err;
        EXPECT_EQ(besideRun.err + intoRun.err, "");
        QStringList besideNames, intoNames;
        for (const QString& source : sources) {
            const QString name = outputName(c, source);
            besideNames << pathOf(name);
            intoNames << into + u'/' + name;
            QStringList arguments{command, pathOf(source), QStringLiteral("-o"),
                                  alone + u'/' + name};
            if (c.option) arguments << QString::fromLatin1(c.option);
            const CommandRun single = runTessel(arguments);
            ASSERT_EQ(single.status, 0) << single.err;
        }
        // The written paths must be printed in the order the sources were given, whichever
        // conversion finishes first.
        EXPECT_EQ(besideRun.out, lines(besideNames));
        EXPECT_EQ(intoRun.out, lines(intoNames));
        const auto expected = filesIn(alone);
        // Without this count, two folders that both stayed empty would pass as equal.
        EXPECT_EQ(expected.size(), 3u);
        EXPECT_EQ(filesIn(into), expected);
        // The outputs beside the sources share their folder with the sources and with earlier
        // outputs, so they are read by name instead of comparing the whole folder.
        for (const auto& [name, bytes] : expected)
            EXPECT_EQ(readFile(name), bytes) << name.toStdString();
    }
}

// The refused files stand between the two good ones, so the test also shows that a refusal stops
// neither the files before it nor those after it.
TEST_F(Batch, ARefusedFileIsNamedWhileTheOthersAreWritten) {
    writeFile(QStringLiteral("short.scr"), QByteArray(100, '\x11'));
    // The lowest two bits of &8E are binary 10, which selects mode 2.
    SnapshotSpec mode2;
    mode2.multiConfig = 0x8E;
    writeFile(QStringLiteral("mode2.sna"), snapshotBytes(mode2));
    const QString out = makeFolder(QStringLiteral("out"));

    const CommandRun run =
        runTessel({QStringLiteral("bin"), path("one.scr"), path("short.scr"), path("missing.scr"),
                   path("mode2.sna"), path("two.scr"), QStringLiteral("-o"), out,
                   QStringLiteral("-j"), QStringLiteral("3")});

    // One refusal is enough for status 1, even though two files were written.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              lines({out + QStringLiteral("/ONE.SCR.BIN"), out + QStringLiteral("/TWO.SCR.BIN")}));
    // The messages follow the order of the arguments despite the three threads. The short and the
    // missing file each bring the general line before their own, while the mode-2 snapshot has
    // just its own, which makes five lines for three refusals.
    EXPECT_EQ(
        run.err,
        lines({QStringLiteral("Not a legal CPC picture !"),
               QStringLiteral("tessel: %1: file shorter than the position").arg(path("short.scr")),
               QStringLiteral("Not a legal CPC picture !"),
               QStringLiteral("tessel: %1: cannot be opened").arg(path("missing.scr")),
               QStringLiteral("tessel: %1: the snapshot is in mode 2; \"SNA to "
                              "BIN\" takes mode-1 snapshots only")
                   .arg(path("mode2.sna"))}));
    const auto written = filesIn(out);
    // Stops the test when the count is wrong, since begin() and rbegin() of an empty map must not
    // be dereferenced.
    ASSERT_EQ(written.size(), 2u);
    // The map is sorted by name, so its first and last entries are the two files.
    EXPECT_EQ(written.begin()->first, QStringLiteral("ONE.SCR.BIN"));
    EXPECT_EQ(written.rbegin()->first, QStringLiteral("TWO.SCR.BIN"));
}

// Forty small files give four threads the chance to finish out of order, and the run with one
// thread sets what files and text to expect.
TEST_F(Batch, OneAndFourThreadsGiveTheSameFilesAndText) {
    QStringList paths;
    for (int i = 0; i < 40; ++i) {
        // The number is padded to two digits, s00.scr to s39.scr. The remainder test below picks
        // 3, 10, 17, 24, 31 and 38, so refusals are spread among the successes.
        const QString name = QStringLiteral("s%1.scr").arg(i, 2, 10, QLatin1Char('0'));
        // Six of the files are too short and refused.
        writeFile(name, i % 7 == 3 ? QByteArray(64, '\0') : amsdosScreenBytes(randomScreen(i)));
        paths << pathOf(name);
    }
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(std::string(c.command) + c.suffix);
        QStringList command{QString::fromLatin1(c.command)};
        if (c.option) command << QString::fromLatin1(c.option);
        const QString folder = command.first() + QLatin1String(c.suffix);
        const QString oneFolder = makeFolder(folder + QStringLiteral("-1"));
        const QString fourFolder = makeFolder(folder + QStringLiteral("-4"));
        // The thread count is attached to the option here and given as a separate argument in the
        // next run, so both spellings are exercised.
        const CommandRun one = runTessel(
            command + paths + QStringList{QStringLiteral("-o"), oneFolder, QStringLiteral("-j1")});
        const CommandRun four = runTessel(command + paths +
                                          QStringList{QStringLiteral("-o"), fourFolder,
                                                      QStringLiteral("-j"), QStringLiteral("4")});

        EXPECT_EQ(one.status, 1);
        EXPECT_EQ(four.status, 1);
        const auto oneFiles = filesIn(oneFolder);
        // Forty sources less the six refused.
        EXPECT_EQ(oneFiles.size(), 34u);
        EXPECT_EQ(filesIn(fourFolder), oneFiles);
        // The printed paths contain the output folder, the one thing allowed to differ, so it is
        // replaced before the texts are compared.
        EXPECT_EQ(QString::fromStdString(one.out).replace(oneFolder, fourFolder).toStdString(),
                  four.out);
        EXPECT_EQ(one.err, four.err);
        // Each short file gives two lines, the general one and its own: 6 times 2 is 12.
        EXPECT_EQ(std::count(one.err.begin(), one.err.end(), '\n'), 12) << "six refusals";
    }
}

// Both sources are called one.scr, so inside one output folder they would share the name
// one.scr.bmp. The file given first gets it, and the second is refused with both paths named.
TEST_F(Batch, TwoFilesWithOneOutputWriteOnlyTheFirst) {
    makeFolder(QStringLiteral("other"));
    // Its content differs from the first file's, so the final comparison would notice if the
    // second had overwritten the output.
    writeFile(QStringLiteral("other/one.scr"), amsdosScreenBytes(randomScreen(8)));
    const QString out = makeFolder(QStringLiteral("out"));
    const QString alone = makeFolder(QStringLiteral("alone"));

    const CommandRun run = runTessel({QStringLiteral("render"), path("one.scr"),
                                      path("other/one.scr"), QStringLiteral("-o"), out});
    runTessel({QStringLiteral("render"), path("one.scr"), QStringLiteral("-o"),
               alone + QStringLiteral("/one.scr.bmp")});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, lines({out + QStringLiteral("/one.scr.bmp")}));
    EXPECT_EQ(run.err, lines({QStringLiteral("tessel: %1: its output %2 is also that of %3")
                                  .arg(path("other/one.scr"), out + QStringLiteral("/one.scr.bmp"),
                                       path("one.scr"))}));
    EXPECT_EQ(filesIn(out), filesIn(alone));
}

// Which of the two would come first depends on the threads: the output is refused instead.
TEST_F(Batch, AnOutputThatIsAnotherFileOfTheBatchIsRefused) {
    // This picture is a source of the batch and also has the very name that render gives the
    // output of one.scr.
    savePicture(QStringLiteral("one.scr.bmp"), QImage(8, 8, QImage::Format_RGB32));
    const QByteArray picture = readFile(QStringLiteral("one.scr.bmp"));

    const CommandRun run =
        runTessel({QStringLiteral("render"), path("one.scr.bmp"), path("one.scr")});

    EXPECT_EQ(run.status, 1);
    // The picture itself is still converted, to a name with a second .bmp; just the source whose
    // output would replace it is refused.
    EXPECT_EQ(run.out, lines({path("one.scr.bmp.bmp")}));
    EXPECT_EQ(run.err, lines({QStringLiteral("tessel: %1: its output %2 is another file of the "
                                             "batch")
                                  .arg(path("one.scr"), path("one.scr.bmp"))}));
    // The bytes read before the run show that the source picture was left as it was.
    EXPECT_EQ(readFile(QStringLiteral("one.scr.bmp")), picture);
}

// What a terminal keeps of a text: a carriage return goes back to the line's start, ESC [ K
// erases from there to its end.
std::string shownOnATerminal(const std::string& text) {
    // There is at least one row from the start, so back() is valid even for the first character.
    std::vector<std::string> rows{std::string()};
    std::size_t column = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string& row = rows.back();
        if (text[i] == '\n') {
            rows.emplace_back();
            column = 0;
        } else if (text[i] == '\r') {
            // Going back erases nothing: "abc\rx" shows as "xbc".
            column = 0;
        } else if (text.compare(i, 3, "\033[K") == 0) {
            // The column is never past the row's end, so this can only shorten the row. Adding 2
            // to i, with the loop's own step, passes the three characters of the sequence.
            row.resize(column);
            i += 2;
        } else {
            if (column < row.size())
                row[column] = text[i];
            else
                row += text[i];
            ++column;
        }
    }
    std::string shown;
    // Newlines go between rows. Text that ends in one has left an empty last row, so its final
    // newline is kept.
    for (std::size_t r = 0; r < rows.size(); ++r)
        shown += rows[r] + (r + 1 < rows.size() ? "\n" : "");
    return shown;
}

// Calls runBatch directly with a converter that touches no file and refuses the middle one of
// three conversions. Both rounds must give the same status, the same standard output and the same
// visible error text.
TEST(BatchProgress, OnlyATerminalGetsTheLineAndItLeavesNothingBehind) {
    std::vector<Conversion> conversions;
    for (int i = 0; i < 3; ++i)
        conversions.push_back({QString::number(i), QStringLiteral("t%1").arg(i), std::nullopt});
    const ConvertFile convert = [](const Conversion& c) -> Outcome<QString> {
        if (c.source == QStringLiteral("1")) return refusal(c.source, QStringLiteral("no"));
        return c.target;
    };
    for (const bool terminal : {false, true}) {
        SCOPED_TRACE(terminal);
        std::ostringstream out, err;
        Console console{out, err, terminal, terminal};
        const int status =
            runBatch(conversions, convert, {QStringLiteral("tessel bin"), 2, 0ms}, console);

        EXPECT_EQ(status, 1);
        EXPECT_EQ(out.str(), "t0\nt2\n");
        // On a terminal the raw text also holds progress lines; once carriage returns and erasures
        // are applied, the refusal is all that may remain.
        EXPECT_EQ(shownOnATerminal(err.str()), "tessel: 1: no\n");
        if (terminal) {
            // Proves that progress was really drawn, which the check of the visible text cannot
            // tell. Refused files count as done, hence 3/3 with 1 refused.
            EXPECT_NE(err.str().find("\r\033[Ktessel bin: 1/3 files"), std::string::npos);
            EXPECT_NE(err.str().find("\r\033[Ktessel bin: 3/3 files, 1 refused"),
                      std::string::npos);
        } else {
            // Without a terminal the raw text itself must match, so not even an erase sequence may
            // reach a redirected file.
            EXPECT_EQ(err.str(), "tessel: 1: no\n");
        }
    }
}

}  // namespace
}  // namespace tessel::cli::testing
