// DISK.dsk:NAME in every command: a file in a disk image is taken exactly as the same file beside
// the disk would be, its outputs go beside the disk under the CPC name, messages name it as given,
// and a snapshot patched in a disk goes back into it, or leaves it byte-identical.
#include <QDir>

#include "cli_fixtures.h"
#include "disk_fixtures.h"
#include "formats/amsdos_file.h"
#include "formats/palette_file.h"

namespace tessel::cli::testing {
namespace {

// The same files in a disk image in disk/ and as PC files in pc/.
class DiskFileArgument : public CliTest {
protected:
    // TITLE.SCR is stored twice, in users 0 and 3, from different seeds, so that taking the wrong
    // user's file shows in the bytes. SHORT.SCR has 40 bytes, too few for a screen.
    void SetUp() override {
        QDir().mkpath(pathOf(QStringLiteral("disk")));
        QDir().mkpath(pathOf(QStringLiteral("pc")));
        title_ = screenFileForDisk(11);
        SnapshotSpec game;
        game.screen = randomScreen(12);
        // The snapshot has 0x10100 = 65792 bytes, exactly 514 records of 128, so a disk gives it
        // back at its own length although it has no AMSDOS header.
        game_ = snapshotBytes(game);
        std::array<std::uint8_t, 16> pens{};
        // The values run from 4 for pen 0 to 19 for pen 15, so no two pens share one.
        for (std::size_t pen = 0; pen < pens.size(); ++pen)
            pens[pen] = static_cast<std::uint8_t>(pen + 4);
        palette_ = qBytes(formats::paletteFileBytes(0, pens, 0x14));
        otherTitle_ = screenFileForDisk(13);
        place({{"TITLE.SCR", title_},
               {"TITLE.PAL", palette_},
               {"GAME.SNA", game_},
               {"TITLE.SCR", otherTitle_, 3},
               {"SHORT.SCR", QByteArray(40, '\1')}});
    }

    // Builds the disk anew from a blank one, so files of an earlier call are gone from it, while
    // PC files of other names stay in pc/. Files of other users are not copied there: a PC folder
    // has no users, and TITLE.SCR of user 3 would replace that of user 0.
    void place(const std::vector<StoredFile>& files) {
        writeFile(QStringLiteral("disk/GAMES.DSK"), diskWith(files));
        for (const StoredFile& file : files)
            if (file.user == 0)
                writeFile(QStringLiteral("pc/") + QString::fromStdString(file.name), file.bytes);
    }

    // The name is simply appended after the colon, so it may carry a user: "3:title.scr" gives
    // GAMES.DSK:3:title.scr.
    QString inDisk(const char* name) const {
        return pathOf(QStringLiteral("disk/GAMES.DSK:")) + QString::fromLatin1(name);
    }
    QString onPc(const char* name) const {
        return pathOf(QStringLiteral("pc/")) + QString::fromLatin1(name);
    }
    QByteArray diskBytes() const { return readFile(QStringLiteral("disk/GAMES.DSK")); }

    // What SetUp put on the disk, kept to compare with what is read back later.
    QByteArray title_, game_, palette_, otherTitle_;
};

// Each converting command, with and without --hardware: what it writes beside the disk for the
// file in the disk is what it writes beside the PC file for the same file.
TEST_F(DiskFileArgument, ConvertingCommandsWriteBesideTheDiskWhatTheSameFileGives) {
    // Taken before the first command, so that the check after the loop covers all the runs
    // together.
    const QByteArray original = diskBytes();
    struct Case {
        const char* command;
        const char* source;
        const char* output;
        const char* option;  // or none
    };
    // Eleven cases give eight different output names, because the --hardware cases write over the
    // output of the plain ones. Each output is therefore compared within its own pass, before a
    // later case replaces it.
    const Case cases[] = {
        {"render", "TITLE.SCR", "TITLE.SCR.bmp", nullptr},
        {"render", "TITLE.SCR", "TITLE.SCR.bmp", "--hardware"},  // TITLE.PAL beside it in the disk
        {"render", "GAME.SNA", "GAME.SNA.bmp", nullptr},
        {"bin", "TITLE.SCR", "TITLE.SCR.BIN", nullptr},
        {"bin", "GAME.SNA", "GAME.SNA.BIN", nullptr},
        {"bin", "TITLE.SCR", "TITLE.SCR.BIN", "--hardware"},
        {"txt", "TITLE.SCR", "TITLE.SCR.txt", nullptr},
        {"txt", "GAME.SNA", "GAME.SNA.txt", nullptr},
        {"txt", "TITLE.SCR", "TITLE.SCR.txt", "--hardware"},
        {"txt", "TITLE.SCR", "TITLE.SCR.asm", "--format=db"},  // labelled after the CPC name
        {"txt", "GAME.SNA", "GAME.SNA.c", "--format=c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.source + " " + (c.option ? c.option : ""));
        const QString command = QString::fromLatin1(c.command);
        const QStringList options =
            c.option ? QStringList{QString::fromLatin1(c.option)} : QStringList{};
        // The same command and options run on both copies, so the place of the source is the one
        // thing that differs.
        const CommandRun fromDisk = runTessel(QStringList{command, inDisk(c.source)} + options);
        ASSERT_EQ(fromDisk.status, 0) << fromDisk.err;
        const QString output = QStringLiteral("disk/") + QString::fromLatin1(c.output);
        // Standard output must be the path of the output and a newline, nothing more. The path
        // lies beside the disk and uses the name in the disk.
        EXPECT_EQ(fromDisk.out, (pathOf(output) + QLatin1Char('\n')).toStdString());
        const CommandRun fromPc = runTessel(QStringList{command, onPc(c.source)} + options);
        ASSERT_EQ(fromPc.status, 0) << fromPc.err;
        // A missing file reads as empty, so this comparison leaves it to the folder listing below
        // to show that the outputs exist.
        EXPECT_EQ(readFile(output),
                  readFile(QStringLiteral("pc/") + QString::fromLatin1(c.output)));
        EXPECT_EQ(fromDisk.err, std::string()) << fromDisk.err;
    }
    // Nothing but the outputs appears beside the disk, and the disk is as it was.
    QStringList besideDisk = QDir(pathOf(QStringLiteral("disk"))).entryList(QDir::Files);
    // Sorting by character code fixes the order the expected list uses: '.' comes before 'S', so
    // GAME.SNA.BIN precedes GAMES.DSK, and "BIN" precedes "asm".
    besideDisk.sort();
    EXPECT_EQ(besideDisk,
              (QStringList{QStringLiteral("GAME.SNA.BIN"), QStringLiteral("GAME.SNA.bmp"),
                           QStringLiteral("GAME.SNA.c"), QStringLiteral("GAME.SNA.txt"),
                           QStringLiteral("GAMES.DSK"), QStringLiteral("TITLE.SCR.BIN"),
                           QStringLiteral("TITLE.SCR.asm"), QStringLiteral("TITLE.SCR.bmp"),
                           QStringLiteral("TITLE.SCR.txt")}));
    EXPECT_EQ(diskBytes(), original);
    // The label comes from the name in the disk, in lower case with the dot turned into an
    // underscore.
    EXPECT_NE(readFile(QStringLiteral("disk/TITLE.SCR.asm")).indexOf("title_scr"), -1);
}

TEST_F(DiskFileArgument, InfoTellsWhatItTellsOfTheSameFile) {
    for (const char* name : {"GAME.SNA", "TITLE.SCR"}) {
        for (const bool hardware : {false, true}) {
            if (hardware && std::string(name) == "GAME.SNA") continue;  // no CRTC registers
            SCOPED_TRACE(std::string(name) + (hardware ? " --hardware" : ""));
            QStringList options{QStringLiteral("--json")};
            if (hardware) options << QStringLiteral("--hardware");
            const CommandRun fromDisk =
                runTessel(QStringList{QStringLiteral("info"), inDisk(name)} + options);
            ASSERT_EQ(fromDisk.status, 0) << fromDisk.err;
            // The whole output is compared, so info must print nothing that depends on where the
            // file lies.
            EXPECT_EQ(fromDisk.out,
                      runTessel(QStringList{QStringLiteral("info"), onPc(name)} + options).out);
        }
    }
}

// NAME in any letter case; U: picks the user; -o and a batch work as for PC files.
TEST_F(DiskFileArgument, TheNameFindsItsFileInAnyCaseAndUser) {
    // Both runs ask for the same name, and the prefix alone selects the file of seed 13 instead of
    // that of seed 11.
    const CommandRun user3 = runTessel({QStringLiteral("bin"), inDisk("3:title.scr"),
                                        QStringLiteral("-o"), pathOf(QStringLiteral("three.bin"))});
    ASSERT_EQ(user3.status, 0) << user3.err;
    // Offset 128 skips the header in both files. The written file has its gap bytes 0, so the
    // expected screen goes through shownBytesOf first.
    EXPECT_EQ(screenAt(readFile(QStringLiteral("three.bin")), 128),
              shownBytesOf(screenAt(otherTitle_, 128)));
    const CommandRun user0 = runTessel({QStringLiteral("bin"), inDisk("Title.Scr"),
                                        QStringLiteral("-o"), pathOf(QStringLiteral("zero.bin"))});
    ASSERT_EQ(user0.status, 0) << user0.err;
    EXPECT_EQ(screenAt(readFile(QStringLiteral("zero.bin")), 128),
              shownBytesOf(screenAt(title_, 128)));

    QDir().mkpath(pathOf(QStringLiteral("out")));
    // Two sources share one output folder and run as two jobs. The paths must still be printed in
    // the order of the arguments, and game.sna must give an output under its stored name,
    // GAME.SNA.bmp.
    const CommandRun batch = runTessel(
        {QStringLiteral("render"), inDisk("TITLE.SCR"), inDisk("game.sna"), QStringLiteral("-o"),
         pathOf(QStringLiteral("out")), QStringLiteral("-j"), QStringLiteral("2")});
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.out, (pathOf(QStringLiteral("out/TITLE.SCR.bmp")) + QLatin1Char('\n') +
                          pathOf(QStringLiteral("out/GAME.SNA.bmp")) + QLatin1Char('\n'))
                             .toStdString());
}

// Refusals name the file as given, never the copy it was read from.
TEST_F(DiskFileArgument, MessagesNameTheFileAsGiven) {
    struct Case {
        QStringList arguments;
        std::string message;
    };
    const std::string disk = pathOf(QStringLiteral("disk/GAMES.DSK")).toStdString();
    // The cases fail at different points: a file too short to read, a name not on the disk, a name
    // not in the user asked for, and an output whose folder does not exist. The last message names
    // the output, since the source itself was found.
    const Case cases[] = {
        {{QStringLiteral("render"), inDisk("SHORT.SCR")},
         "Not a legal CPC picture !\ntessel: " + disk +
             ":SHORT.SCR: file shorter than the position\n"},
        {{QStringLiteral("info"), inDisk("NOPE.SCR")},
         "tessel: " + disk +
             ":NOPE.SCR: no file NOPE.SCR on the disk; the disk holds TITLE.SCR, "
             "TITLE.PAL, GAME.SNA, TITLE.SCR (user 3), SHORT.SCR\n"},
        {{QStringLiteral("txt"), inDisk("7:TITLE.SCR")},
         "tessel: " + disk + ":7:TITLE.SCR: no file TITLE.SCR in user 7; the disk holds "},
        {{QStringLiteral("bin"), inDisk("TITLE.SCR"), QStringLiteral("--hardware"),
          QStringLiteral("-o"), pathOf(QStringLiteral("nowhere/X.BIN"))},
         "Not a legal CPC picture !\ntessel: " +
             pathOf(QStringLiteral("nowhere/X.BIN")).toStdString() + ": cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandRun run = runTessel(c.arguments);
        EXPECT_EQ(run.status, 1);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // The expected texts may stop early, as the one for user 7 does before the list of files.
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    }
}

// The snapshot patched in its copy and put back: the disk then holds what patching the same
// snapshot on the PC gives, and every other file as it was.
TEST_F(DiskFileArgument, PatchPutsThePatchedSnapshotBackIntoTheDisk) {
    // Seed 14 differs from the game's seed 12, so the patch has something to change.
    writeFile(QStringLiteral("new.scr"), amsdosScreenBytes(randomScreen(14)));
    const CommandRun run =
        runTessel({QStringLiteral("patch"), inDisk("game.sna"), pathOf(QStringLiteral("new.scr"))});
    ASSERT_EQ(run.status, 0) << run.err;
    // The snapshot is reported as it was typed, in lower case, not under its stored name.
    EXPECT_EQ(run.out, (inDisk("game.sna") + QLatin1Char('\n')).toStdString());
    ASSERT_EQ(
        runTessel({QStringLiteral("patch"), onPc("GAME.SNA"), pathOf(QStringLiteral("new.scr"))})
            .status,
        0);
    const QByteArray patched = readFile(QStringLiteral("pc/GAME.SNA"));
    // Without a real change the comparison below would also hold for a patch that did nothing.
    ASSERT_NE(patched, game_);
    const QByteArray disk = diskBytes();
    EXPECT_EQ(storedBytes(disk, "GAME.SNA"), patched);
    EXPECT_EQ(storedBytes(disk, "TITLE.SCR"), title_);
    EXPECT_EQ(storedBytes(disk, "TITLE.SCR", 3), otherTitle_);
    EXPECT_EQ(storedBytes(disk, "TITLE.PAL"), palette_);
    // Still five files: the patched snapshot took the place of the old one and was not added next
    // to it.
    EXPECT_EQ(diskOf(disk).files().size(), 5u);
    // No working copy may be left beside the disk.
    EXPECT_EQ(QDir(pathOf(QStringLiteral("disk"))).entryList(QDir::Files),
              QStringList{QStringLiteral("GAMES.DSK")});
}

// The disk is only the source here. Both targets start as the same snapshot and receive the same
// screen, one from the disk and one from a PC file, so they must end up equal.
TEST_F(DiskFileArgument, PatchTakesItsSourceFromADisk) {
    writeFile(QStringLiteral("target.sna"), game_);
    const CommandRun run = runTessel(
        {QStringLiteral("patch"), pathOf(QStringLiteral("target.sna")), inDisk("3:TITLE.SCR")});
    ASSERT_EQ(run.status, 0) << run.err;
    // The screen of user 3 needs a name of its own here, because pc/TITLE.SCR holds that of user
    // 0.
    writeFile(QStringLiteral("pc/OTHER.SCR"), otherTitle_);
    ASSERT_EQ(runTessel({QStringLiteral("patch"), onPc("GAME.SNA"), onPc("OTHER.SCR")}).status, 0);
    EXPECT_EQ(readFile(QStringLiteral("target.sna")), readFile(QStringLiteral("pc/GAME.SNA")));
}

TEST_F(DiskFileArgument, ARefusedPatchLeavesTheDiskByteIdentical) {
    SnapshotSpec modeZero;
    // The low two bits select the mode: 0x8D gives mode 1, 0x8C mode 0.
    modeZero.multiConfig = 0x8C;
    place({{"TITLE.SCR", title_}, {"GAME.SNA", game_}, {"MODE0.SNA", snapshotBytes(modeZero)}});
    // Read after place() has rebuilt the disk; the bytes from SetUp would not match.
    const QByteArray original = diskBytes();
    const std::string disk = pathOf(QStringLiteral("disk/GAMES.DSK")).toStdString();
    struct Case {
        QStringList arguments;
        std::string message;
    };
    // The target is refused in the first and last case, for its mode or because it is missing. In
    // the two between, the target is good and the source is missing, once in the disk and once as
    // a PC file.
    const Case cases[] = {
        {{inDisk("MODE0.SNA"), inDisk("TITLE.SCR")},
         "tessel: " + disk + ":MODE0.SNA: the snapshot is in mode 0"},
        {{inDisk("GAME.SNA"), inDisk("MISSING.SCR")}, "tessel: " + disk + ":MISSING.SCR: no file"},
        {{inDisk("GAME.SNA"), pathOf(QStringLiteral("missing.scr"))}, "Not a legal CPC picture !"},
        {{inDisk("NONE.SNA"), inDisk("TITLE.SCR")}, "tessel: " + disk + ":NONE.SNA: no file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandRun run = runTessel(QStringList{QStringLiteral("patch")} + c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        // Compared after each command, so a failure points to the case that changed the disk.
        EXPECT_EQ(diskBytes(), original);
    }
}

}  // namespace
}  // namespace tessel::cli::testing
