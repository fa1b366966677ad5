// `tessel dsk list|get|put`: the files of a disk image listed, taken out as they are stored, and
// PC files put on a disk all together or not at all, the disk byte-identical after a refusal.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_fixtures.h"
#include "disk_fixtures.h"
#include "formats/amsdos_file.h"
#include "tests/support/disk_builder.h"

namespace tessel::cli::testing {
namespace {

QByteArray screenFile(unsigned seed) { return screenFileForDisk(seed); }

// A view, not a copy: the byte array must outlive the span and stay unchanged while it is used.
std::span<const std::uint8_t> spanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()),
            static_cast<std::size_t>(bytes.size())};
}

// A binary file of `length` data bytes behind a header that loads it at &4000 and starts it at
// &4010.
QByteArray programFile(std::uint16_t length) {
    // The header counts the data bytes alone, so a length of 1000 makes a file of 1128 bytes.
    const formats::AmsdosHeader header =
        formats::binaryFileHeader("GAME", "BIN", 0x4000, length, 0x4010);
    QByteArray file = qBytes(header);
    // The factor 13 is odd, so 256 bytes in a row are all different and a shifted or swapped block
    // shows.
    for (std::uint16_t i = 0; i < length; ++i) file.append(static_cast<char>(i * 13 + 1));
    return file;
}

// Repeats the alphabet without a header. A disk gives such a file back in whole records, so
// lengths that are compared after a round trip are multiples of 128.
QByteArray textFile(int length) {
    QByteArray text;
    for (int i = 0; i < length; ++i) text.append(static_cast<char>('a' + i % 26));
    return text;
}

// Runs the dsk commands on GAMES.DSK in the test's folder. A test calls writeGames() first, or
// writes a disk of its own under that name.
class DskCommand : public CliTest {
protected:
    CommandRun dsk(const QStringList& arguments) const {
        return runTessel(QStringList{QStringLiteral("dsk")} + arguments);
    }

    // Gives the path whether or not the disk exists, so a put can also be asked to create it.
    QString disk() const { return pathOf(QStringLiteral("GAMES.DSK")); }

    // TITLE.SCR and GAME.BIN with headers in user 0, NOTES.TXT without one in user 3.
    void writeGames() {
        // The three files differ in how their end is found: 16511 and 1128 bytes are not whole
        // records and rely on their headers, while 384 bytes are exactly three records.
        title_ = screenFile(1);
        game_ = programFile(1000);
        notes_ = textFile(384);  // whole records: no header to say where it ends
        writeFile(QStringLiteral("GAMES.DSK"),
                  diskWith({{"TITLE.SCR", title_}, {"GAME.BIN", game_}, {"NOTES.TXT", notes_, 3}}));
    }

    // Empty until writeGames() fills them; tests compare them with what the disk gives back.
    QByteArray title_, game_, notes_;
};

TEST_F(DskCommand, ListShowsEveryFileWithItsHeaderAndWhatIsFree) {
    writeGames();
    // The free space is taken from DiskImage instead of being written out, so the test does not
    // depend on how many blocks the files use.
    const auto free = diskOf(readFile(QStringLiteral("GAMES.DSK"))).freeBytes();
    const CommandRun run = dsk({QStringLiteral("list"), disk()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Sizes include the 128-byte header: 16383 + 128 = 16511 and 1000 + 128 = 1128. A file without
    // a header has dashes for type, load and entry, and a user other than 0 is also shown after
    // the name.
    EXPECT_EQ(run.out,
              "Name                User    Size  Type              Load   Entry\n"
              "TITLE.SCR              0   16511  binary            &C000  &0000\n"
              "GAME.BIN               0    1128  binary            &4000  &4010\n"
              "NOTES.TXT (user 3)     3     384  -                 -      -\n"
              "3 files, " +
                  std::to_string(free) + " bytes free\n");
    EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST_F(DskCommand, ListAsJsonGivesTheDiskAndEachFile) {
    writeGames();
    const auto free = diskOf(readFile(QStringLiteral("GAMES.DSK"))).freeBytes();
    const CommandRun run = dsk({QStringLiteral("list"), disk(), QStringLiteral("--json")});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject listed = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    // Type, load and entry are JSON values and not integers, so that the file without a header can
    // pass null for them.
    const auto file = [](const char* name, int user, int size, QJsonValue type, QJsonValue load,
                         QJsonValue entry) {
        return QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                           {QStringLiteral("user"), user},
                           {QStringLiteral("size"), size},
                           {QStringLiteral("type"), type},
                           {QStringLiteral("load"), load},
                           {QStringLiteral("entry"), entry},
                           {QStringLiteral("read_only"), false},
                           {QStringLiteral("hidden"), false},
                           {QStringLiteral("problem"), QJsonValue::Null}};
    };
    const QJsonValue none = QJsonValue::Null;
    // The addresses are plain numbers here, not the &C000 form of the table, and the files come in
    // the order in which they were put on the disk.
    const QJsonObject expected{
        {QStringLiteral("container"), QStringLiteral("standard")},
        {QStringLiteral("format"), QStringLiteral("data")},
        {QStringLiteral("tracks"), 40},
        {QStringLiteral("sides"), 1},
        {QStringLiteral("free"), static_cast<qint64>(free)},
        {QStringLiteral("files"), QJsonArray{file("TITLE.SCR", 0, 16511, 2, 0xC000, 0),
                                             file("GAME.BIN", 0, 1128, 2, 0x4000, 0x4010),
                                             file("NOTES.TXT", 3, 384, none, none, none)}}};
    // Comparing whole objects ignores the order of the keys but fails on a missing or an
    // additional one.
    EXPECT_EQ(listed, expected);
}

// A file whose blocks lie outside the disc is listed with its problem, cannot be taken out or
// used by a command, and leaves the other files readable.
TEST_F(DskCommand, ADamagedFileIsListedWithItsProblemAndRefusedAlone) {
    const auto title = screenFile(3);
    // Blocks are numbered from 0, so 179 is the last and 200 lies outside, while block 2 is a
    // valid one. TITLE.SCR starts at block 3, clear of the broken file.
    writeFile(QStringLiteral("GAMES.DSK"),
              qBytes(test::DiskBuilder()
                         .entry(0, 0, "BROKEN", "SCR", 0, 16, {2, 200})  // the disc has 180 blocks
                         .file(1, 0, "TITLE", "SCR", spanOf(title), 3)
                         .bytes()));
    const CommandRun list = dsk({QStringLiteral("list"), disk()});
    // A damaged file does not make the listing fail; the damage is reported in the file's own row.
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("BROKEN.SCR"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("damaged: "), std::string::npos) << list.out;
    const CommandRun json = dsk({QStringLiteral("list"), disk(), QStringLiteral("--json")});
    const QJsonArray files = QJsonDocument::fromJson(QByteArray::fromStdString(json.out))
                                 .object()[QStringLiteral("files")]
                                 .toArray();
    // An ASSERT, because the next lines index both elements.
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].toObject()[QStringLiteral("problem")].isString()) << json.out;
    EXPECT_TRUE(files[1].toObject()[QStringLiteral("problem")].isNull()) << json.out;

    QDir().mkpath(pathOf(QStringLiteral("out")));
    // The broken file comes first, so the good one is written only if the command goes on after a
    // refusal.
    const CommandRun get =
        dsk({QStringLiteral("get"), disk(), QStringLiteral("broken.scr"),
             QStringLiteral("title.scr"), QStringLiteral("-o"), pathOf(QStringLiteral("out"))});
    // One refused file is enough for status 1, even though the other was written.
    EXPECT_EQ(get.status, 1);
    // The message repeats the name as typed, in lower case.
    EXPECT_EQ(get.err.rfind("tessel: " + disk().toStdString() + ":broken.scr: ", 0), 0u) << get.err;
    EXPECT_FALSE(exists(QStringLiteral("out/BROKEN.SCR")));
    EXPECT_EQ(readFile(QStringLiteral("out/TITLE.SCR")), title);

    // The same file reached through DISK:NAME must be refused as well, and no picture may be left
    // behind.
    const CommandRun render =
        runTessel({QStringLiteral("render"), disk() + QStringLiteral(":BROKEN.SCR")});
    EXPECT_EQ(render.status, 1);
    EXPECT_EQ(render.err.rfind("tessel: " + disk().toStdString() + ":BROKEN.SCR: ", 0), 0u)
        << render.err;
    EXPECT_FALSE(exists(QStringLiteral("BROKEN.SCR.bmp")));
}

TEST_F(DskCommand, WhatIsNoDiskIsRefused) {
    // The four paths fail for different reasons: nothing there, content that is no disk image, no
    // content at all, and a folder in place of a file.
    writeFile(QStringLiteral("text.dsk"), textFile(5120));
    writeFile(QStringLiteral("empty.dsk"), QByteArray());
    QDir().mkpath(pathOf(QStringLiteral("folder.dsk")));
    for (const char* name : {"missing.dsk", "text.dsk", "empty.dsk", "folder.dsk"}) {
        SCOPED_TRACE(name);
        const QString path = pathOf(QString::fromLatin1(name));
        // Both commands must refuse the disk before they look at files, so get may name one that
        // does not exist.
        for (const QStringList& arguments :
             {QStringList{QStringLiteral("list"), path},
              QStringList{QStringLiteral("get"), path, QStringLiteral("A.BIN")}}) {
            const CommandRun run = dsk(arguments);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err.rfind("tessel: " + path.toStdString() + ": ", 0), 0u) << run.err;
            EXPECT_TRUE(run.out.empty());
        }
    }
    // A put onto what is not a disk changes nothing either.
    writeFile(QStringLiteral("a.bin"), textFile(10));
    // Taken after a.bin is written, so the comparison below covers text.dsk itself and would also
    // show a new file in this folder.
    const auto before = contents();
    EXPECT_EQ(dsk({QStringLiteral("put"), pathOf(QStringLiteral("text.dsk")),
                   pathOf(QStringLiteral("a.bin"))})
                  .status,
              1);
    EXPECT_EQ(contents(), before);
}

TEST_F(DskCommand, GetWritesTheFilesAsStoredUnderTheirCpcNames) {
    writeGames();
    QDir().mkpath(pathOf(QStringLiteral("out")));
    // Seven bytes that differ from the stored program, so a get that kept the old file would fail
    // the comparison below.
    writeFile(QStringLiteral("out/GAME.BIN"), textFile(7));  // replaced, as every output is
    const QString out = pathOf(QStringLiteral("out"));
    // Names are given in lower case, in mixed case and with a user prefix. NOTES.TXT is in user 3,
    // and its prefix does not become part of the output name.
    const CommandRun run =
        dsk({QStringLiteral("get"), disk(), QStringLiteral("title.scr"), QStringLiteral("Game.Bin"),
             QStringLiteral("3:notes.txt"), QStringLiteral("-o"), out});
    ASSERT_EQ(run.status, 0) << run.err;
    const QDir into(out);
    // The paths follow the order of the arguments and use the names as the disk holds them.
    EXPECT_EQ(run.out, (into.filePath(QStringLiteral("TITLE.SCR")) + QLatin1Char('\n') +
                        into.filePath(QStringLiteral("GAME.BIN")) + QLatin1Char('\n') +
                        into.filePath(QStringLiteral("NOTES.TXT")) + QLatin1Char('\n'))
                           .toStdString());
    // Equal bytes mean that headers are kept and that the padding of the last record is not
    // written.
    EXPECT_EQ(readFile(QStringLiteral("out/TITLE.SCR")), title_);
    EXPECT_EQ(readFile(QStringLiteral("out/GAME.BIN")), game_);
    EXPECT_EQ(readFile(QStringLiteral("out/NOTES.TXT")), notes_);
}

TEST_F(DskCommand, GetWithoutAFolderWritesIntoTheCurrentOne) {
    writeGames();
    QDir().mkpath(pathOf(QStringLiteral("here")));
    // The current folder belongs to the whole process, so it is saved here and put back after the
    // command.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pathOf(QStringLiteral("here"))));
    const CommandRun run = dsk({QStringLiteral("get"), disk(), QStringLiteral("NOTES.TXT")});
    // Restored before the status is checked: a failed ASSERT returns at once and would leave later
    // tests in a temporary folder.
    QDir::setCurrent(current);
    ASSERT_EQ(run.status, 0) << run.err;
    // Without -o the path is printed as the bare name, relative to the current folder.
    EXPECT_EQ(run.out, "NOTES.TXT\n");  // the lowest user that has it
    EXPECT_EQ(readFile(QStringLiteral("here/NOTES.TXT")), notes_);
}

TEST_F(DskCommand, GetRefusesANameTheDiskDoesNotHoldAndWritesTheOthers) {
    writeGames();
    QDir().mkpath(pathOf(QStringLiteral("out")));
    // The first name is nowhere on the disk. The second exists, but in user 3 and not in user 0 as
    // asked. The third is good and must still be written after the two refusals.
    const CommandRun run = dsk({QStringLiteral("get"), disk(), QStringLiteral("MISSING.SCR"),
                                QStringLiteral("0:NOTES.TXT"), QStringLiteral("TITLE.SCR"),
                                QStringLiteral("-o"), pathOf(QStringLiteral("out"))});
    EXPECT_EQ(run.status, 1);
    const std::string prefix = "tessel: " + disk().toStdString();
    // The message lists what the disk holds, with the user shown for files outside user 0.
    EXPECT_NE(run.err.find(prefix + ":MISSING.SCR: no file MISSING.SCR on the disk; the disk holds "
                                    "TITLE.SCR, GAME.BIN, NOTES.TXT (user 3)\n"),
              std::string::npos)
        << run.err;
    // Asking for one user changes the wording, and the name before the message keeps its prefix.
    EXPECT_NE(run.err.find(prefix + ":0:NOTES.TXT: no file NOTES.TXT in user 0"), std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(QStringLiteral("out/TITLE.SCR")), title_);
    EXPECT_FALSE(exists(QStringLiteral("out/NOTES.TXT")));
    EXPECT_FALSE(exists(QStringLiteral("out/MISSING.SCR")));

    // A disk named like a file it holds is never written over by it.
    writeFile(QStringLiteral("TITLE.SCR"), readFile(QStringLiteral("GAMES.DSK")));
    // The output folder is the one the disk lies in, so the file TITLE.SCR would be written to the
    // path of the disk TITLE.SCR.
    const CommandRun overDisk =
        dsk({QStringLiteral("get"), pathOf(QStringLiteral("TITLE.SCR")),
             QStringLiteral("title.scr"), QStringLiteral("-o"), pathOf(QString())});
    EXPECT_EQ(overDisk.status, 1);
    EXPECT_NE(overDisk.err.find("is the disk itself"), std::string::npos) << overDisk.err;
    // The copy must still equal the disk it was made from.
    EXPECT_EQ(readFile(QStringLiteral("TITLE.SCR")), readFile(QStringLiteral("GAMES.DSK")));

    // The folder was not created beforehand, and get refuses instead of making it.
    const CommandRun nowhere = dsk({QStringLiteral("get"), disk(), QStringLiteral("TITLE.SCR"),
                                    QStringLiteral("-o"), pathOf(QStringLiteral("nowhere"))});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.err.find("no such folder"), std::string::npos) << nowhere.err;
}

TEST_F(DskCommand, PutMakesANewDataDiskThatHoldsTheFilesAsTheyAre) {
    const QByteArray screen = screenFile(4);
    // 5120 bytes are 40 whole records, so the text comes back at the same length without a header.
    const QByteArray text = textFile(5120);
    writeFile(QStringLiteral("title.scr"), screen);
    writeFile(QStringLiteral("A Long Name.text"), text);  // a space: no CPC name
    writeFile(QStringLiteral("longfilename.screen"), text);
    // The good file comes first, so the refusal arrives when one file could already have been
    // stored.
    const CommandRun refused =
        dsk({QStringLiteral("put"), disk(), pathOf(QStringLiteral("title.scr")),
             pathOf(QStringLiteral("A Long Name.text"))});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("A Long Name.text: a CPC disc cannot hold this name"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(exists(QStringLiteral("GAMES.DSK")));  // all or nothing, even for a new disk

    // Names are cut to eight letters and an extension of three: longfilename.screen becomes
    // LONGFILE.SCR.
    const CommandRun run = dsk({QStringLiteral("put"), disk(), pathOf(QStringLiteral("title.scr")),
                                pathOf(QStringLiteral("longfilename.screen"))});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              (disk() + QStringLiteral(":TITLE.SCR\n") + disk() + QStringLiteral(":LONGFILE.SCR\n"))
                  .toStdString());
    // Upper-casing alone is what every CPC name is; a cut name is told.
    EXPECT_EQ(run.err, (pathOf(QStringLiteral("longfilename.screen")) +
                        QStringLiteral(": stored as LONGFILE.SCR\n"))
                           .toStdString());
    const QByteArray made = readFile(QStringLiteral("GAMES.DSK"));
    // Read back to check the layout a new disk gets: a standard container in DATA format with 40
    // tracks on one side.
    const formats::DiskImage image = diskOf(made);
    EXPECT_EQ(image.container(), formats::DiskContainer::Standard);
    EXPECT_EQ(image.format(), formats::DiskFormat::Data);
    EXPECT_EQ(image.tracks(), 40);
    EXPECT_EQ(image.sides(), 1);
    EXPECT_EQ(storedBytes(made, "TITLE.SCR"), screen);
    EXPECT_EQ(storedBytes(made, "LONGFILE.SCR"), text);
    // Only what the files take differs from a blank disk.
    EXPECT_EQ(made.size(), qBytes(formats::DiskImage::blankDataDisk().bytes()).size());
}

TEST_F(DskCommand, PutAddsToADiskAndPutsInTheUserGiven) {
    writeGames();
    // 2048 bytes are 16 whole records, so the file is read back at its own length.
    writeFile(QStringLiteral("level.bin"), textFile(2048));
    const CommandRun run = dsk({QStringLiteral("put"), disk(), pathOf(QStringLiteral("level.bin")),
                                QStringLiteral("--user"), QStringLiteral("5")});
    ASSERT_EQ(run.status, 0) << run.err;
    // A user other than 0 appears in the reported name, which then has the DISK:USER:NAME form
    // that commands accept.
    EXPECT_EQ(run.out, (disk() + QStringLiteral(":5:LEVEL.BIN\n")).toStdString());
    const QByteArray after = readFile(QStringLiteral("GAMES.DSK"));
    EXPECT_EQ(storedBytes(after, "LEVEL.BIN", 5), textFile(2048));
    // The files that were there before must come back unchanged, each from its own user.
    EXPECT_EQ(storedBytes(after, "TITLE.SCR"), title_);
    EXPECT_EQ(storedBytes(after, "GAME.BIN"), game_);
    EXPECT_EQ(storedBytes(after, "NOTES.TXT", 3), notes_);

    // One past the highest user, one below the lowest, and no number at all.
    for (const char* user : {"16", "-1", "x"}) {
        SCOPED_TRACE(user);
        const CommandRun wrong =
            dsk({QStringLiteral("put"), disk(), pathOf(QStringLiteral("level.bin")),
                 QStringLiteral("--user"), QString::fromLatin1(user)});
        // A wrong option value gives status 2, where a refused file or disk gives 1.
        EXPECT_EQ(wrong.status, 2);
        EXPECT_NE(wrong.err.find("--user takes a number from 0 to 15"), std::string::npos);
    }
}

// Every refusal of a put leaves the disk byte-identical, and no file of that put goes on it.
TEST_F(DskCommand, ARefusedPutLeavesTheDiskByteIdentical) {
    writeGames();
    writeFile(QStringLiteral("title.scr"), screenFile(5));
    writeFile(QStringLiteral("new.bin"), textFile(100));
    // The sizes are chosen so that big.bin fits and big2.bin then does not. Of 180 blocks of 1 KB
    // the directory takes 2 and the three games 17 + 2 + 1 = 20, which leaves 158. After the 120
    // blocks of big.bin 38 are left, and big2.bin needs 60.
    writeFile(QStringLiteral("big.bin"), textFile(120 * 1024));
    writeFile(QStringLiteral("big2.bin"), textFile(60 * 1024));
    QDir().mkpath(pathOf(QStringLiteral("sub")));
    // Another folder but the same file name, so both files would be NEW.BIN on the disk.
    writeFile(QStringLiteral("sub/new.bin"), textFile(10));
    const QByteArray original = readFile(QStringLiteral("GAMES.DSK"));
    struct Case {
        const char* why;
        QStringList files;
        const char* message;
    };
    // In each case the first file is acceptable and the second is refused, so a put that wrote
    // file by file would already have changed the disk.
    const Case cases[] = {
        {"a name already there",
         {QStringLiteral("new.bin"), QStringLiteral("title.scr")},
         "title.scr: "},
        {"too large for the space left",
         {QStringLiteral("big.bin"), QStringLiteral("big2.bin")},
         "big2.bin: "},
        {"a missing file",
         {QStringLiteral("new.bin"), QStringLiteral("missing.bin")},
         "missing.bin: "},
        {"two files of one CPC name",
         {QStringLiteral("new.bin"), QStringLiteral("sub/new.bin")},
         "new.bin: its CPC name NEW.BIN is also that of "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QStringList arguments{QStringLiteral("put"), disk()};
        for (const QString& file : c.files) arguments << pathOf(file);
        const CommandRun run = dsk(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Besides the reason, the user is told that the disk was left alone.
        EXPECT_NE(run.err.find(disk().toStdString() + ": not changed\n"), std::string::npos)
            << run.err;
        // No path may be printed for the first file either, since it was not stored.
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(readFile(QStringLiteral("GAMES.DSK")), original);
    }
}

TEST_F(DskCommand, ReplaceTakesThePlaceOfTheFileOfThatName) {
    writeGames();
    // Seed 6 differs from the seed 1 of the stored title, so the old and the new file can be told
    // apart.
    const QByteArray newTitle = screenFile(6);
    writeFile(QStringLiteral("title.scr"), newTitle);
    const CommandRun run = dsk({QStringLiteral("put"), disk(), pathOf(QStringLiteral("title.scr")),
                                QStringLiteral("--replace")});
    ASSERT_EQ(run.status, 0) << run.err;
    const QByteArray after = readFile(QStringLiteral("GAMES.DSK"));
    EXPECT_EQ(storedBytes(after, "TITLE.SCR"), newTitle);
    EXPECT_EQ(storedBytes(after, "GAME.BIN"), game_);
    // The count stays at three, so the old entry is gone and the name is not there twice.
    EXPECT_EQ(diskOf(after).files().size(), 3u);
}

// 64 directory entries: the 65th file is refused, and the whole put with it.
TEST_F(DskCommand, AFullDirectoryRefusesThePut) {
    std::vector<StoredFile> files;
    // A one-byte file takes one directory entry and one block, so 63 files nearly fill the
    // directory while most of the disk is still free. It is the entries that run out here, not the
    // space.
    for (int i = 0; i < 63; ++i) {
        std::string name = std::to_string(i);
        name += ".BIN";
        files.push_back({name, textFile(1)});
    }
    writeFile(QStringLiteral("GAMES.DSK"), diskWith(files));
    writeFile(QStringLiteral("last.bin"), textFile(1));
    writeFile(QStringLiteral("over.bin"), textFile(1));
    const QByteArray original = readFile(QStringLiteral("GAMES.DSK"));
    // last.bin would take entry 64 and over.bin would need a 65th, so the refusal comes after the
    // first file has found its place.
    const CommandRun run = dsk({QStringLiteral("put"), disk(), pathOf(QStringLiteral("last.bin")),
                                pathOf(QStringLiteral("over.bin"))});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("over.bin: "), std::string::npos) << run.err;
    EXPECT_EQ(readFile(QStringLiteral("GAMES.DSK")), original);
    // The same file goes in alone, which shows that the last entry is usable and that the refused
    // put did not use it up.
    EXPECT_EQ(dsk({QStringLiteral("put"), disk(), pathOf(QStringLiteral("last.bin"))}).status, 0);
    EXPECT_EQ(diskOf(readFile(QStringLiteral("GAMES.DSK"))).files().size(), 64u);
}

// A FILE of a put may itself be in a disk: copied from one disk to another under its CPC name.
TEST_F(DskCommand, PutTakesAFileFromAnotherDisk) {
    writeGames();
    const QString other = pathOf(QStringLiteral("OTHER.DSK"));
    // OTHER.DSK does not exist yet, so the put also creates it. The file comes from user 3 of the
    // first disk but goes into user 0, since no --user is given.
    const CommandRun run =
        dsk({QStringLiteral("put"), other, disk() + QStringLiteral(":3:notes.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, (other + QStringLiteral(":NOTES.TXT\n")).toStdString());
    // The name changes only from lower to upper case, so no note about a different stored name is
    // expected.
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_EQ(storedBytes(readFile(QStringLiteral("OTHER.DSK")), "NOTES.TXT"), notes_);
}

// A SYSTEM disc in the extended container is listed and read as a DATA one is.
TEST_F(DskCommand, TheOtherContainerAndFormatAreListedAndRead) {
    const QByteArray title = screenFile(7);
    // This disk comes from the test's own builder, because diskWith() makes only DATA disks.
    writeFile(QStringLiteral("GAMES.DSK"),
              qBytes(test::DiskBuilder(test::DiskBuilder::Format::System,
                                       test::DiskBuilder::Container::Extended)
                         .file(0, 0, "TITLE", "SCR", spanOf(title), 2)
                         .bytes()));
    const CommandRun json = dsk({QStringLiteral("list"), disk(), QStringLiteral("--json")});
    ASSERT_EQ(json.status, 0) << json.err;
    const QJsonObject listed =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    // The same keys give "standard" and "data" for the disks of the other tests.
    EXPECT_EQ(listed[QStringLiteral("container")], QStringLiteral("extended"));
    EXPECT_EQ(listed[QStringLiteral("format")], QStringLiteral("system"));
    EXPECT_EQ(listed[QStringLiteral("files")].toArray().size(), 1);

    QDir().mkpath(pathOf(QStringLiteral("out")));
    ASSERT_EQ(dsk({QStringLiteral("get"), disk(), QStringLiteral("TITLE.SCR"), QStringLiteral("-o"),
                   pathOf(QStringLiteral("out"))})
                  .status,
              0);
    EXPECT_EQ(readFile(QStringLiteral("out/TITLE.SCR")), title);
    // A put keeps the disc's own format and container.
    writeFile(QStringLiteral("more.bin"), textFile(256));
    ASSERT_EQ(dsk({QStringLiteral("put"), disk(), pathOf(QStringLiteral("more.bin"))}).status, 0);
    // Read again after the put, which must add the file without turning the disk into a standard
    // DATA one.
    const formats::DiskImage after = diskOf(readFile(QStringLiteral("GAMES.DSK")));
    EXPECT_EQ(after.container(), formats::DiskContainer::Extended);
    EXPECT_EQ(after.format(), formats::DiskFormat::System);
    // The file that was there before the put must have kept its bytes.
    EXPECT_EQ(storedBytes(readFile(QStringLiteral("GAMES.DSK")), "TITLE.SCR"), title);
}

// A CPC name may hold any byte: taken out, it stays a file inside the folder it is written into.
TEST_F(DskCommand, ANameNoPcFileCouldHaveIsMadeSafe) {
    const QByteArray bytes = textFile(128);
    // Three names that trouble a PC: one with a path separator, one that means the parent folder,
    // and one with a control character. The hex escape ends before Y, which is no hex digit, so it
    // makes one byte.
    writeFile(QStringLiteral("GAMES.DSK"), qBytes(test::DiskBuilder()
                                                      .file(0, 0, "A/B", "SCR", spanOf(bytes), 2)
                                                      .file(1, 0, "..", "", spanOf(bytes), 3)
                                                      .file(2, 0, "X\x01Y", "BIN", spanOf(bytes), 4)
                                                      .bytes()));
    // The target lies one level down, so a file that escaped through ".." would land in out/,
    // which the test can inspect.
    QDir().mkpath(pathOf(QStringLiteral("out/deeper")));
    const QString out = pathOf(QStringLiteral("out/deeper"));
    // The names are looked up as the disk holds them; the replacement applies to the output name
    // only.
    const CommandRun run = dsk({QStringLiteral("get"), disk(), QStringLiteral("a/b.scr"),
                                QStringLiteral(".."), QStringLiteral("-o"), out});
    ASSERT_EQ(run.status, 0) << run.err;
    // The slash became an underscore, so no folder A is needed. The ".." below gets an underscore
    // in front and is then an ordinary file name.
    EXPECT_EQ(readFile(QStringLiteral("out/deeper/A_B.SCR")), bytes);
    EXPECT_EQ(readFile(QStringLiteral("out/deeper/_..")), bytes);
    // Lists files and not folders, so deeper does not count and the result must be empty.
    EXPECT_EQ(QDir(pathOf(QStringLiteral("out"))).entryList(QDir::Files), QStringList());
    const CommandRun list = dsk({QStringLiteral("list"), disk()});
    // The doubled backslash stands for one: the listing shows the control byte as the four
    // characters \x01, and the next check makes sure that the raw byte is not printed.
    EXPECT_NE(list.out.find("X\\x01Y.BIN"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find('\x01'), std::string::npos);
}

}  // namespace
}  // namespace tessel::cli::testing
