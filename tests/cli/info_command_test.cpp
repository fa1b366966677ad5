// `tessel info`: what the window shows after selecting a file at start-up, as JSON and as text.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_fixtures.h"
#include "tests/support/snapshot_builder.h"

namespace tessel::cli::testing {
namespace {

// Runs `info` on files written by each test and compares the complete answer, first as JSON
// objects and then as text. The files are chosen so that each source of a value appears: header
// fields, fields beyond the end of a short header, memory stored as a dump or in chunks, and files
// that are not snapshots. The info() helper covers the JSON side and checks the exit status and
// the syntax on the way, while the text test compares the output directly.
class InfoCommand : public CliTest {
protected:
    QJsonObject info(const QString& name) const {
        const CommandRun run =
            runTessel({QStringLiteral("info"), pathOf(name), QStringLiteral("--json")});
        // On failure the checks print the error text or the raw output and go on. Text that cannot
        // be parsed gives an empty object, which then differs from the expected one.
        EXPECT_EQ(run.status, 0) << run.err;
        QJsonParseError error{};
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
        return document.object();
    }
};

QByteArray bytesOf(const test::Bytes& bytes) {
    // Copies the builder's bytes into the type that writeFile is given.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

QJsonArray inkArray(const codec::PenInkTable& inks) {
    QJsonArray array;
    // Keeps the order of the pens, which counts when JSON arrays are compared.
    for (const auto ink : inks) array.append(ink);
    return array;
}

TEST_F(InfoCommand, JsonGivesKindModeInksAndTheSnapshotFields) {
    SnapshotSpec modeOne;
    SnapshotSpec versionTwo;
    versionTwo.version = 2;
    versionTwo.multiConfig = 0x8E;  // mode 2, whatever the version
    versionTwo.dumpKb = 128;
    // Entry 16 follows the sixteen pens and is the border.
    versionTwo.palette[16] = 0x0B;  // border white, firmware 26
    SnapshotSpec shortOne;  // every field from the palette on lies beyond its end and reads 0
    // At 40 bytes the version can still be read, so it is reported as 3, but the mode, the colours
    // and the dump size read 0.
    shortOne.size = 40;
    writeFile(QStringLiteral("one.sna"), snapshotBytes(modeOne));
    // The extension in capitals must still be recognised as a snapshot.
    writeFile(QStringLiteral("two.SNA"), snapshotBytes(versionTwo));
    writeFile(QStringLiteral("short.sna"), snapshotBytes(shortOne));
    writeFile(QStringLiteral("demo.scr"), amsdosScreenBytes(randomScreen(1)));
    // Three bytes are far too few for a screen, yet `info` still answers with kind `screen`, mode
    // 1 and the default inks.
    writeFile(QStringLiteral("tiny.bin"), QByteArray(3, '\0'));
    savePicture(QStringLiteral("photo.bmp"), QImage(8, 8, QImage::Format_RGB32));
    // Memory in chunks, named in file order; a dump followed by the extras of a later version.
    const test::Bytes chunked = test::SnapshotBuilder()
                                    .chunk("MEM0", test::Bytes(0x10000, 0))
                                    .chunk("ROMS", test::Bytes(5, 1))
                                    .chunk("DSCA", test::Bytes{})
                                    .bytes();
    const test::Bytes dumpWithExtras = test::SnapshotBuilder()
                                           .dump(test::Bytes(0x10000, 0))
                                           .chunk("CPC+", test::Bytes(3, 2))
                                           .bytes();
    writeFile(QStringLiteral("chunks.sna"), bytesOf(chunked));
    writeFile(QStringLiteral("extras.sna"), bytesOf(dumpWithExtras));

    struct Case {
        QString name;
        QJsonObject expected;
    };
    // For files that are not snapshots the snapshot fields are present with the value null, which
    // is not the same as being left out.
    const QJsonValue null = QJsonValue::Null;
    const QJsonArray defaults = inkArray(codec::kDefaultPenInks);
    codec::PenInkTable hardwareZero{};
    // Hardware colour 0 is firmware colour 13, so a palette of zeros, whether beyond the end of
    // the file or never set in the builder, is reported as thirteens.
    hardwareZero.fill(13);
    const QJsonValue dump = QStringLiteral("dump");
    // An empty list means a snapshot without chunks, while null in the same field means that the
    // file is not a snapshot.
    const QJsonArray none;
    // Each object lists all the fields expected, and the comparison is exact: a field that is
    // missing, added or of another type fails. `dump_kb` counts only a plain dump, so `chunks.sna`
    // reports 0 although its MEM0 chunk holds 64 KB, and `extras.sna` reports 64 along with its
    // chunk. The picture has mode 255 where the other files have 0 to 2.
    const Case cases[] = {
        {QStringLiteral("one.sna"),
         {{QStringLiteral("kind"), QStringLiteral("snapshot")},
          {QStringLiteral("mode"), 1},
          {QStringLiteral("inks"), QJsonArray{0, 26, 6, 18, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
          {QStringLiteral("border"), 1},
          {QStringLiteral("version"), 3},
          {QStringLiteral("dump_kb"), 64},
          {QStringLiteral("memory"), dump},
          {QStringLiteral("chunks"), none}}},
        {QStringLiteral("two.SNA"),
         {{QStringLiteral("kind"), QStringLiteral("snapshot")},
          {QStringLiteral("mode"), 2},
          {QStringLiteral("inks"), inkArray(inksOf(versionTwo))},
          {QStringLiteral("border"), 26},
          {QStringLiteral("version"), 2},
          {QStringLiteral("dump_kb"), 128},
          {QStringLiteral("memory"), dump},
          {QStringLiteral("chunks"), none}}},
        {QStringLiteral("short.sna"),
         {{QStringLiteral("kind"), QStringLiteral("snapshot")},
          {QStringLiteral("mode"), 0},
          {QStringLiteral("inks"), inkArray(hardwareZero)},
          {QStringLiteral("border"), 13},
          {QStringLiteral("version"), 3},
          {QStringLiteral("dump_kb"), 0},
          {QStringLiteral("memory"), dump},
          {QStringLiteral("chunks"), none}}},
        {QStringLiteral("chunks.sna"),
         {{QStringLiteral("kind"), QStringLiteral("snapshot")},
          {QStringLiteral("mode"), 1},
          {QStringLiteral("inks"), inkArray(hardwareZero)},
          {QStringLiteral("border"), 13},
          {QStringLiteral("version"), 3},
          {QStringLiteral("dump_kb"), 0},
          {QStringLiteral("memory"), QStringLiteral("chunks")},
          {QStringLiteral("chunks"),
           QJsonArray{QStringLiteral("MEM0"), QStringLiteral("ROMS"), QStringLiteral("DSCA")}}}},
        {QStringLiteral("extras.sna"),
         {{QStringLiteral("kind"), QStringLiteral("snapshot")},
          {QStringLiteral("mode"), 1},
          {QStringLiteral("inks"), inkArray(hardwareZero)},
          {QStringLiteral("border"), 13},
          {QStringLiteral("version"), 3},
          {QStringLiteral("dump_kb"), 64},
          {QStringLiteral("memory"), dump},
          {QStringLiteral("chunks"), QJsonArray{QStringLiteral("CPC+")}}}},
        {QStringLiteral("demo.scr"),
         {{QStringLiteral("kind"), QStringLiteral("screen")},
          {QStringLiteral("mode"), 1},
          {QStringLiteral("inks"), defaults},
          {QStringLiteral("border"), null},
          {QStringLiteral("version"), null},
          {QStringLiteral("dump_kb"), null},
          {QStringLiteral("memory"), null},
          {QStringLiteral("chunks"), null}}},
        {QStringLiteral("tiny.bin"),
         {{QStringLiteral("kind"), QStringLiteral("screen")},
          {QStringLiteral("mode"), 1},
          {QStringLiteral("inks"), defaults},
          {QStringLiteral("border"), null},
          {QStringLiteral("version"), null},
          {QStringLiteral("dump_kb"), null},
          {QStringLiteral("memory"), null},
          {QStringLiteral("chunks"), null}}},
        {QStringLiteral("photo.bmp"),
         {{QStringLiteral("kind"), QStringLiteral("picture")},
          {QStringLiteral("mode"), 255},
          {QStringLiteral("inks"), defaults},
          {QStringLiteral("border"), null},
          {QStringLiteral("version"), null},
          {QStringLiteral("dump_kb"), null},
          {QStringLiteral("memory"), null},
          {QStringLiteral("chunks"), null}}},
    };
    for (const Case& c : cases) {
        // The trace names the file, since all cases fail on the same line.
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(info(c.name), c.expected);
    }
}

TEST_F(InfoCommand, TextNamesTheSameFields) {
    // A default SnapshotSpec gives the same values as `one.sna` in the JSON test, so the two forms
    // of output can be compared by eye.
    writeFile(QStringLiteral("one.sna"), snapshotBytes(SnapshotSpec{}));
    writeFile(QStringLiteral("demo.scr"), amsdosScreenBytes(randomScreen(1)));
    const test::Bytes chunked = test::SnapshotBuilder()
                                    .chunk("MEM0", test::Bytes(0x10000, 0))
                                    .chunk("ROMS", test::Bytes(5, 1))
                                    .bytes();
    writeFile(QStringLiteral("chunks.sna"), bytesOf(chunked));
    // The whole output is compared, order and line ends included. A snapshot without chunks still
    // gets the line `chunks:`, with no space after the colon.
    EXPECT_EQ(runTessel({QStringLiteral("info"), pathOf(QStringLiteral("one.sna"))}).out,
              "kind: snapshot\nmode: 1\ninks: 0 26 6 18 1 2 3 4 5 6 7 8 9 10 11 12\n"
              "border: 1\nversion: 3\ndump_kb: 64\nmemory: dump\nchunks:\n");
    // The chunk names follow on one line, separated by spaces, in the order they have in the file.
    EXPECT_EQ(runTessel({QStringLiteral("info"), pathOf(QStringLiteral("chunks.sna"))}).out,
              "kind: snapshot\nmode: 1\ninks: 13 13 13 13 13 13 13 13 13 13 13 13 13 13 13 13\n"
              "border: 13\nversion: 3\ndump_kb: 0\nmemory: chunks\nchunks: MEM0 ROMS\n");
    // Where JSON gives null the text leaves the line out, so a screen file has only three lines.
    // The numbers are the default inks written out.
    EXPECT_EQ(runTessel({QStringLiteral("info"), pathOf(QStringLiteral("demo.scr"))}).out,
              "kind: screen\nmode: 1\ninks: 1 24 20 6 26 0 2 8 10 12 14 16 18 22 3 4\n");
}

}  // namespace
}  // namespace tessel::cli::testing
