// `tessel bin`: the AMSDOS screen file that "BMP to BIN" and "SNA to BIN" write, byte for byte,
// and the round trip back through `tessel render`.
#include <random>

#include "cli_fixtures.h"
#include "codec/decoders.h"
#include "codec/pixel_words.h"
#include "formats/amsdos_file.h"
#include "platform/canvas.h"

namespace tessel::cli::testing {
namespace {

// The expected file is built with the formats code, so a comparison with it tests the screen bytes
// and the command; the header's checksum has literal values in a test below.
QByteArray amsdosFile(const codec::ScreenBytes& screen) {
    return qBytes(formats::amsdosFileBytes(screen));
}

class BinCommand : public CliTest {
protected:
    // Runs the command and checks that it prints just the path in `written`. That path is not
    // passed on, so a test that wants another output must put it in the arguments. A failed ASSERT
    // leaves this helper, not the test that called it.
    void bin(const QStringList& arguments, const QString& written) const {
        const CommandRun run = runTessel(QStringList{QStringLiteral("bin")} + arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, (written + QLatin1Char('\n')).toStdString());
    }
};

TEST_F(BinCommand, PictureIsMatchedAgainstTheDefaultPenColoursOrTheGivenPens) {
    const codec::PenRgbTable custom{codec::makeRgb(0x10, 0x20, 0x30),
                                    codec::makeRgb(0xFF, 0xFF, 0xFF), codec::makeRgb(0x80, 0, 0),
                                    codec::makeRgb(0, 0x80, 0)};
    struct Case {
        QSize size;
        QStringList pens;
        codec::PenRgbTable colours;
    };
    // The sizes are exactly the mode-1 canvas, smaller than it, and larger both ways. The given
    // pens mix values with and without # and a space before a comma, and must still read as the
    // four colours of `custom`.
    const Case cases[] = {
        {{320, 200}, {}, penColours(codec::kDefaultPenInks)},
        {{123, 77}, {}, penColours(codec::kDefaultPenInks)},  // the white canvas around gives pen 0
        {{400, 250},
         {QStringLiteral("--pens"), QStringLiteral("102030,#ffffff,800000 ,008000")},
         custom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        const PenPicture picture =
            penPicture(c.size.width(), c.size.height(), c.colours, c.size.width());
        savePicture(QStringLiteral("photo.bmp"), picture.image);
        bin(QStringList{pathOf(QStringLiteral("photo.bmp"))} + c.pens,
            pathOf(QStringLiteral("PHOTO.BMP.BIN")));
        EXPECT_EQ(readFile(QStringLiteral("PHOTO.BMP.BIN")), amsdosFile(expectedScreenOf(picture)));
        // The command does not shorten an existing file, so the output of one case is removed
        // before the next.
        QFile::remove(pathOf(QStringLiteral("PHOTO.BMP.BIN")));
    }
}

// A few pixels with known pens, checked against literal bytes, so this test does not lean on the
// encoder for its expectations.
TEST_F(BinCommand, DesignExamplesOfTheDefaultPens) {
    QImage picture = platform::newCanvas(320, 200);
    picture.fill(codec::toQtPixel(codec::makeRgb(0, 0, 127)));              // pen 0
    picture.setPixel(0, 0, codec::toQtPixel(codec::makeRgb(255, 0, 0)));    // pen 3
    picture.setPixel(3, 9, codec::toQtPixel(codec::makeRgb(0, 255, 255)));  // pen 2
    // Pixels 4 to 7 fill the second byte of the line with pen 1.
    for (int k = 0; k < 4; ++k)
        picture.setPixel(4 + k, 0, codec::toQtPixel(codec::makeRgb(255, 255, 0)));
    savePicture(QStringLiteral("title.bmp"), picture);
    bin({pathOf(QStringLiteral("title.bmp"))}, pathOf(QStringLiteral("TITLE.BMP.BIN")));
    const QByteArray file = readFile(QStringLiteral("TITLE.BMP.BIN"));
    // The 128-byte header and 16383 screen bytes. The test stops here if the size is wrong,
    // because the checks below index into the file.
    ASSERT_EQ(file.size(), 16511);
    // In mode 1 a byte holds four pixels; the leftmost has its pen's low bit in bit 7 and its high
    // bit in bit 3. Pen 3 sets both, &80 + &08 = &88.
    EXPECT_EQ(static_cast<std::uint8_t>(file[128 + 0]), 0x88);
    // Four pixels of pen 1 set the four low-bit positions, bits 7 to 4, and leave the others 0.
    EXPECT_EQ(static_cast<std::uint8_t>(file[128 + 1]), 0xF0);
    EXPECT_EQ(static_cast<std::uint8_t>(file[128 + 2128]), 0x01);
    // Bytes 67 and 68 hold the checksum of the AMSDOS header's first 67 bytes, low byte first,
    // here &0615.
    EXPECT_EQ(static_cast<std::uint8_t>(file[67]), 0x15);
    EXPECT_EQ(static_cast<std::uint8_t>(file[68]), 0x06);
}

TEST_F(BinCommand, ModeOneSnapshotAndScreenFileKeepEveryShownByte) {
    SnapshotSpec spec;
    spec.screen = randomScreen(50);
    writeFile(QStringLiteral("Game.sna"), snapshotBytes(spec));
    const codec::ScreenBytes screen = randomScreen(51);
    writeFile(QStringLiteral("demo.bin"), amsdosScreenBytes(screen));

    bin({pathOf(QStringLiteral("Game.sna"))}, pathOf(QStringLiteral("GAME.SNA.BIN")));
    // The random source also fills bytes that no screen line shows. Those do not survive the
    // conversion, so the expectation goes through shownBytesOf.
    EXPECT_EQ(readFile(QStringLiteral("GAME.SNA.BIN")), amsdosFile(shownBytesOf(spec.screen)));
    bin({pathOf(QStringLiteral("demo.bin"))}, pathOf(QStringLiteral("DEMO.BIN.BIN")));
    EXPECT_EQ(readFile(QStringLiteral("DEMO.BIN.BIN")), amsdosFile(shownBytesOf(screen)));
}

// The picture is matched by colour, so a pen number in the source is lost when two pens look
// alike, and the lower pen wins.
TEST_F(BinCommand, SnapshotWithTwoEqualInksTakesTheLowerPen) {
    SnapshotSpec spec;
    spec.palette[3] = spec.palette[1];  // pens 1 and 3 both white
    // With all bits set, each of the four pixels in a byte has both pen bits, 2 + 1 = 3.
    spec.screen.fill(0xFF);             // every pixel pen 3
    writeFile(QStringLiteral("game.sna"), snapshotBytes(spec));
    bin({pathOf(QStringLiteral("game.sna"))}, pathOf(QStringLiteral("GAME.SNA.BIN")));
    const codec::ScreenBytes written = screenAt(readFile(QStringLiteral("GAME.SNA.BIN")), 128);
    EXPECT_EQ(written[0], 0xF0);  // pen 1 everywhere
    // 25 rows of 80 bytes use offsets 0 to 1999 of each 2048-byte block. Offset 2000 is the first
    // gap byte and becomes 0 although the source had &FF there.
    EXPECT_EQ(written[2000], 0x00);
}

TEST_F(BinCommand, OutputOptionOverwritesFromTheStartWithoutShortening) {
    const codec::ScreenBytes screen = randomScreen(60);
    writeFile(QStringLiteral("demo.scr"), amsdosScreenBytes(screen));
    const QByteArray longer(20000, '\x77');
    writeFile(QStringLiteral("out.bin"), longer);
    bin({pathOf(QStringLiteral("demo.scr")), QStringLiteral("-o"),
         pathOf(QStringLiteral("out.bin"))},
        pathOf(QStringLiteral("out.bin")));
    // The first 16511 bytes are replaced and the remaining 3489 of the 20000 keep their old value.
    EXPECT_EQ(readFile(QStringLiteral("out.bin")),
              amsdosFile(shownBytesOf(screen)) + longer.mid(16511));
    EXPECT_FALSE(exists(QStringLiteral("DEMO.SCR.BIN")));

    // A file shorter than the output grows to the full length. This run also gives the option in
    // its long form with an equals sign.
    writeFile(QStringLiteral("small.bin"), QByteArray(100, '\x77'));
    bin({pathOf(QStringLiteral("demo.scr")),
         QStringLiteral("--output=") + pathOf(QStringLiteral("small.bin"))},
        pathOf(QStringLiteral("small.bin")));
    EXPECT_EQ(readFile(QStringLiteral("small.bin")), amsdosFile(shownBytesOf(screen)));
}

// What `tessel bin` wrote, `tessel render` shows as the picture wherever its colours are pen
// colours; every other pixel comes back in the colour of pen 0.
TEST_F(BinCommand, RenderOfTheBinGivesThePictureBackWhereItsColoursArePens) {
    const codec::PenRgbTable pens = penColours(codec::kDefaultPenInks);
    const PenPicture picture = penPicture(300, 180, pens, 70);
    savePicture(QStringLiteral("photo.bmp"), picture.image);
    bin({pathOf(QStringLiteral("photo.bmp"))}, pathOf(QStringLiteral("PHOTO.BMP.BIN")));
    const CommandRun render =
        runTessel({QStringLiteral("render"), pathOf(QStringLiteral("PHOTO.BMP.BIN")),
                   QStringLiteral("-o"), pathOf(QStringLiteral("back.png"))});
    ASSERT_EQ(render.status, 0) << render.err;
    const QImage back(pathOf(QStringLiteral("back.png")));
    ASSERT_EQ(back.size(), QSize(320, 200));
    int matched = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Minus 1 stands for a pixel outside the picture or one whose colour is no pen; both
            // are expected back in pen 0's colour, hence the max below.
            const int pen = x < 300 && y < 180 ? picture.penAt(x, y) : -1;
            ASSERT_EQ(rgbAt(back, x, y), pens[std::max(pen, 0)]) << x << "," << y;
            matched += pen >= 0;
        }
    // The picture has 300 * 180 = 54000 pixels. Asking for more than 40000 matches keeps the test
    // from passing on a picture that is mostly pen 0.
    EXPECT_GT(matched, 40000);
}

// In mode 0 or 2 a picture lies at the top-left of the mode's own white canvas, cut at 160 or 640
// pixels, and each pixel is matched against the mode's 16 or 2 pens; the screen decoded in the
// mode shows the picture wherever its colours are pens, and pen 0 elsewhere.
TEST_F(BinCommand, PictureInModeZeroOrTwoIsMatchedAgainstThatModesPens) {
    std::vector<codec::Rgb> defaultMode0;
    for (int pen = 0; pen < 16; ++pen)
        defaultMode0.push_back(codec::firmwareColourRgb(codec::kDefaultPenInks[pen]));
    const std::vector<codec::Rgb> twoGiven{codec::makeRgb(0x10, 0x20, 0x30),
                                           codec::makeRgb(0xF0, 0xE0, 0xD0)};
    struct Case {
        int mode;
        QSize size;
        QString pens;  // empty: the default inks' colours
        std::vector<codec::Rgb> colours;
    } const cases[] = {
        {0, {200, 150}, {}, defaultMode0},  // wider than the canvas: cut at 160
        {2, {500, 180}, {}, {defaultMode0[0], defaultMode0[1]}},  // wider than mode 1's 320
        {2, {640, 200}, QStringLiteral("102030, #F0E0D0"), twoGiven},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " " << c.size.width());
        // The seed depends on the case alone, so a failure comes back with the same picture.
        std::mt19937 random(c.mode * 7 + c.size.width());
        QImage picture(c.size, QImage::Format_RGB32);
        std::vector<int> pens;
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x) {
                // One pixel in eight matches no pen.
                const int pen =
                    random() % 8 == 0 ? -1 : static_cast<int>(random() % c.colours.size());
                // Stored row by row over the full picture width, which is the stride the
                // comparison at the end uses.
                pens.push_back(pen);
                picture.setPixel(x, y,
                                 codec::toQtPixel(pen < 0 ? kOffPaletteColour : c.colours[pen]));
            }
        savePicture(QStringLiteral("photo.png"), picture);
        QStringList arguments{pathOf(QStringLiteral("photo.png")), QStringLiteral("--mode"),
                              QString::number(c.mode)};
        if (!c.pens.isEmpty()) arguments << QStringLiteral("--pens") << c.pens;
        bin(arguments, pathOf(QStringLiteral("PHOTO.PNG.BIN")));

        const codec::ScreenBytes screen = screenAt(readFile(QStringLiteral("PHOTO.PNG.BIN")), 128);
        // shownBytesOf clears what no line shows, so a screen equal to its own result has nothing
        // there.
        EXPECT_EQ(screen, shownBytesOf(screen)) << "the gap bytes stay 0";
        // Just the pens of the mode are filled in, 16 or 2; the rest keep their initial value.
        codec::PenPixels words{};
        std::copy(c.colours.begin(), c.colours.end(), words.begin());
        codec::Canvas back(codec::canvasWidthOfMode(c.mode), 200);
        ASSERT_TRUE(codec::decodeScreen(c.mode, screen, words, back.span()));
        // The white canvas around the picture is pen 4's colour in mode 0 by default.
        const auto white = std::find(c.colours.begin(), c.colours.end(), codec::kCanvasBackColour);
        // With the two pens of either mode-2 case white is not among the colours, so the margin is
        // expected as pen 0.
        const int whitePen =
            white == c.colours.end() ? 0 : static_cast<int>(white - c.colours.begin());
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < back.width; ++x) {
                const bool onPicture = x < c.size.width() && y < c.size.height();
                // The index uses the picture's own width even where the canvas is narrower: in the
                // mode-0 case rows are 200 apart, while x stops at 159 and the cut pixels are
                // never looked up.
                const int pen = onPicture ? std::max(pens[y * c.size.width() + x], 0) : whitePen;
                ASSERT_EQ(back.at(x, y), c.colours[pen]) << x << "," << y;
            }
        QFile::remove(pathOf(QStringLiteral("PHOTO.PNG.BIN")));
    }
}

}  // namespace
}  // namespace tessel::cli::testing
