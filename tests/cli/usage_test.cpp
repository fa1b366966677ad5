// Exit statuses and messages of the whole command line, and the promise that a refused command
// writes nothing; then the command line run as a process with no display at all.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "cli/command_line.h"
#include "cli_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::cli::testing {
namespace {

// Names the stream that has to carry a row's text. The table test picks run.out or run.err by it;
// the full-disc test has Err in each of its rows and reads run.err directly.
enum Stream { Out, Err };

// One command line and what must come of it. The table leans on files that SetUp makes and on some
// left missing on purpose: games.dsk does not exist, so "dsk get games.dsk" ending in 2 shows that
// a wrong command line is reported ahead of a missing file.
struct Case {
    // There is no quoting, so an argument with a space in it cannot be written here; a test that
    // needs one has to build its own QStringList.
    const char* arguments;  // split at spaces
    // 0 for help and version texts, 1 when a well-formed command is refused because of a file or a
    // name, 2 when the command line itself is wrong.
    int status;
    Stream stream;  // where `text` must appear
    // A fragment, not the whole output. Where it holds a "\n", the two lines must follow each
    // other directly, as in "Not a legal CPC picture !\ntessel: missing.scr: cannot be opened".
    const char* text;
};

// Skipping empty parts turns "" into an empty list instead of a list with one empty argument, and
// the "no command given" row depends on that. "dsk list --help" becomes three arguments.
QStringList argumentsOf(const char* line) {
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// clang-format off
const Case kCases[] = {
    {"--help", 0, Out, "Usage: tessel [FOLDER | FILE | DISK.dsk:NAME]"},
    {"-h", 0, Out, "tessel COMMAND [options]"},
    {"--version", 0, Out, "tessel 1.1.0\n"},
    {"render --help", 0, Out, "Usage: tessel render [options] FILE"},
    {"info -h", 0, Out, "--json"},
    {"bin --help", 0, Out, "--pens <RRGGBB,RRGGBB,RRGGBB,RRGGBB>"},
    {"txt --help", 0, Out, "Usage: tessel txt [options] FILE"},
    {"txt --help", 0, Out, "--format <F>"},
    {"patch -h", 0, Out, "\nExit status: 0 done, 1 refused"},
    {"patch --help", 0, Out, "Usage: tessel patch [options] SNAPSHOT SOURCE"},
    {"", 2, Err, "no command given"},
    {"frobnicate", 2, Err, "'frobnicate' is neither a command nor a folder"},
    {"--bogus", 2, Err, "Unknown option 'bogus'"},
    {"render", 2, Err, "tessel render: missing arguments"},
    {"info screen.scr more", 2, Err, "unexpected argument 'more'"},
    {"render screen.scr -j 0", 2, Err, "-j takes a whole number from 1"},
    {"txt screen.scr mode1.sna -j four", 2, Err, "-j takes a whole number from 1"},
    {"txt screen.scr --format asm", 2, Err, "--format takes hex, db or c"},
    {"txt screen.scr --format DB", 2, Err, "--format takes hex, db or c"},
    {"txt screen.scr --format", 2, Err, "Missing value after '--format'"},
    {"bin photo.bmp screen.scr --pens 000000,FFFFFF,FF0000,00FF00", 2, Err, "--pens applies to a picture"},
    {"render screen.scr --frob", 2, Err, "Usage: tessel render"},
    {"render screen.scr -o", 2, Err, "Missing value after '-o'"},
    {"render screen.scr --mode 3", 2, Err, "--mode takes 0, 1 or 2"},
    {"render screen.scr --mode one", 2, Err, "--mode takes 0, 1 or 2"},
    {"render screen.scr --at 1.5", 2, Err, "--at takes a whole number"},
    {"patch mode1.sna", 2, Err, "missing arguments"},
    {"bin screen.scr --pens 000000,FFFFFF,FF0000,00FF00", 2, Err, "--pens applies to a picture"},
    {"bin photo.bmp --pens 000000,FFFFFF,FF0000", 2, Err, "--pens takes four hex RGB colours"},
    {"bin photo.bmp --pens 000000,FFFFFF,FF0000,GG0000", 2, Err, "--pens takes four"},
    {"bin photo.bmp --pens 000000,FFFFFF,FF0000,0000001", 2, Err, "--pens takes four"},
    {"patch mode1.sna screen.scr --pens 000000,FFFFFF,FF0000,00FF00", 2, Err, "--pens applies to a picture source"},
    // The options of --fit.
    {"bin photo.png --dither fs", 2, Err, "--dither goes with --fit"},
    {"bin photo.png --scale crop", 2, Err, "--scale goes with --fit"},
    {"bin photo.png --inks 0,1,2,3", 2, Err, "--inks goes with --fit"},
    {"bin photo.png --palette-out inks.txt", 2, Err, "--palette-out goes with --fit"},
    {"bin photo.png --fit --dither floyd", 2, Err, "--dither takes none, bayer4, bayer8 or fs"},
    {"bin photo.png --fit --dither", 2, Err, "Missing value after '--dither'"},
    {"bin photo.png --fit --scale stretch", 2, Err, "--scale takes fit or crop"},
    {"bin photo.png --fit --inks 0,1,2", 2, Err, "--inks takes four firmware ink numbers from 0 to 26"},
    {"bin photo.png --fit --inks 0,1,2,27", 2, Err, "--inks takes four firmware ink numbers"},
    {"bin photo.png --fit --inks 0,1,2,-3", 2, Err, "--inks takes four firmware ink numbers"},
    {"bin photo.png --fit --inks 0,1,2,x", 2, Err, "--inks takes four firmware ink numbers"},
    {"bin photo.png --fit --palette-out=", 2, Err, "--palette-out takes a file name"},
    {"bin photo.png --fit --inks 0,?,2", 2, Err, "--inks takes four firmware ink numbers"},
    {"bin photo.png --fit --inks 0,?,2,??", 2, Err, "--inks takes four firmware ink numbers"},
    {"bin photo.png --mode 3", 2, Err, "--mode takes 0, 1 or 2"},
    {"bin photo.png --mode one", 2, Err, "--mode takes 0, 1 or 2"},
    {"bin screen.scr --mode 0", 2, Err, "--mode applies to a picture"},
    {"bin mode1.sna --mode 1", 2, Err, "--mode applies to a picture"},
    {"bin photo.png --mode 0 --pens 000000,FFFFFF,FF0000,00FF00", 2, Err, "--pens takes sixteen hex RGB colours in mode 0"},
    {"bin photo.png --mode 2 --pens 000000,FFFFFF,FF0000,00FF00", 2, Err, "--pens takes two hex RGB colours in mode 2"},
    {"bin photo.png --mode 2 --pens 000000", 2, Err, "--pens takes two hex RGB colours in mode 2"},
    {"bin photo.png --mode 1 --pens 000000,FFFFFF", 2, Err, "--pens takes four hex RGB colours"},
    {"bin photo.png --mode 2 --fit --pens 000000,FFFFFF", 2, Err, "--pens does not go with it"},
    {"bin photo.png --mode 2 --fit --inks 0,1,2,3", 2, Err, "--inks takes two entries in mode 2"},
    {"bin photo.png --mode 0 --fit --inks 0,1,2,3", 2, Err, "--inks takes sixteen entries in mode 0"},
    {"bin photo.png --mode 0 --fit --inks 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,27", 2, Err, "--inks takes sixteen entries in mode 0"},
    {"bin photo.png --mode 2 --hardware --pens 000000,FFFFFF", 2, Err, "--hardware takes neither --pens nor --fit"},
    {"bin photo.png --fit --pens 000000,FFFFFF,FF0000,00FF00", 2, Err, "--pens does not go with it"},
    {"bin screen.scr --fit", 2, Err, "--fit applies to a picture"},
    {"bin mode1.sna --fit --dither fs", 2, Err, "--fit applies to a picture"},
    {"patch mode1.sna photo.png --fit --inks 0,1,2,3", 2, Err, "Unknown option 'inks'"},
    {"patch mode1.sna photo.png --scale fit", 2, Err, "--scale goes with --fit"},
    {"patch mode1.sna screen.scr --fit", 2, Err, "--fit applies to a picture"},
    {"patch mode1.sna photo.png --fit --dither bayer2", 2, Err, "--dither takes none"},
    // The decoders' refusals.
    {"render missing.scr", 1, Err, "Not a legal CPC picture !\ntessel: missing.scr: cannot be opened"},
    {"render short.scr", 1, Err, "Not a legal CPC picture !\ntessel: short.scr: file shorter than the position"},
    {"render empty.bin", 1, Err, "Not a legal CPC picture !"},
    {"render sub", 1, Err, "Not a legal CPC picture !\ntessel: sub: not a regular file"},
    {"render screen.scr --at 0", 1, Err, "Not a legal CPC picture !\ntessel: screen.scr: position below 1"},
    {"render screen.scr --at -80", 1, Err, "Not a legal CPC picture !"},
    {"render screen.scr --at 16512", 1, Err, "Not a legal CPC picture !"},
    {"render short.sna", 1, Err, "Not a legal CPC picture !"},
    {"bin short.scr", 1, Err, "Not a legal CPC picture !"},
    {"txt empty.bin", 1, Err, "Not a legal CPC picture !"},
    {"patch mode1.sna short.scr", 1, Err, "Not a legal CPC picture !\ntessel: short.scr:"},
    {"patch mode1.sna short.sna", 1, Err, "Not a legal CPC picture !\ntessel: short.sna:"},
    // A write that fails takes the exports' failure path; an unwritable picture says so.
    {"bin screen.scr -o nowhere/X.BIN", 1, Err, "Not a legal CPC picture !\ntessel: nowhere/X.BIN: cannot be opened"},
    {"txt screen.scr -o sub", 1, Err, "Not a legal CPC picture !\ntessel: sub:"},
    {"render screen.scr -o nowhere/x.png", 1, Err, "tessel: nowhere/x.png: cannot be written"},
    // With several files -o names an existing folder, checked before any file is read.
    {"render screen.scr mode1.sna -o nowhere", 1, Err, "tessel: nowhere: no such folder; with several files, -o names the folder"},
    {"bin screen.scr mode1.sna -o screen.scr", 1, Err, "tessel: screen.scr: not a folder"},
    // Refusals the window reports in its own way, or avoids by disabling a button.
    {"render missing.sna", 1, Err, "tessel: missing.sna: the snapshot cannot be read: cannot be opened"},
    {"render broken.bmp", 1, Err, "tessel: broken.bmp: cannot be loaded as a picture"},
    {"info missing.scr", 1, Err, "tessel: missing.scr: cannot be opened"},
    {"info broken.bmp", 1, Err, "cannot be loaded as a picture"},
    {"bin mode0.sna", 1, Err, "tessel: mode0.sna: the snapshot is in mode 0; \"SNA to BIN\" takes mode-1 snapshots only"},
    {"bin mode2.sna", 1, Err, "the snapshot is in mode 2"},
    {"bin broken.bmp", 1, Err, "cannot be loaded as a picture"},
    {"bin broken.png --fit", 1, Err, "tessel: broken.png: cannot be loaded as a picture"},
    {"bin photo.png --fit --palette-out nowhere/inks.txt", 1, Err, "tessel: nowhere/inks.txt: cannot be written"},
    {"patch mode1.sna photo.png --fit --palette-out sub", 1, Err, "tessel: sub: cannot be written"},
    {"patch mode0.sna photo.png", 1, Err, "the snapshot is in mode 0; \"Change Memory screen.\" takes mode-1 snapshots only"},
    {"txt mode2.sna", 1, Err, "the snapshot is in mode 2; \"BIN/SNA to TXT\" takes mode-1 snapshots only"},
    {"txt photo.bmp", 1, Err, "tessel: photo.bmp: a picture has no screen to list"},
    {"patch mode1.sna notes.txt", 1, Err, "tessel: notes.txt: not a source for a snapshot's screen"},
    {"patch mode1.sna photo.jpeg", 1, Err, "not a source"},
    {"patch mode1.sna broken.bmp", 1, Err, "tessel: broken.bmp: cannot be loaded as a picture"},
    {"patch mode1.sna missing.bmp", 1, Err, "cannot be loaded as a picture: The file does not exist."},
    {"patch short.sna screen.scr", 1, Err, "tessel: short.sna: the snapshot's own screen cannot be read: file shorter than the position"},
    {"patch missing.sna screen.scr", 1, Err, "tessel: missing.sna: the snapshot cannot be read"},
    {"patch mode0.sna screen.scr", 1, Err, "the snapshot is in mode 0; \"Change Memory screen.\" takes mode-1 snapshots only"},
    {"patch screen.scr screen.scr", 1, Err, "tessel: screen.scr: not a snapshot"},
    // Disk images.
    {"dsk --help", 0, Out, "Usage: tessel dsk list DISK [--json]"},
    {"dsk list --help", 0, Out, "Usage: tessel dsk list [options] DISK"},
    {"dsk get -h", 0, Out, "Usage: tessel dsk get [options] DISK NAME..."},
    {"dsk put --help", 0, Out, "--replace"},
    {"dsk", 2, Err, "tessel dsk: no action given"},
    {"dsk extract games.dsk", 2, Err, "tessel dsk: 'extract' is not an action: list, get or put"},
    {"dsk list", 2, Err, "tessel dsk list: missing arguments"},
    {"dsk get games.dsk", 2, Err, "tessel dsk get: missing arguments"},
    {"dsk put new.dsk notes.txt --user 16", 2, Err, "--user takes a number from 0 to 15"},
    {"dsk list missing.dsk", 1, Err, "tessel: missing.dsk: cannot be opened"},
    {"dsk list screen.scr", 1, Err, "tessel: screen.scr: "},
    {"dsk get sub A.BIN", 1, Err, "tessel: sub: not a regular file"},
    {"dsk put new.dsk missing.bin", 1, Err, "tessel: new.dsk: not made"},
    {"dsk put new.dsk bad?name.bin", 1, Err, "a CPC disc cannot hold this name"},
    {"render missing.dsk:TITLE.SCR", 1, Err, "tessel: missing.dsk:TITLE.SCR: cannot be opened"},
};
// clang-format on

class CommandLineStatus : public CliTest {
protected:
    // Fills the test's folder with one file per kind of input the rows name, then makes it the
    // current folder. A single spec is changed from one snapshot to the next, so a field set for
    // one file stays set for those after it: the order of the assignments matters.
    void SetUp() override {
        SnapshotSpec spec;
        spec.screen = randomScreen(1);
        writeFile(QStringLiteral("mode1.sna"), snapshotBytes(spec));
        // The low two bits of this byte are the screen mode: 0x8C gives 0, 0x8D gives 1 and 0x8E
        // gives 2. The other bits stay the same, so the three snapshots differ in mode alone.
        spec.multiConfig = 0x8C;
        writeFile(QStringLiteral("mode0.sna"), snapshotBytes(spec));
        spec.multiConfig = 0x8E;
        writeFile(QStringLiteral("mode2.sna"), snapshotBytes(spec));
        // Back to mode 1 before the file is cut, so that short.sna is refused for its length. Left
        // in mode 2, it could be turned away for its mode and the "file shorter than the position"
        // rows would test something else.
        spec.multiConfig = 0x8D;
        // The longest file that still falls short of the screen's position, so an off-by-one in
        // the length check shows up here.
        spec.size = codec::kSnapshotScreenPosition - 1;
        writeFile(QStringLiteral("short.sna"), snapshotBytes(spec));
        writeFile(QStringLiteral("screen.scr"), amsdosScreenBytes(randomScreen(2)));
        // Has content but too little of it, which sets it apart from empty.bin: the expected
        // message is "file shorter than the position", so the file must open and be measured.
        writeFile(QStringLiteral("short.scr"), QByteArray(128, '\x11'));
        writeFile(QStringLiteral("empty.bin"), QByteArray());
        // The "BM" signature and the suffix both promise a bitmap, but no valid header follows.
        // The refusal therefore has to come from loading the picture, not from the choice of file
        // kind.
        writeFile(QStringLiteral("broken.bmp"), QByteArray("BM not really a picture"));
        // The content does not matter: patch is expected to answer "not a source" for this name,
        // where broken.bmp gets as far as "cannot be loaded as a picture".
        writeFile(QStringLiteral("photo.jpeg"), QByteArray("any"));
        writeFile(QStringLiteral("notes.txt"), QByteArray("notes"));
        savePicture(QStringLiteral("photo.bmp"), QImage(32, 20, QImage::Format_RGB32));
        // QImage picks the format from the suffix, so this is a real PNG. The option rows use it
        // so that a bad --dither or --inks is the one thing wrong with the command.
        ASSERT_TRUE(QImage(32, 20, QImage::Format_RGB32).save(pathOf(QStringLiteral("photo.png"))));
        // The escape ends before the P, which is not a hex digit, so the array starts with byte
        // 0x89 followed by "PNG", like the start of a PNG signature, and then plain text.
        writeFile(QStringLiteral("broken.png"), QByteArray("\x89PNG not really a picture"));
        // A folder standing where a file is expected. It serves both ways: "render sub" tries to
        // read it and "-o sub" tries to write to it.
        ASSERT_TRUE(QDir(pathOf(QString())).mkdir(QStringLiteral("sub")));
        // Must be read before the next line changes it, or TearDown would have nothing to go back
        // to.
        previous_ = QDir::currentPath();
        // The rows use bare names and the messages repeat them as typed ("tessel: sub: ..."), so
        // the command has to run with this folder as the current one. With full paths the expected
        // texts would not match.
        QDir::setCurrent(pathOf(QString()));
    }
    // The current folder belongs to the whole process, so a test that left it changed would alter
    // what relative paths mean in the tests after it.
    void TearDown() override { QDir::setCurrent(previous_); }

private:
    // The folder that was current before SetUp, held until TearDown.
    QString previous_;
};

// Runs the table row by row and compares the folder before and after. The rows with status 0 are
// help and version texts, so the folder must stay as it was for them too. A row for a successful
// export would fail the last check and belongs in a test of its own.
TEST_F(CommandLineStatus, EachCaseEndsWithItsStatusAndMessageAndOnlyASuccessWrites) {
    for (const Case& c : kCases) {
        // Puts the command line into each failure message. The checks in this loop are EXPECTs, so
        // one bad row does not hide the rows after it.
        SCOPED_TRACE(c.arguments);
        // Taken anew for each row. If one command leaves a file behind, that row fails and the
        // following ones start from the folder as it then is, instead of failing for the same
        // file.
        const auto before = contents();
        const CommandRun run = runTessel(argumentsOf(c.arguments));
        EXPECT_EQ(run.status, c.status);
        // Checking the named stream, not both joined, catches an error message printed on standard
        // output or a help text printed on standard error.
        const std::string& stream = c.stream == Out ? run.out : run.err;
        EXPECT_NE(stream.find(c.text), std::string::npos) << stream;
        // A wrong command line gets the usage text in addition to its message. Rows with status 1
        // are not held to this, since their arguments were understood.
        if (c.status == 2) {
            EXPECT_NE(run.err.find("Usage: tessel"), std::string::npos);
        }
        // A script that pipes the output must get nothing from a refused command, not even a first
        // part of a result.
        if (c.status != 0) {
            EXPECT_TRUE(run.out.empty()) << run.out;
        }
        // Covers half-made results as well: after "dsk put new.dsk missing.bin" there may be no
        // new.dsk, and after "bin photo.png --fit --palette-out nowhere/inks.txt" no converted
        // picture, although the picture itself could be read.
        EXPECT_EQ(contents(), before) << "a refused command or a help text changed the folder";
    }
}

// Patch and bin both have --fit but treat the pens differently, and the help of each has to say
// so. The wording of both is fixed here, so a shared help text cannot take over the wrong half.
TEST_F(CommandLineStatus, PatchHelpSaysItsFitKeepsTheSnapshotsInks) {
    // The help text is wrapped at the terminal's width: compare it as one line.
    const auto oneLine = [](const std::string& text) {
        // simplified() trims the ends and turns each run of spaces and line breaks into one space,
        // so a phrase is found wherever the wrapping happened to split it.
        return QString::fromStdString(text).simplified().toStdString();
    };
    // Only the output is kept; the status of these help commands is checked by the rows of kCases.
    const std::string patch = oneLine(runTessel(argumentsOf("patch --help")).out);
    const std::string bin = oneLine(runTessel(argumentsOf("bin --help")).out);
    // The three numbers are the highest pen of modes 0, 1 and 2: 16, 4 and 2 pens, counted from 0.
    EXPECT_NE(patch.find("draws it in the snapshot's own inks of that mode's pens (0 to 15, 3 or "
                         "1), which stay as they are"),
              std::string::npos)
        << patch;
    // The text looked for is part of the phrase that bin must have on the next line. If that
    // wording changes, change both: otherwise this check would pass whatever patch says.
    EXPECT_EQ(patch.find("pens set to"), std::string::npos) << patch;
    EXPECT_NE(bin.find("then writes it with the pens set to those inks"), std::string::npos) << bin;
}

// On Linux /dev/full can be opened, but writing to it fails as on a full disc. That reaches the
// failure after a successful open, which the "nowhere/X.BIN" rows cannot: those stop at "cannot be
// opened". The system must provide this device.
TEST_F(CommandLineStatus, RefusedWritesToAFullDiscLeaveNoFile) {
    // link(target, name) makes a symbolic link in the test's folder that points to the device.
    // There is one link per command, with a suffix that fits its output; render in particular
    // writes a picture and gets a .png name.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), pathOf(QStringLiteral("full.bin"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), pathOf(QStringLiteral("full.png"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), pathOf(QStringLiteral("full.txt"))));
    // clang-format off
    const Case cases[] = {
        {"bin screen.scr -o full.bin", 1, Err, "Not a legal CPC picture !\ntessel: full.bin: write failed"},
        {"txt screen.scr -o full.txt", 1, Err, "Not a legal CPC picture !\ntessel: full.txt: write failed"},
        {"render screen.scr -o full.png", 1, Err, "tessel: full.png: cannot be written: write failed"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The loop follows the one over kCases, without the checks on standard output and on the
        // usage text.
        SCOPED_TRACE(c.arguments);
        // Taken after the links are in place, so they are part of the state that the failed
        // command has to leave alone.
        const auto before = contents();
        const CommandRun run = runTessel(argumentsOf(c.arguments));
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.text), std::string::npos) << run.err;
        // Also catches a temporary file left beside the target after the write has failed.
        EXPECT_EQ(contents(), before);
        // isFile() follows links and is false for a device. Code that renames a finished file over
        // the link's target, or deletes and recreates it, would leave a regular file at /dev/full
        // when run with enough rights, for example as root in a container.
        EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile()) << "the device was replaced";
    }
}

// An empty optional from runCommandLine means that the window should open; a value means the
// command line has dealt with the arguments. The same empty argument list gives "no command given"
// in kCases, where it goes through runTessel.
TEST(CommandLineWindow, NoArgumentsOrOneFolderAskForTheWindow) {
    // Arrays and not pointers to literals, because argv holds char* and a string literal does not
    // convert to that.
    char program[] = "tessel";
    // The root folder exists on any Unix system, so the test needs no folder of its own.
    char folder[] = "/";
    // Laid out like the argv of main: the program name first and a null pointer last, which the
    // count passed along leaves out. Hence 1 for this array and 2 for the next.
    char* none[] = {program, nullptr};
    char* withFolder[] = {program, folder, nullptr};
    const Pictures noPictures;
    EXPECT_FALSE(runCommandLine(1, none, noPictures).has_value());
    EXPECT_FALSE(runCommandLine(2, withFolder, noPictures).has_value());
}

// The argument is the image's path, a colon and the name inside it. The two arguments differ only
// in whether the image exists, and that alone decides between the window and an answer on the
// command line.
TEST(CommandLineWindow, AFileInAnExistingDiskImageAsksForTheWindow) {
    const tessel::test::TempDir dir;
    // 256 zero bytes lack the text that a DSK image starts with, so the window must be asked for
    // without the image being readable. The capital suffix must be recognised as well as the
    // lower-case one in kCases.
    tessel::test::writeFile(dir / "GAMES.DSK", std::vector<std::uint8_t>(256, 0));
    // Not const, because data() must give a char* for argv. The strings have to outlive the arrays
    // that point into them.
    std::string inDisk = (dir / "GAMES.DSK").string() + ":TITLE.SCR";
    std::string inMissingDisk = (dir / "NONE.DSK").string() + ":TITLE.SCR";
    char program[] = "tessel";
    char* withDiskFile[] = {program, inDisk.data(), nullptr};
    char* withMissingDisk[] = {program, inMissingDisk.data(), nullptr};
    const Pictures noPictures;
    EXPECT_FALSE(runCommandLine(2, withDiskFile, noPictures).has_value());
    // With no image there is nothing for a window to show, so the command line keeps the argument
    // and answers it itself.
    EXPECT_TRUE(runCommandLine(2, withMissingDisk, noPictures).has_value());
}

// The command line started as the program starts it, with no display and no platform plugin
// named: it must not need either.
class CommandLineProcess : public CliTest {
protected:
    // With `debugPlugins`, Qt tells on standard error every plugin folder it looks into.
    CommandRun start(const QStringList& arguments, bool debugPlugins = false) const {
        // Everything is set on the process before start(), since the child takes its environment
        // and folder at that moment. No shell is involved, so the arguments arrive exactly as
        // listed.
        QProcess process;
        // Starts from the caller's environment because the child may need the rest of it, such as
        // library paths. The first two names removed lead to a display; QT_QPA_PLATFORM could name
        // a plugin that works without one, which test machines often set and which would hide a
        // dependency.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        if (debugPlugins)
            environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        // Lets the tests pass bare file names, and makes results written under a relative name
        // land in the test's folder.
        process.setWorkingDirectory(pathOf(QString()));
        // QStringLiteral needs a string literal, so the macro has to expand to one, quotes
        // included.
        process.start(QStringLiteral(TESSEL_CLI_DRIVER), arguments);
        // Gives up after 30 seconds, and is false too when the program could not be started. It is
        // an EXPECT because ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_TRUE(process.waitForFinished(30000));
        // Read after the process has ended, when the exit code is known and both streams are
        // complete. The order is status, output, errors.
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }
};

// One run for each kind of ending: a text, a written picture, a refusal, a wrong command line and
// a request for the window.
TEST_F(CommandLineProcess, RunsWithoutADisplay) {
    writeFile(QStringLiteral("screen.scr"), amsdosScreenBytes(randomScreen(3)));
    const CommandRun version = start({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    // The whole output is compared, unlike in kCases, so a stray line on standard output fails
    // here.
    EXPECT_EQ(version.out, "tessel 1.1.0\n");

    const CommandRun render = start({QStringLiteral("render"), QStringLiteral("screen.scr"),
                                     QStringLiteral("-o"), QStringLiteral("screen.png")});
    EXPECT_EQ(render.status, 0) << render.err;
    // A successful render prints the name of the file it wrote, spelled as it was given to -o.
    EXPECT_EQ(render.out, "screen.png\n");
    // Reads the result back. A missing or damaged file gives a null QImage of size 0 by 0, so this
    // checks more than the file's presence.
    EXPECT_EQ(QImage(pathOf(QStringLiteral("screen.png"))).size(), QSize(320, 200));

    const CommandRun refused = start({QStringLiteral("render"), QStringLiteral("missing.scr")});
    EXPECT_EQ(refused.status, 1);
    // rfind from position 0 can match only at the very start, so this means "begins with". A
    // warning from Qt about a display or a plugin ahead of the message would fail it.
    EXPECT_EQ(refused.err.rfind("Not a legal CPC picture !\n", 0), 0u) << refused.err;

    EXPECT_EQ(start({QStringLiteral("frobnicate")}).status, 2);
    // The driver prints "window" for the arguments with which CommandLineWindow expects no value:
    // none at all, and one folder.
    EXPECT_EQ(start({}).out, "window\n");
    EXPECT_EQ(start({pathOf(QString())}).out, "window\n");
}

// Image format plugins may load (to read a GIF, say); a platform plugin, which needs a display or
// stands in for one, never does.
TEST_F(CommandLineProcess, LooksForNoPlatformPlugin) {
    writeFile(QStringLiteral("screen.scr"), amsdosScreenBytes(randomScreen(3)));
    savePicture(QStringLiteral("photo.bmp"), QImage(16, 8, QImage::Format_RGB32));
    // From the least to the most work with pictures: a text only, a screen and a bitmap both
    // rendered into the folder, and a bitmap converted to a screen. With two input files, -o has
    // to name a folder.
    const QStringList runs[] = {
        {QStringLiteral("--version")},
        {QStringLiteral("render"), QStringLiteral("screen.scr"), QStringLiteral("photo.bmp"),
         QStringLiteral("-o"), pathOf(QString())},
        {QStringLiteral("bin"), QStringLiteral("photo.bmp")},
    };
    for (const QStringList& arguments : runs) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        // Standard error now holds Qt's plugin log as well, so the test can look for a folder name
        // in it but cannot expect it to be empty.
        const CommandRun run = start(arguments, true);
        // Without this a run that was refused early, before it touched a picture, would satisfy
        // the next check and prove nothing.
        EXPECT_EQ(run.status, 0) << run.err;
        // Platform plugins live in the "platforms" subfolder of Qt's plugin folder. Log lines
        // about "imageformats" do not match and are accepted.
        EXPECT_EQ(run.err.find("plugins/platforms"), std::string::npos) << run.err;
    }
}

// A file manager starts the program with one file: that opens the window, but a command's name
// stays a command even when a file or folder of that name is there.
TEST_F(CommandLineProcess, OneFileOrFolderOpensTheWindowUnlessItIsACommandOrAnOption) {
    writeFile(QStringLiteral("screen.scr"), amsdosScreenBytes(randomScreen(3)));
    // This file, "-x.scr" and the folder "render" really exist. Were they missing, status 2 below
    // could simply mean that no such file was found, and the precedence of commands and options
    // would go untested.
    writeFile(QStringLiteral("info"), QByteArray(1, 0));
    writeFile(QStringLiteral("-x.scr"), QByteArray(1, 0));
    ASSERT_TRUE(QDir(pathOf(QString())).mkdir(QStringLiteral("render")));

    // The same file by its bare name and by its full path, since a file manager usually passes the
    // full one.
    EXPECT_EQ(start({QStringLiteral("screen.scr")}).out, "window\n");
    EXPECT_EQ(start({pathOf(QStringLiteral("screen.scr"))}).out, "window\n");
    // Two command names without their arguments, a name that reads as an option because of its
    // dash, and a file that does not exist. The first three would open the window if existence
    // were tested first.
    for (const char* argument : {"info", "render", "-x.scr", "missing.scr"}) {
        const CommandRun run = start({QString::fromLatin1(argument)});
        EXPECT_EQ(run.status, 2) << argument;
        // Shows that "window" was not printed in addition to the error.
        EXPECT_EQ(run.out, "") << argument;
    }
}

}  // namespace
}  // namespace tessel::cli::testing
