// `--hardware` on `render` and `info`: what the machine displays of snapshots and screen files,
// the picture written and the facts told, and what is refused.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_fixtures.h"
#include "tests/support/amsdos_file_builder.h"
#include "tests/support/snapshot_builder.h"

namespace tessel::cli::testing {
namespace {

QByteArray bytesOf(const test::Bytes& bytes) {
    // The constructor copies the bytes, so the result does not depend on the life of the argument.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Mode from `multiConfig`, pens 0 to 3 in hardware colours 0x14, 0x01, 0x0C, 0x12, border 0x10;
// the registers R1, R6, R9, R12 and R13 as given, the others standard.
test::Bytes snapshotWith(std::uint8_t multiConfig, std::array<std::uint8_t, 5> registers) {
    // The array lists R1, R6, R9, R12 and R13 in that order. Hardware colour 0x01 for pen 1 is
    // chosen with care: the hardware view shows it as grey 7F7F7F and the designed view as black,
    // which lets the tests tell the two views apart.
    test::SnapshotBuilder snapshot;
    snapshot.multiConfig(multiConfig);
    snapshot.palette({0x14, 0x01, 0x0C, 0x12, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
                      0x14, 0x14, 0x14, 0x10});
    snapshot.crtc({registers[0], registers[1], registers[2], registers[3], registers[4]});
    return snapshot.dump(test::patternedMemory(2)).bytes();
}

// A palette file: mode 0, pen n in hardware colour n, border hardware 0x0B.
QByteArray paletteFile() {
    // The file has 3 leading bytes, 12 bytes for each of 16 pens and 12 for the border, 207 in
    // all. Only the first byte of each group of 12 is set below; the others keep the filler 0x54,
    // so reading a later one would give a different colour.
    QByteArray bytes(3 + 16 * 12 + 12, char(0x54));
    bytes[0] = 0;
    // The colour number is stored with 0x40 added: pen 1 lies at offset 15 as 0x41.
    for (int pen = 0; pen < 16; ++pen) bytes[3 + pen * 12] = char(0x40 | pen);
    // The border follows the pens at offset 195, and 0x4B is hardware colour 0x0B with the same
    // 0x40 added.
    bytes[3 + 16 * 12] = char(0x4B);
    return bytes;
}

class HardwareOption : public CliTest {
protected:
    QJsonObject info(const QString& name, int expectedStatus = 0) const {
        // The status is checked with EXPECT because a function that returns a value cannot use the
        // ASSERT macros. Output that is not JSON gives an empty object, and the caller's field
        // checks then fail.
        const CommandRun run = runTessel({QStringLiteral("info"), pathOf(name),
                                          QStringLiteral("--hardware"), QStringLiteral("--json")});
        EXPECT_EQ(run.status, expectedStatus) << run.err;
        return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    }
};

TEST_F(HardwareOption, InfoTellsWhatTheMachineShows) {
    const codec::ScreenBytes screen = randomScreen(3);
    writeFile(QStringLiteral("std.sna"), bytesOf(snapshotWith(0x8D, {40, 25, 7, 0x30, 0})));
    writeFile(QStringLiteral("over.sna"), bytesOf(snapshotWith(0x8C, {48, 34, 7, 0x0C, 0x10})));
    writeFile(QStringLiteral("demo.scr"), bytesOf(test::AmsdosFileBuilder(screen).bytes()));
    // These are the bare screen bytes without an AMSDOS header, in contrast to `demo.scr`.
    writeFile(QStringLiteral("raw.scr"), QByteArray(reinterpret_cast<const char*>(screen.data()),
                                                    static_cast<qsizetype>(screen.size())));
    // The palette file belongs to `raw.scr` by its base name, and its extension is in mixed case
    // on purpose: it must still be found.
    writeFile(QStringLiteral("raw.Pal"), paletteFile());
    struct Case {
        const char* name;
        int displayedMode, address, r1, r6, r9, r12, r13, width, height;
        const char* palette;
        const char* pen1;
        const char* border;
    };
    // The expected values follow from the registers. For `over.sna`, 0x0C10 gives page 0 and
    // offset 0x10 * 2 = 0x0020; 48 characters are 96 bytes or 192 pixels in mode 0, and 34 rows of
    // 8 lines are 272. The palette column says where the colours come from: the snapshot header,
    // the defaults or the palette file. `raw.scr` takes its mode 0 from the palette file as well.
    const Case cases[] = {
        {"std.sna", 1, 0xC000, 40, 25, 7, 0x30, 0, 320, 200, "header", "7F7F7F", "00007F"},
        {"over.sna", 0, 0x0020, 48, 34, 7, 0x0C, 0x10, 192, 272, "header", "7F7F7F", "00007F"},
        {"demo.scr", 1, 0xC000, 40, 25, 7, 0x30, 0, 320, 200, "default", "FFFF00", "00007F"},
        {"raw.scr", 0, 0xC000, 40, 25, 7, 0x30, 0, 160, 200, "pal-file", "7F7F7F", "FFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject object = info(QString::fromLatin1(c.name));
        EXPECT_EQ(object[QStringLiteral("displayed_mode")].toInt(), c.displayedMode);
        EXPECT_EQ(object[QStringLiteral("screen_address")].toInt(), c.address);
        const QJsonObject crtc = object[QStringLiteral("crtc")].toObject();
        EXPECT_EQ(crtc[QStringLiteral("R1")].toInt(), c.r1);
        EXPECT_EQ(crtc[QStringLiteral("R6")].toInt(), c.r6);
        EXPECT_EQ(crtc[QStringLiteral("R9")].toInt(), c.r9);
        EXPECT_EQ(crtc[QStringLiteral("R12")].toInt(), c.r12);
        EXPECT_EQ(crtc[QStringLiteral("R13")].toInt(), c.r13);
        EXPECT_EQ(object[QStringLiteral("width")].toInt(), c.width);
        EXPECT_EQ(object[QStringLiteral("height")].toInt(), c.height);
        EXPECT_EQ(object[QStringLiteral("palette")].toString(), QString::fromLatin1(c.palette));
        const QJsonArray colours = object[QStringLiteral("colours")].toArray();
        // Entries 0 to 15 are the pens and 16 is the border. A wrong size stops the test before
        // the entries are read.
        ASSERT_EQ(colours.size(), 17);
        EXPECT_EQ(colours[1].toString(), QString::fromLatin1(c.pen1));
        EXPECT_EQ(colours[16].toString(), QString::fromLatin1(c.border));
        // The designed facts stay as they are.
        EXPECT_EQ(object[QStringLiteral("mode")].toInt(),
                  std::string(c.name) == "over.sna" ? 0 : 1);
    }
}

TEST_F(HardwareOption, WithoutItInfoAndRenderAreAsDesigned) {
    writeFile(QStringLiteral("over.sna"), bytesOf(snapshotWith(0x8C, {48, 34, 7, 0x0C, 0x10})));
    const CommandRun run = runTessel(
        {QStringLiteral("info"), pathOf(QStringLiteral("over.sna")), QStringLiteral("--json")});
    EXPECT_EQ(run.status, 0);
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_FALSE(object.contains(QStringLiteral("crtc")));
    EXPECT_FALSE(object.contains(QStringLiteral("colours")));
    // A picture has no display registers. With the option, `info` still succeeds on it and just
    // leaves the hardware facts out.
    savePicture(QStringLiteral("photo.bmp"), QImage(8, 8, QImage::Format_RGB32));
    const CommandRun picture =
        runTessel({QStringLiteral("info"), pathOf(QStringLiteral("photo.bmp")),
                   QStringLiteral("--hardware"), QStringLiteral("--json")});
    EXPECT_EQ(picture.status, 0) << picture.err;
    EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(picture.out))
                     .object()
                     .contains(QStringLiteral("crtc")));
}

TEST_F(HardwareOption, InfoAsTextAndTheNoteOfAnUnusablePaletteFile) {
    writeFile(QStringLiteral("pic.scr"), bytesOf(test::AmsdosFileBuilder(randomScreen(5)).bytes()));
    // Twenty bytes are far fewer than the 207 that paletteFile builds, so the file is found but
    // cannot be used.
    writeFile(QStringLiteral("pic.pal"), QByteArray(20, '\0'));
    const CommandRun run = runTessel(
        {QStringLiteral("info"), pathOf(QStringLiteral("pic.scr")), QStringLiteral("--hardware")});
    EXPECT_EQ(run.status, 0) << run.err;
    // The address is printed in hexadecimal and the registers in decimal, so R12 = 0x30 appears as
    // 48. The expected text ends after pen 1.
    EXPECT_NE(run.out.find(
                  "displayed_mode: 1\nscreen_address: &C000\ncrtc: R1=40 R6=25 R9=7 R12=48 R13=0\n"
                  "width: 320\nheight: 200\npalette: default\ncolours: 00007F FFFF00 "),
              std::string::npos)
        << run.out;
    // The note goes to the error stream, which keeps the facts on standard output free of it.
    EXPECT_NE(run.err.find("pic.pal: the palette file is too short"), std::string::npos) << run.err;

    // Every command that reads the file in the hardware view says what it passed over, and still
    // succeeds with the default inks.
    for (const char* command : {"render", "bin", "txt"}) {
        const CommandRun other =
            runTessel({QString::fromLatin1(command), pathOf(QStringLiteral("pic.scr")),
                       QStringLiteral("--hardware")});
        EXPECT_EQ(other.status, 0) << command << ": " << other.err;
        EXPECT_NE(other.err.find("pic.pal: the palette file is too short"), std::string::npos)
            << command << ": " << other.err;
    }
}

TEST_F(HardwareOption, RenderWritesTheDisplayedArea) {
    writeFile(QStringLiteral("over.sna"), bytesOf(snapshotWith(0x8D, {48, 34, 7, 0x0C, 0x10})));
    writeFile(QStringLiteral("std.sna"), bytesOf(snapshotWith(0x8D, {40, 25, 7, 0x30, 0})));
    struct Case {
        const char* name;
        const char* out;
        int width, height;
    };
    // Both snapshots are in mode 1, so the width is R1 * 8: 48 gives 384 and 40 gives 320. The two
    // output names also cover both picture formats.
    for (const Case& c :
         {Case{"over.sna", "over.png", 384, 272}, Case{"std.sna", "std.bmp", 320, 200}}) {
        SCOPED_TRACE(c.name);
        const CommandRun run = runTessel({QStringLiteral("render"), QStringLiteral("--hardware"),
                                          pathOf(QString::fromLatin1(c.name)), QStringLiteral("-o"),
                                          pathOf(QString::fromLatin1(c.out))});
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage image(pathOf(QString::fromLatin1(c.out)));
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
    }
    // The standard registers give the designed picture, apart from the repeated colour of pen 1.
    const CommandRun designed =
        runTessel({QStringLiteral("render"), pathOf(QStringLiteral("std.sna")),
                   QStringLiteral("-o"), pathOf(QStringLiteral("designed.bmp"))});
    ASSERT_EQ(designed.status, 0) << designed.err;
    // Both pictures are brought to one pixel format, so that unequal pixel values mean unequal
    // colours and not a different storage.
    const QImage machine =
        QImage(pathOf(QStringLiteral("std.bmp"))).convertToFormat(QImage::Format_RGB32);
    const QImage plain =
        QImage(pathOf(QStringLiteral("designed.bmp"))).convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (machine.pixel(x, y) != plain.pixel(x, y)) {
                // Only pixels of pen 1 may differ: grey in the hardware view and black in the
                // designed one. Any other pair of colours fails.
                ++differing;
                EXPECT_EQ(rgbAt(machine, x, y), codec::makeRgb(127, 127, 127));
                EXPECT_EQ(rgbAt(plain, x, y), codec::makeRgb(0, 0, 0));
            }
    // Without a single differing pixel the checks inside the loop would never have run, and the
    // test would prove nothing about pen 1.
    EXPECT_GT(differing, 0);
}

TEST_F(HardwareOption, RefusesWhatTheMachineWouldNotShow) {
    // R1 = 0 leaves the display without any width.
    writeFile(QStringLiteral("none.sna"), bytesOf(snapshotWith(0x8D, {0, 25, 7, 0x30, 0})));
    const auto before = contents();
    const CommandRun render = runTessel({QStringLiteral("render"), QStringLiteral("--hardware"),
                                         pathOf(QStringLiteral("none.sna"))});
    EXPECT_NE(render.status, 0);
    EXPECT_NE(render.err.find("the CRTC registers display no screen"), std::string::npos)
        << render.err;
    const CommandRun info = runTessel(
        {QStringLiteral("info"), QStringLiteral("--hardware"), pathOf(QStringLiteral("none.sna"))});
    EXPECT_NE(info.status, 0);
    // No `-o` was given, so this also shows that the refused commands left no output under a
    // default name.
    EXPECT_EQ(contents(), before);
    // `none.sna` would be refused anyway, so the exact status 2 is what shows that the pair of
    // options was rejected.
    const CommandRun mixed =
        runTessel({QStringLiteral("render"), QStringLiteral("--hardware"), QStringLiteral("--mode"),
                   QStringLiteral("0"), pathOf(QStringLiteral("none.sna"))});
    EXPECT_EQ(mixed.status, 2);
    EXPECT_EQ(contents(), before);
}

}  // namespace
}  // namespace tessel::cli::testing
