// `tessel bin --pal` and `--loader`: the palette file beside the screen file, and the screen that
// shows itself on a CPC with its BASIC loader, for every kind of source.
#include <QFile>

#include "cli_fixtures.h"
#include "codec/embedded_palette.h"
#include "codec/gate_array.h"
#include "formats/amsdos_file.h"
#include "formats/amsdos_header.h"
#include "formats/palette_file.h"
#include "platform/canvas.h"
#include "z80/screen_loader.h"

namespace tessel::cli::testing {
namespace {

// QByteArray holds char, which may be signed, while the palette and screen readers take unsigned
// bytes. The iterator pair converts each one, so a byte 0x8C arrives as 140 and not as a negative
// number.
std::vector<std::uint8_t> bytesOf(const QByteArray& bytes) { return {bytes.begin(), bytes.end()}; }

// What one export is expected to show. The inks and the border are firmware colour numbers;
// expectShown turns them into hardware numbers where the palette file needs those.
struct Shown {
    int mode = 1;
    codec::PenInkTable inks{};
    std::uint8_t border = 0;
};

// Runs `tessel bin` and holds the files it writes against one Shown, so that the screen, its
// palette file and its loader cannot disagree with each other unnoticed.
class SelfDisplay : public CliTest {
protected:
    CommandRun bin(const QStringList& arguments) const {
        return runTessel(QStringList{QStringLiteral("bin")} + arguments);
    }

    // The palette file and the screen's own palette both say `shown`; the BASIC loader loads
    // `discName`.
    void expectShown(const QString& screen, const QString& palette, const QString& loader,
                     const QString& discName, const Shown& shown) const {
        const auto file = bytesOf(readFile(screen));
        // The size is asserted before the fixed positions below are indexed. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        ASSERT_EQ(file.size(), formats::kAmsdosFileSize);
        const std::span<const std::uint8_t> bytes(file);
        // The entry address in the AMSDOS header, low byte first: 0xD0 at 26 and 0xC7 at 27 give
        // 0xC7D0, the address the BASIC loader calls.
        EXPECT_EQ(bytes[26] | bytes[27] << 8, z80::kLoaderAddress);
        // The palette is looked for in the screen bytes alone, so the 128 bytes of the header are
        // skipped. The border index below counts from the same place and needs the same 128 added.
        const auto embedded = codec::embeddedPalette(bytes.subspan(128));
        ASSERT_TRUE(embedded);
        EXPECT_EQ(embedded->mode, shown.mode);
        EXPECT_EQ(embedded->inks, shown.inks);
        EXPECT_EQ(bytes[128 + z80::kLoaderBorderIndex], shown.border);

        // The palette file is expected in hardware numbers, so each firmware number goes through
        // hardwareColourOf. All the pens are filled in, including those the mode cannot show,
        // because the comparison below covers the whole structure.
        formats::PaletteFile expected{shown.mode, {}, codec::hardwareColourOf(shown.border)};
        for (int pen = 0; pen < codec::kPenCount; ++pen)
            expected.pens[pen] = codec::hardwareColourOf(shown.inks[pen]);
        const auto paletteFile = bytesOf(readFile(palette));
        EXPECT_EQ(paletteFile.size(), 128u + 239u);
        // The reading is a variant, so the expected palette is wrapped in the same type. A reading
        // that holds anything but a palette file then compares unequal instead of needing a check
        // of its own.
        EXPECT_EQ(formats::parsePaletteFile(paletteFile), formats::PaletteReading(expected));

        // Compared whole, so the loader must be plain text with no header before it and end in CR
        // LF. The call address is spelled out here and does not follow z80::kLoaderAddress if that
        // changes.
        EXPECT_EQ(readFile(loader).toStdString(),
                  "10 LOAD\"" + discName.toStdString() + "\":CALL &C7D0\r\n");
    }
};

TEST_F(SelfDisplay, PictureGetsTheScreenWithItsRoutineAPaletteFileAndALoader) {
    const PenPicture picture = penPicture(320, 200, penColours(codec::kDefaultPenInks), 7);
    savePicture(QStringLiteral("photo.bmp"), picture.image);
    const CommandRun run = bin({pathOf(QStringLiteral("photo.bmp")), QStringLiteral("-o"),
                                pathOf(QStringLiteral("PHOTO.BIN")), QStringLiteral("--pal"),
                                QStringLiteral("--loader")});
    ASSERT_EQ(run.status, 0) << run.err;
    // PHOTO.BIN is already a name a CPC disc can hold, so there is no note about renaming as in
    // NamesAsTheCpcDiscHoldsThem.
    EXPECT_EQ(run.err, "");
    // The written files are named one to a line in a fixed order: screen, palette file, loader.
    EXPECT_EQ(run.out,
              (QStringList{pathOf(QStringLiteral("PHOTO.BIN")), pathOf(QStringLiteral("PHOTO.PAL")),
                           pathOf(QStringLiteral("PHOTO.BAS"))}
                   .join(QLatin1Char('\n')) +
               QLatin1Char('\n'))
                  .toStdString());
    // Byte for byte: the plain export with the routine, mode, inks and border in its gaps.
    const codec::ScreenBytes loaded =
        z80::withLoader(expectedScreenOf(picture), 1, codec::kDefaultPenInks, 1);
    EXPECT_EQ(readFile(QStringLiteral("PHOTO.BIN")),
              qBytes(formats::amsdosFileBytes(loaded, 0xC7D0)));
    expectShown(QStringLiteral("PHOTO.BIN"), QStringLiteral("PHOTO.PAL"),
                QStringLiteral("PHOTO.BAS"), QStringLiteral("PHOTO.BIN"),
                {1, codec::kDefaultPenInks, 1});

    // The hardware view takes the palette file, and without it the screen's own palette.
    const auto paletteLine = [&] {
        const CommandRun info = runTessel({QStringLiteral("info"), QStringLiteral("--hardware"),
                                           pathOf(QStringLiteral("PHOTO.BIN"))});
        // Gives the line without its newline. When there is none it gives an empty string, since
        // substr from npos would throw and hide what the comparison has to report.
        const auto at = info.out.find("palette: ");
        return at == std::string::npos ? std::string()
                                       : info.out.substr(at, info.out.find('\n', at) - at);
    };
    EXPECT_EQ(paletteLine(), "palette: pal-file");
    // Both answers come from the same screen file; only removing the palette file between the two
    // calls changes the result, so this order matters.
    QFile::remove(pathOf(QStringLiteral("PHOTO.PAL")));
    EXPECT_EQ(paletteLine(), "palette: embedded");
}

TEST_F(SelfDisplay, EachSourceIsShownInTheModeAndInksOfItsScreen) {
    SnapshotSpec modeOne;
    modeOne.screen = randomScreen(60);
    modeOne.palette[16] = 0x0C;  // border firmware 6
    writeFile(QStringLiteral("game.sna"), snapshotBytes(modeOne));
    // A mode-0 screen file with its palette file, as the hardware view shows it; 0x01 is a
    // hardware number that repeats another colour (firmware 13).
    const std::array<std::uint8_t, 16> hardware{0x54, 0x58, 0x4D, 0x4F, 0x4B, 0x4A, 0x4E, 0x5E,
                                                0x5C, 0x44, 0x55, 0x57, 0x5A, 0x56, 0x45, 0x41};
    writeFile(QStringLiteral("title.bin"), amsdosScreenBytes(randomScreen(62)));
    // The border is given as 0x4C here and as 0x0C in the snapshot above; both are expected to
    // come out as firmware 6.
    writeFile(QStringLiteral("title.pal"), qBytes(formats::paletteFileBytes(0, hardware, 0x4C)));
    codec::PenInkTable hardwareInks{};
    for (int pen = 0; pen < codec::kPenCount; ++pen)
        hardwareInks[pen] = codec::gateArrayFirmwareColour(hardware[pen]);

    // The picture uses only the first four inks, and the fit is expected to give them to pens 0 to
    // 3 in rising order. The other twelve are what the export holds for pens that mode 1 cannot
    // show.
    const codec::PenInkTable fourInks{0, 6, 18, 26, 26, 0, 2, 8, 10, 12, 14, 16, 18, 22, 3, 4};
    const codec::PenRgbTable fourColours = penColours(fourInks);
    QImage four = platform::newCanvas(320, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            four.setPixel(x, y, codec::toQtPixel(fourColours[(x / 8 + y / 8) % 4]));
    // PNG loses nothing, so the program reads exactly the four CPC colours that were drawn.
    ASSERT_TRUE(four.save(pathOf(QStringLiteral("four.png")), "PNG"));
    codec::PenInkTable pensInks = codec::kDefaultPenInks;
    // The inks of 7F7F7F, 000000, FFFFFF and FF0000 in the order `--pens` gives them. They are not
    // sorted as in a fit, and the border follows pen 0, so it is 13.
    pensInks[0] = 13, pensInks[1] = 0, pensInks[2] = 26, pensInks[3] = 6;
    // Mode 0 with 16 colours given, mode 2 fitted to two fixed inks.
    const codec::PenInkTable sixteenInks{3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 0, 2, 4, 6};
    QStringList sixteenColours;
    for (const std::uint8_t ink : sixteenInks) {
        const codec::Rgb rgb = codec::firmwareColourRgb(ink);
        // Two digits with a leading zero for each part, so that every colour has six: ink 6
        // becomes ff0000, where unpadded zeros would give ff00.
        sixteenColours << QStringLiteral("%1%2%3")
                              .arg(codec::redOf(rgb), 2, 16, QLatin1Char('0'))
                              .arg(codec::greenOf(rgb), 2, 16, QLatin1Char('0'))
                              .arg(codec::blueOf(rgb), 2, 16, QLatin1Char('0'));
    }
    codec::PenInkTable twoInks = codec::kDefaultPenInks;
    // Mode 2 shows two pens, so only these change. The order of `--inks 26,3` is kept, which makes
    // pen 0 and with it the border 26.
    twoInks[0] = 26, twoInks[1] = 3;

    const struct {
        const char* what;
        QStringList arguments;
        Shown shown;
    } kCases[] = {
        {"mode-1 snapshot, its inks and border",
         {QStringLiteral("game.sna")},
         {1, inksOf(modeOne), 6}},
        {"mode-0 screen file as the CPC shows it",
         {QStringLiteral("title.bin"), QStringLiteral("--hardware")},
         {0, hardwareInks, 6}},
        {"picture fitted, the border its pen 0",
         {QStringLiteral("four.png"), QStringLiteral("--fit")},
         {1, fourInks, 0}},
        {"picture matched against CPC colours",
         {QStringLiteral("four.png"), QStringLiteral("--pens"),
          QStringLiteral("7F7F7F,000000,FFFFFF,FF0000")},
         {1, pensInks, 13}},
        {"mode-0 picture matched against 16 CPC colours",
         {QStringLiteral("four.png"), QStringLiteral("--mode"), QStringLiteral("0"),
          QStringLiteral("--pens"), sixteenColours.join(QLatin1Char(','))},
         {0, sixteenInks, 3}},
        {"mode-2 picture fitted",
         {QStringLiteral("four.png"), QStringLiteral("--mode"), QStringLiteral("2"),
          QStringLiteral("--fit"), QStringLiteral("--inks"), QStringLiteral("26,3")},
         {2, twoInks, 26}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        QStringList arguments = c.arguments;
        // The source is the first argument in every case and the only file name in it, so this is
        // the only one that needs a path.
        arguments[0] = pathOf(arguments[0]);
        const CommandRun run =
            bin(arguments + QStringList{QStringLiteral("-o"), pathOf(QStringLiteral("OUT.BIN")),
                                        QStringLiteral("--pal"), QStringLiteral("--loader")});
        // Every case writes the same three OUT files. After a failed run those of the case before
        // could still be there, so the test stops before comparing them.
        ASSERT_EQ(run.status, 0) << run.err;
        expectShown(QStringLiteral("OUT.BIN"), QStringLiteral("OUT.PAL"), QStringLiteral("OUT.BAS"),
                    QStringLiteral("OUT.BIN"), c.shown);
    }
}

TEST_F(SelfDisplay, NamesAsTheCpcDiscHoldsThem) {
    const PenPicture picture = penPicture(32, 20, penColours(codec::kDefaultPenInks), 3);
    savePicture(QStringLiteral("photo.bmp"), picture.image);
    // Without -o the screen is PHOTO.BMP.BIN: its palette file keeps that name, its loader is
    // named as the screen is to be on the disc, and a note says so.
    const CommandRun run = bin(
        {pathOf(QStringLiteral("photo.bmp")), QStringLiteral("--pal"), QStringLiteral("--loader")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("on a CPC disc its name is to be PHOTO.BIN, as PHOTO.BAS loads it"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(exists(QStringLiteral("PHOTO.BMP.PAL")));
    // The loader leaves out the .BMP that the palette file keeps, and loads PHOTO.BIN, a name that
    // exists only once the screen is renamed on the disc.
    EXPECT_EQ(readFile(QStringLiteral("PHOTO.BAS")).toStdString(),
              "10 LOAD\"PHOTO.BIN\":CALL &C7D0\r\n");
    // A lower-case screen name gives a lower-case palette file; a long one is cut for the disc.
    ASSERT_EQ(bin({pathOf(QStringLiteral("photo.bmp")), QStringLiteral("-o"),
                   pathOf(QStringLiteral("holidays.scr")), QStringLiteral("--pal"),
                   QStringLiteral("--loader")})
                  .status,
              0);
    EXPECT_TRUE(exists(QStringLiteral("holidays.pal")));
    // The loader's name and the name it loads are in upper case although the screen and its
    // palette file are in lower case here.
    EXPECT_EQ(readFile(QStringLiteral("HOLIDAYS.BAS")).toStdString(),
              "10 LOAD\"HOLIDAYS.SCR\":CALL &C7D0\r\n");
    // --pal alone leaves the screen file as it is without it.
    ASSERT_EQ(bin({pathOf(QStringLiteral("photo.bmp")), QStringLiteral("-o"),
                   pathOf(QStringLiteral("PLAIN.BIN")), QStringLiteral("--pal")})
                  .status,
              0);
    EXPECT_EQ(readFile(QStringLiteral("PLAIN.BIN")),
              qBytes(formats::amsdosFileBytes(expectedScreenOf(picture))));
    EXPECT_TRUE(exists(QStringLiteral("PLAIN.PAL")));
    EXPECT_FALSE(exists(QStringLiteral("PLAIN.BAS")));
}

TEST_F(SelfDisplay, RefusedBeforeAnythingIsWritten) {
    const PenPicture picture = penPicture(32, 20, penColours(codec::kDefaultPenInks), 3);
    savePicture(QStringLiteral("photo.bmp"), picture.image);
    savePicture(QStringLiteral("other.bmp"), picture.image);
    // Has two uses: it is the source in the case where the loader would replace it, and it already
    // stands where another case wants to write its screen.
    writeFile(QStringLiteral("SHOW.BAS"), amsdosScreenBytes(randomScreen(63)));
    // Taken once all the inputs are there. As no case may change the folder, the same record
    // serves for each of them.
    const auto before = contents();
    const QString photo = pathOf(QStringLiteral("photo.bmp"));
    const auto to = [&](const char* name) {
        return QStringList{QStringLiteral("-o"), pathOf(QString::fromLatin1(name))};
    };
    // Status 1 goes with output names that cannot be used, status 2 with arguments that are wrong
    // in themselves: too many files for `--loader`, or a pen colour that is no CPC ink.
    const struct {
        const char* what;
        QStringList arguments;
        int status;
        const char* message;
    } kCases[] = {
        {"a name no disc holds",
         QStringList{photo, QStringLiteral("--loader")} + to("my photo.bin"), 1,
         "--loader needs a name a CPC disc can hold"},
        {"the loader over the screen",
         QStringList{photo, QStringLiteral("--loader")} + to("SHOW.BAS"), 1,
         "its BASIC loader would be the screen file itself"},
        {"the palette over the screen",
         QStringList{photo, QStringLiteral("--pal")} + to("SHOW.PAL"), 1,
         "its palette file would be the screen file itself"},
        {"the loader over the source",
         QStringList{pathOf(QStringLiteral("SHOW.BAS")), QStringLiteral("--loader")} +
             to("SHOW.BIN"),
         1, "SHOW.BAS would be written over"},
        {"several files",
         {photo, pathOf(QStringLiteral("other.bmp")), QStringLiteral("--loader")},
         2,
         "--loader takes one file at a time"},
        {"pens that are no CPC inks",
         {photo, QStringLiteral("--pal"), QStringLiteral("--pens"),
          QStringLiteral("000000,FFFFFF,FF0000,0000FE")},
         2,
         "0000FE is none"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const CommandRun run = bin(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(contents(), before);
    }
}

// Unlike `--loader`, `--pal` takes several files at a time, and each palette file is named after
// its own source.
TEST_F(SelfDisplay, PaletteFilesForABatch) {
    SnapshotSpec spec;
    spec.screen = randomScreen(61);
    writeFile(QStringLiteral("a.sna"), snapshotBytes(spec));
    writeFile(QStringLiteral("b.sna"), snapshotBytes(spec));
    const CommandRun run =
        bin({pathOf(QStringLiteral("a.sna")), pathOf(QStringLiteral("b.sna")),
             QStringLiteral("--pal"), QStringLiteral("-j"), QStringLiteral("2")});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"A.SNA.PAL", "B.SNA.PAL"}) {
        SCOPED_TRACE(name);
        const auto reading =
            formats::parsePaletteFile(bytesOf(readFile(QString::fromLatin1(name))));
        // Gives null when the reading is not a palette file, so the assertion has to come before
        // the fields are read.
        const auto* palette = std::get_if<formats::PaletteFile>(&reading);
        ASSERT_TRUE(palette);
        // The spec's palette is left as the fixture sets it, so this number and the border below
        // depend on the defaults of SnapshotSpec.
        EXPECT_EQ(palette->pens[1], 0x0B);
        EXPECT_EQ(palette->border, 0x04);
    }
}

}  // namespace
}  // namespace tessel::cli::testing
