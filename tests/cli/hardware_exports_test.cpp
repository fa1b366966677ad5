// `--hardware` on `bin`, `txt` (in each --format) and `patch`: what the machine displays written as
// a standard screen, a screen patched where the snapshot's CRTC displays it, the warnings and the
// refusals.
#include <QDir>
#include <QFile>

#include "cli_fixtures.h"
#include "codec/encoder.h"
#include "formats/data_listing.h"
#include "formats/hex_listing.h"
#include "platform/canvas.h"
#include "tests/support/amsdos_file_builder.h"
#include "tests/support/snapshot_builder.h"

namespace tessel::cli::testing {
namespace {

// The tests put this memory into a snapshot, run the program on it and compare what was written
// with screens that shownScreen reads from the same array through the display registers. A byte
// fetched from a wrong address therefore shows up as a difference in the exported or patched file.
const codec::BaseMemory kMemory = test::patternedMemory(4);

using Registers = test::DisplayRegisters;

// Pens 0 to 3 in four different colours (hardware 0x14, 0x0B, 0x0C, 0x12), the registers R1, R6,
// R9, R12 and R13 as given, the others standard; a plain dump of kMemory.
QByteArray snapshotWith(const Registers& r, std::uint8_t multiConfig = 0x8D) {
    // The palette takes sixteen pens and then the border as its seventeenth value. The low two
    // bits of `multiConfig` choose the mode: 0x8D is mode 1, 0x8C mode 0 and 0x8E mode 2.
    test::SnapshotBuilder snapshot;
    snapshot.multiConfig(multiConfig);
    snapshot.palette({0x14, 0x0B, 0x0C, 0x12, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
                      0x14, 0x14, 0x14, 0x10});
    snapshot.crtc(r);
    return qBytes(snapshot.dump(kMemory).bytes());
}

// The memory address of byte `x` of displayed line `y`, from the address rule.
int addressOf(const Registers& r, int y, int x) {
    // R9 holds the number of lines in a character row minus one, and only its low five bits count:
    // 7 gives 8 lines.
    const int lines = (r.r9 & 31) + 1;
    const int ma = ((r.r12 & 63) * 256 + r.r13 + (y / lines) * r.r1 + x / 2) % 16384;
    return (((ma & 0x3000) << 2) | (((y % lines) & 7) << 11) | ((ma & 0x3FF) << 1)) + (x & 1);
}

// The displayed bytes of the top-left 80x200, zero elsewhere.
codec::ScreenBytes shownScreen(const Registers& r) {
    // The braces zero the array, and the loops below leave the bytes outside a small display area
    // at that value.
    codec::ScreenBytes screen{};
    // The area is measured in bytes and lines, so the mode plays no part. kOverscan has 96 bytes
    // by 272 lines and is cut to 80 by 200; 32x20 characters give 64 by 160, below both limits.
    const int width = std::min(r.r1 * 2, 80), height = std::min(r.r6 * (r.r9 + 1), 200);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            screen[codec::screenIndex(y, x)] = kMemory[addressOf(r, y, x)];
    return screen;
}

// `snapshot` with the shown bytes of `screen` at their CRTC addresses.
QByteArray patchedThroughCrtc(QByteArray snapshot, const Registers& r,
                              const codec::ScreenBytes& screen) {
    // The loops cover the full 80x200 whatever `r` says, so `r` has to describe 40x25 characters
    // of 8 lines. The offset 0x100 skips the snapshot header in front of the memory dump. Bytes
    // that are not displayed keep their value, so comparing whole files also shows that the header
    // and the rest of the memory were left alone.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 80; ++x)
            snapshot[0x100 + addressOf(r, y, x)] =
                static_cast<char>(screen[codec::screenIndex(y, x)]);
    return snapshot;
}

// The start 0x3370 lies at &C6E0. After 144 characters, at character 24 of row 3 counted from 0,
// the low ten bits run over and the display goes on at &C000, so a straight copy of the page would
// not match.
const Registers kScrolled{40, 25, 7, 0x33, 0x70};
// The start 0x0C10 lies at &0020. Bits 10 and 11 are both set, so after 1008 characters, exactly
// 21 rows of 48, the carry reaches the page bits and the next row is read from &4000. The 25 rows
// that fit a standard screen cross that border.
const Registers kOverscan{48, 34, 7, 0x0C, 0x10};

class HardwareExports : public CliTest {
protected:
    // The list is taken by value because it is rewritten: an argument with a dot counts as a file
    // name and becomes a path in the test's folder, output names such as `listing.bin` included. A
    // folder name without a dot has to go through pathOf at the call, and a file kept elsewhere
    // needs runTessel directly.
    CommandRun run(QStringList arguments) const {
        for (QString& argument : arguments)
            if (argument.contains(QLatin1Char('.'))) argument = pathOf(argument);
        return runTessel(arguments);
    }
};

TEST_F(HardwareExports, BinAndTxtWriteTheDisplayedAreaAsAStandardScreen) {
    writeFile(QStringLiteral("scrolled.sna"), snapshotWith(kScrolled));
    // Only the mode bits differ from the first snapshot, so both must export the same bytes: a
    // screen is copied byte by byte, whatever pixels the mode makes of it.
    writeFile(QStringLiteral("mode0.sna"), snapshotWith(kScrolled, 0x8C));
    for (const char* name : {"scrolled.sna", "mode0.sna"}) {
        SCOPED_TRACE(name);
        const QString file = QString::fromLatin1(name);
        const CommandRun bin = run({QStringLiteral("bin"), file, QStringLiteral("--hardware")});
        ASSERT_EQ(bin.status, 0) << bin.err;
        EXPECT_EQ(bin.err, "");
        const QString binName = file.toUpper() + QStringLiteral(".BIN");
        EXPECT_EQ(bin.out, pathOf(binName).toStdString() + "\n");
        // The screen bytes start after the 128-byte AMSDOS header.
        EXPECT_EQ(screenAt(readFile(binName), 128), shownScreen(kScrolled));

        const CommandRun txt = run({QStringLiteral("txt"), QStringLiteral("--hardware"), file});
        ASSERT_EQ(txt.status, 0) << txt.err;
        EXPECT_EQ(readFile(file + QStringLiteral(".txt")).toStdString(),
                  formats::hexListingText(name, shownScreen(kScrolled)));

        // The data listings hold the same screen.
        const std::string label = formats::listingNameOf(name);
        // Each format writes a file with its own extension, `.asm` or `.c`, so both can be checked
        // after the loop.
        for (const char* format : {"db", "c"}) {
            const CommandRun data = run({QStringLiteral("txt"), file, QStringLiteral("--hardware"),
                                         QStringLiteral("--format"), QString::fromLatin1(format)});
            ASSERT_EQ(data.status, 0) << data.err;
        }
        EXPECT_EQ(readFile(file + QStringLiteral(".asm")).toStdString(),
                  formats::dbListingText(label, shownScreen(kScrolled)));
        EXPECT_EQ(readFile(file + QStringLiteral(".c")).toStdString(),
                  formats::cArrayText(label, shownScreen(kScrolled)));
    }
    // Without the option the designed rules stay: memory at &C000, mode-1 snapshots only.
    const CommandRun designed = run({QStringLiteral("bin"), QStringLiteral("scrolled.sna")});
    ASSERT_EQ(designed.status, 0) << designed.err;
    EXPECT_EQ(screenAt(readFile(QStringLiteral("SCROLLED.SNA.BIN")), 128),
              shownScreen(Registers{}));
    EXPECT_EQ(run({QStringLiteral("txt"), QStringLiteral("mode0.sna")}).status, 1);
    EXPECT_EQ(
        run({QStringLiteral("txt"), QStringLiteral("mode0.sna"), QStringLiteral("--format=db")})
            .status,
        1);
    const CommandRun designedData =
        run({QStringLiteral("txt"), QStringLiteral("scrolled.sna"), QStringLiteral("--format=c")});
    ASSERT_EQ(designedData.status, 0) << designedData.err;
    EXPECT_EQ(readFile(QStringLiteral("scrolled.sna.c")).toStdString(),
              formats::cArrayText("scrolled_sna", shownScreen(Registers{})));
}

TEST_F(HardwareExports, ALargerOrSmallerAreaIsWrittenWithAWarning) {
    writeFile(QStringLiteral("over.sna"), snapshotWith(kOverscan));
    // 0x8E is mode 2 with eight pixels to a byte: 32 characters are 64 bytes or 512 pixels, and 20
    // rows of 8 lines are 160 lines.
    writeFile(QStringLiteral("small.sna"), snapshotWith({32, 20, 7, 0x30, 0}, 0x8E));
    writeFile(QStringLiteral("std.sna"), snapshotWith({}));
    QDir(pathOf(QString())).mkdir(QStringLiteral("out"));
    // Three jobs may finish in any order, yet the error text is compared as a whole, so the
    // warnings have to follow the order of the arguments. `std.sna` stands between the other two
    // and must add nothing.
    const CommandRun batch =
        run({QStringLiteral("bin"), QStringLiteral("--hardware"), QStringLiteral("-j"),
             QStringLiteral("3"), QStringLiteral("over.sna"), QStringLiteral("std.sna"),
             QStringLiteral("small.sna"), QStringLiteral("-o"), pathOf(QStringLiteral("out"))});
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.err,
              pathOf(QStringLiteral("over.sna")).toStdString() +
                  ": the CPC displays 384x272; only its top-left 320x200 is written\n" +
                  pathOf(QStringLiteral("small.sna")).toStdString() +
                  ": the CPC displays 512x160; the rest of the 640x200 written is zero bytes\n");
    EXPECT_EQ(screenAt(readFile(QStringLiteral("out/OVER.SNA.BIN")), 128), shownScreen(kOverscan));
    EXPECT_EQ(screenAt(readFile(QStringLiteral("out/SMALL.SNA.BIN")), 128),
              shownScreen({32, 20, 7, 0x30, 0}));

    const CommandRun txt =
        run({QStringLiteral("txt"), QStringLiteral("over.sna"), QStringLiteral("--hardware")});
    EXPECT_EQ(txt.status, 0);
    EXPECT_NE(txt.err.find("only its top-left 320x200 is written"), std::string::npos) << txt.err;
}

TEST_F(HardwareExports, PatchPutsTheScreenWhereTheCrtcDisplaysIt) {
    // This copy in memory is never patched. It is the base of each expected file and restores the
    // target between the steps.
    const QByteArray target = snapshotWith(kScrolled);
    const codec::ScreenBytes screen = randomScreen(8);
    writeFile(QStringLiteral("target.sna"), target);
    writeFile(QStringLiteral("shown.scr"), qBytes(test::AmsdosFileBuilder(screen).bytes()));
    const CommandRun patched = run({QStringLiteral("patch"), QStringLiteral("--hardware"),
                                    QStringLiteral("target.sna"), QStringLiteral("shown.scr")});
    ASSERT_EQ(patched.status, 0) << patched.err;
    EXPECT_EQ(patched.out, pathOf(QStringLiteral("target.sna")).toStdString() + "\n");
    EXPECT_EQ(readFile(QStringLiteral("target.sna")),
              patchedThroughCrtc(target, kScrolled, screen));

    // A snapshot source is taken as it is shown: the top-left of an overscan screen, with the
    // warning.
    writeFile(QStringLiteral("target.sna"), target);
    writeFile(QStringLiteral("over.sna"), snapshotWith(kOverscan));
    const CommandRun fromOverscan = run({QStringLiteral("patch"), QStringLiteral("target.sna"),
                                         QStringLiteral("over.sna"), QStringLiteral("--hardware")});
    ASSERT_EQ(fromOverscan.status, 0) << fromOverscan.err;
    EXPECT_NE(fromOverscan.err.find("only its top-left 320x200 is written"), std::string::npos);
    // Two sets of registers take part: the source is read through kOverscan and its bytes are
    // written through kScrolled.
    EXPECT_EQ(readFile(QStringLiteral("target.sna")),
              patchedThroughCrtc(target, kScrolled, shownScreen(kOverscan)));

    // A picture is matched against the snapshot's pens, as without the option.
    writeFile(QStringLiteral("target.sna"), target);
    // These are the colours of the snapshot's pens 0 to 3, in the same order, so each pixel has an
    // exact match and the expected bytes follow from the pens drawn.
    const PenPicture picture =
        penPicture(320, 200,
                   {codec::firmwareColourRgb(0), codec::firmwareColourRgb(26),
                    codec::firmwareColourRgb(6), codec::firmwareColourRgb(18)},
                   3);
    savePicture(QStringLiteral("pic.png"), picture.image);
    const CommandRun fromPicture = run({QStringLiteral("patch"), QStringLiteral("target.sna"),
                                        QStringLiteral("pic.png"), QStringLiteral("--hardware")});
    ASSERT_EQ(fromPicture.status, 0) << fromPicture.err;
    EXPECT_EQ(readFile(QStringLiteral("target.sna")),
              patchedThroughCrtc(target, kScrolled, expectedScreenOf(picture)));
}

TEST_F(HardwareExports, PatchFitsAPictureInTheModeTheCpcDisplays) {
    const QByteArray target = snapshotWith(kScrolled, 0x8E);  // mode 2
    writeFile(QStringLiteral("target.sna"), target);
    // The braces leave ink 0, black, for pen 0; mode 2 has no pens beyond 0 and 1.
    codec::PenInkTable inks{};
    inks[1] = 26;  // the snapshot's pens 0 and 1: black and bright white
    const ModePicture drawn = cellPicture(2, inks, 6);
    savePicture(QStringLiteral("pic.png"), drawn.picture);
    const CommandRun patched =
        run({QStringLiteral("patch"), QStringLiteral("target.sna"), QStringLiteral("pic.png"),
             QStringLiteral("--hardware"), QStringLiteral("--fit")});
    ASSERT_EQ(patched.status, 0) << patched.err;
    EXPECT_EQ(patched.out,
              "inks: 0,26\n" + pathOf(QStringLiteral("target.sna")).toStdString() + "\n");
    // The expected bytes come from encoding the drawn mode-2 canvas with the same two colours, not
    // from the picture file that the program has to fit.
    const codec::ScreenBytes screen =
        codec::encodeScreen(2, platform::rgbCanvasOf(drawn.screen).span(),
                            {codec::firmwareColourRgb(0), codec::firmwareColourRgb(26)});
    EXPECT_EQ(readFile(QStringLiteral("target.sna")),
              patchedThroughCrtc(target, kScrolled, screen));
}

TEST_F(HardwareExports, RefusalsLeaveEveryFileAsItWas) {
    writeFile(QStringLiteral("over.sna"), snapshotWith(kOverscan));
    writeFile(QStringLiteral("tall.sna"), snapshotWith({40, 25, 15, 0x30, 0}));
    writeFile(QStringLiteral("std.sna"), snapshotWith({}));
    writeFile(QStringLiteral("mode0.sna"), snapshotWith({}, 0x8C));
    writeFile(QStringLiteral("none.sna"), snapshotWith({0, 25, 7, 0x30, 0}));
    savePicture(QStringLiteral("pic.png"), QImage(8, 8, QImage::Format_RGB32));
    // Taken once all the inputs exist, so that each refusal can be compared with the same state.
    const auto before = contents();
    struct Case {
        QStringList arguments;
        int status;
        const char* message;
    };
    const QString hw = QStringLiteral("--hardware");
    // Status 1 goes with files whose contents do not suit the command, status 2 with options that
    // exclude each other. `tall.sna` has the right 40x25 characters, but R9 = 15 makes them 16
    // lines high, and `none.sna` has R1 = 0 and so no width. The messages are searched for as
    // parts of the error text.
    const Case cases[] = {
        {{QStringLiteral("patch"), hw, QStringLiteral("over.sna"), QStringLiteral("std.sna")},
         1,
         "over.sna: the snapshot's CRTC does not display a 40x25 screen (it displays 48x34 "
         "characters)"},
        {{QStringLiteral("patch"), hw, QStringLiteral("tall.sna"), QStringLiteral("std.sna")},
         1,
         "(it displays 40x25 characters of 16 lines)"},
        {{QStringLiteral("patch"), hw, QStringLiteral("none.sna"), QStringLiteral("std.sna")},
         1,
         "the CRTC registers display no screen"},
        {{QStringLiteral("patch"), hw, QStringLiteral("std.sna"), QStringLiteral("mode0.sna")},
         1,
         "mode0.sna: the CPC shows it in mode 0 and the snapshot in mode 1"},
        {{QStringLiteral("bin"), hw, QStringLiteral("none.sna")},
         1,
         "the CRTC registers display no screen"},
        {{QStringLiteral("txt"), hw, QStringLiteral("pic.png")}, 1, "a picture has no screen"},
        {{QStringLiteral("bin"), hw, QStringLiteral("pic.png"), QStringLiteral("--fit")},
         2,
         "--hardware takes neither --pens nor --fit"},
        {{QStringLiteral("bin"), hw, QStringLiteral("pic.png"), QStringLiteral("--pens"),
          QStringLiteral("000000,FFFFFF,FF0000,00FF00")},
         2,
         "--hardware takes neither --pens nor --fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandRun refused = run(c.arguments);
        EXPECT_EQ(refused.status, c.status);
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
        // Compared after each case, so the trace names the command that changed something.
        EXPECT_EQ(contents(), before);
    }
}

TEST_F(HardwareExports, HelpSaysWhatTheOptionDoes) {
    for (const char* command : {"bin", "txt", "patch"}) {
        SCOPED_TRACE(command);
        const CommandRun help = runTessel({QString::fromLatin1(command), QStringLiteral("--help")});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("--hardware"), std::string::npos);
        // `patch` needs a target that displays 40x25 characters, while the exports produce a
        // standard screen, so their help texts are checked for different words.
        EXPECT_NE(
            help.out.find(std::string(command) == "patch" ? "40x25 characters" : "standard screen"),
            std::string::npos)
            << help.out;
    }
}

QString realFixtures() {
    // The environment variable overrides the folder compiled in through the macro of the same
    // name. A variable that is unset or empty falls back to the macro.
    const QString fromEnvironment = qEnvironmentVariable("TESSEL_REAL_FIXTURES");
    return fromEnvironment.isEmpty() ? QStringLiteral(TESSEL_REAL_FIXTURES) : fromEnvironment;
}

TEST_F(HardwareExports, RealSnapshots) {
    const QDir folder(realFixtures());
    // The files are optional: without the folder the test is skipped and does not fail.
    if (!folder.exists()) GTEST_SKIP() << "no real CPC files at " << folder.path().toStdString();
    // The scrolled listing comes out unscrolled, and patched back it changes nothing.
    ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("amstradpc_test_v1.sna")),
                            pathOf(QStringLiteral("test.sna"))));
    const QByteArray original = readFile(QStringLiteral("test.sna"));
    ASSERT_EQ(run({QStringLiteral("bin"), QStringLiteral("--hardware"), QStringLiteral("test.sna"),
                   QStringLiteral("-o"), QStringLiteral("listing.bin")})
                  .status,
              0);
    // shownScreen reads kMemory and cannot serve here, so the expected screen is collected from
    // the file's own bytes, past its 0x100-byte header.
    codec::ScreenBytes unscrolled{};
    const Registers scrolled{40, 25, 7, 0x33, 0x70};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 80; ++x)
            unscrolled[codec::screenIndex(y, x)] =
                static_cast<std::uint8_t>(original[0x100 + addressOf(scrolled, y, x)]);
    EXPECT_EQ(screenAt(readFile(QStringLiteral("listing.bin")), 128), unscrolled);
    const CommandRun back = run({QStringLiteral("patch"), QStringLiteral("test.sna"),
                                 QStringLiteral("listing.bin"), QStringLiteral("--hardware")});
    ASSERT_EQ(back.status, 0) << back.err;
    // The export read each byte through the address rule and the patch puts it back by the same
    // rule, so the whole file must come out identical.
    EXPECT_EQ(readFile(QStringLiteral("test.sna")), original);

    // A 32 KB overscan screen: its top-left part, with the warning; no standard screen fits it.
    const QString overscan = folder.filePath(QStringLiteral("blinky_tileset2_overscan.sna"));
    // The source path has a dot and lies outside the test's folder, so run() would turn it into a
    // wrong path. The output is placed in the test's folder by hand for the patch below.
    const CommandRun bin = runTessel({QStringLiteral("bin"), QStringLiteral("--hardware"), overscan,
                                      QStringLiteral("-o"), pathOf(QStringLiteral("o.bin"))});
    ASSERT_EQ(bin.status, 0) << bin.err;
    // In mode 0 a byte holds two pixels: 48 characters are 96 bytes or 192 pixels, and the 80
    // bytes kept are 160.
    EXPECT_EQ(bin.err, overscan.toStdString() +
                           ": the CPC displays 192x272; only its top-left 160x200 is written\n");
    ASSERT_TRUE(QFile::copy(overscan, pathOf(QStringLiteral("over.sna"))));
    const CommandRun patch = run({QStringLiteral("patch"), QStringLiteral("--hardware"),
                                  QStringLiteral("over.sna"), QStringLiteral("o.bin")});
    EXPECT_EQ(patch.status, 1);
    EXPECT_NE(patch.err.find("(it displays 48x34 characters)"), std::string::npos) << patch.err;
}

}  // namespace
}  // namespace tessel::cli::testing
