// `tessel render`: the canvas that selecting a file shows, at its pixel size and with every pixel
// in its ink, as PNG or as 24-bit BMP.
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "cli_fixtures.h"
#include "codec/decoders.h"
#include "platform/canvas.h"
#include "platform/screen_canvas.h"
#include "tests/support/screen_images.h"

namespace tessel::cli::testing {
namespace {

class RenderCommand : public CliTest {
protected:
    // Runs the command and loads what it wrote. Standard output has to be exactly the output path
    // and a line end, so `output` is the path the command is expected to choose, also where the
    // arguments hold no -o. The checks are EXPECT because ASSERT can't be used in a function that
    // returns a value; after a failed run the image may be null and the caller's comparison fails
    // too.
    QImage render(const QStringList& arguments, const QString& output) const {
        const CommandRun run = runTessel(QStringList{QStringLiteral("render")} + arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, (output + QLatin1Char('\n')).toStdString());
        // QImage comparison takes the pixel format into account, and PNG and BMP files can load in
        // different ones, so every picture is brought to one format first.
        return QImage(output).convertToFormat(QImage::Format_RGB32);
    }
};

// InitPalette fills both tables, but only the ink colours are kept: the pens of each test come
// from its own file or from the defaults.
codec::InkRgbTable inkRgbTable() {
    codec::InkRgbTable inks{};
    codec::PenInkTable pens{};
    codec::InitPalette(inks, pens);
    return inks;
}

// One snapshot and what it has to show. Only as many entries of `firstPens` are read as the mode
// has pixels in a byte, and the rest stay 0.
struct ModeCase {
    std::uint8_t version;
    std::uint8_t multiConfig;
    int mode;
    int width;
    std::uint8_t firstByte;
    std::array<int, 8> firstPens;  // pens of the first pixels of line 0
};

// The mode always comes from the multi-configuration (bits 0-1, 3 giving 0), whatever the
// version; the byte at 0x6F is 0 in every snapshot here.
const ModeCase kModeCases[] = {
    {3, 0x8C, 0, 160, 0xAA, {15, 0}},
    {3, 0x8F, 0, 160, 0x20, {4, 0}},
    {3, 0x8D, 1, 320, 0x88, {3, 0, 0, 0}},
    {1, 0x89, 1, 320, 0x11, {0, 0, 0, 3}},
    {2, 0x8E, 2, 640, 0x80, {1, 0, 0, 0, 0, 0, 0, 0}},
};

// Each snapshot is checked twice: whole, against a picture drawn by the test support code, and in
// its first byte, against pens written out by hand. In mode 0 the first pixel takes bits 7, 5, 3
// and 1, so 0xAA gives pens 15 and 0; in mode 1 it takes bits 7 and 3, so 0x88 gives pen 3 and
// then three times pen 0.
TEST_F(RenderCommand, SnapshotShowsInItsModeWithItsInksAsPngAndBmp) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.mode);
        SnapshotSpec spec;
        spec.version = c.version;
        spec.multiConfig = c.multiConfig;
        spec.screen = randomScreen(c.mode + 10);
        // Has to come before the snapshot is built and the expected picture drawn, as both take
        // their bytes from `spec.screen`.
        spec.screen[0] = c.firstByte;
        writeFile(QStringLiteral("game.sna"), snapshotBytes(spec));
        const QImage expected = test::drawScreen(c.mode, spec.screen, inkRgbTable(), inksOf(spec));

        // The upper-case extension shows that the format is chosen without regard to case.
        for (const QString& name : {QStringLiteral("game.png"), QStringLiteral("game.BMP")}) {
            const QImage image =
                render({pathOf(QStringLiteral("game.sna")), QStringLiteral("-o"), pathOf(name)},
                       pathOf(name));
            // The width is the mode's own, 160, 320 or 640, so mode 0 pixels aren't doubled and
            // mode 2 lines aren't doubled either.
            ASSERT_EQ(image.size(), QSize(c.width, 200));
            EXPECT_EQ(image, expected);
            // Two pixels are checked in mode 0, four in mode 1 and eight in mode 2.
            const int pixels = codec::pixelsPerByteOfMode(c.mode);
            for (int k = 0; k < pixels; ++k)
                EXPECT_EQ(rgbAt(image, k, 0),
                          codec::firmwareColourRgb(inksOf(spec)[c.firstPens[k]]));
        }
        EXPECT_EQ(QImageReader(pathOf(QStringLiteral("game.png"))).format(), "png");
        // Byte for byte what Qt's own writer makes of the canvas, resolution included.
        QByteArray qtBmp;
        QBuffer buffer(&qtBmp);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "BMP").write(expected));
        EXPECT_EQ(readFile(QStringLiteral("game.BMP")), qtBmp);
    }
}

// Without -o the picture goes beside the source, with .bmp added to the whole name. The screen
// starts after the 128 header bytes and is shown in mode 1, since a screen file given without
// options has no snapshot settings to take a mode from.
TEST_F(RenderCommand, ScreenFileShowsFromPosition129WithTheDefaultInksAsFileDotBmp) {
    const codec::ScreenBytes screen = randomScreen(20);
    writeFile(QStringLiteral("DEMO.SCR"), amsdosScreenBytes(screen));
    const QImage image =
        render({pathOf(QStringLiteral("DEMO.SCR"))}, pathOf(QStringLiteral("DEMO.SCR.bmp")));
    // The two letters that open a BMP file show that the content, and not just the name, is BMP.
    EXPECT_TRUE(readFile(QStringLiteral("DEMO.SCR.bmp")).startsWith("BM"));
    EXPECT_EQ(image, test::drawScreen(1, screen, inkRgbTable(), codec::kDefaultPenInks));

    // A second render replaces the picture.
    writeFile(QStringLiteral("DEMO.SCR"), amsdosScreenBytes(codec::ScreenBytes{}));
    const QImage blank =
        render({pathOf(QStringLiteral("DEMO.SCR"))}, pathOf(QStringLiteral("DEMO.SCR.bmp")));
    // Zero bytes decode to pen 0, whose default ink is the dark blue (0, 0, 127).
    EXPECT_EQ(rgbAt(blank, 0, 0), codec::makeRgb(0, 0, 127));
}

// --mode and --at can be given alone or together. What isn't given keeps its usual value: without
// --at the file's own screen is decoded, without --mode these files are decoded in mode 1. The
// inks stay those of the file in every case.
TEST_F(RenderCommand, ModeAndPositionDecodeTheRawBytesWithTheFilesInks) {
    SnapshotSpec spec;
    spec.screen = randomScreen(30);
    writeFile(QStringLiteral("game.sna"), snapshotBytes(spec));
    const QByteArray snapshot = readFile(QStringLiteral("game.sna"));
    const codec::ScreenBytes screen = randomScreen(31);
    writeFile(QStringLiteral("demo.bin"), amsdosScreenBytes(screen));
    const QByteArray screenFile = readFile(QStringLiteral("demo.bin"));
    const QString out = pathOf(QStringLiteral("out.png"));
    const auto inks = inkRgbTable();

    struct Case {
        QString file;
        QStringList options;
        int mode;
        codec::ScreenBytes bytes;
        codec::PenInkTable penInks;
    };
    // --at counts from 1 and screenAt from 0, so --at 80 is index 79 and --at 1 takes in the
    // header as if it were screen data. Both spellings, with a space and with an equals sign, are
    // used.
    const Case cases[] = {
        {QStringLiteral("demo.bin"),
         {QStringLiteral("--mode"), QStringLiteral("2"), QStringLiteral("--at"),
          QStringLiteral("1")},
         2,
         screenAt(screenFile, 0),
         codec::kDefaultPenInks},
        {QStringLiteral("demo.bin"),
         {QStringLiteral("--at"), QStringLiteral("80")},
         1,
         screenAt(screenFile, 79),
         codec::kDefaultPenInks},
        {QStringLiteral("demo.bin"),
         {QStringLiteral("--mode"), QStringLiteral("0")},
         0,
         screen,
         codec::kDefaultPenInks},
        {QStringLiteral("game.sna"),
         {QStringLiteral("--mode"), QStringLiteral("2")},
         2,
         spec.screen,
         inksOf(spec)},
        {QStringLiteral("game.sna"),
         {QStringLiteral("--at=49410")},
         1,
         screenAt(snapshot, 49409),
         inksOf(spec)},
        {QStringLiteral("game.sna"),
         {QStringLiteral("--mode"), QStringLiteral("0"), QStringLiteral("--at"),
          QStringLiteral("257")},
         0,
         screenAt(snapshot, 256),
         inksOf(spec)},
        // The file's length is the last accepted position: one byte from the file, the rest 0.
        {QStringLiteral("demo.bin"),
         {QStringLiteral("--mode"), QStringLiteral("1"), QStringLiteral("--at"),
          QString::number(screenFile.size())},
         1,
         screenAt(screenFile, screenFile.size() - 1),
         codec::kDefaultPenInks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.file + QLatin1Char(' ') + c.options.join(QLatin1Char(' '))).toStdString());
        // All cases write the same file, so a run that left it alone would be compared with the
        // picture of the case before.
        const QImage image =
            render(QStringList{pathOf(c.file), QStringLiteral("-o"), out} + c.options, out);
        EXPECT_EQ(image, test::drawScreen(c.mode, c.bytes, inks, c.penInks));
    }
}

TEST_F(RenderCommand, PictureLiesAtTheTopLeftOfTheWhiteCanvasCutOffAt320x200) {
    // One size is smaller than the canvas both ways, the other larger both ways.
    for (const QSize size : {QSize(100, 60), QSize(400, 300)}) {
        SCOPED_TRACE(size.width());
        const PenPicture picture =
            penPicture(size.width(), size.height(), penColours(codec::kDefaultPenInks), 40);
        savePicture(QStringLiteral("photo.bmp"), picture.image);
        const QImage image = render({pathOf(QStringLiteral("photo.bmp")), QStringLiteral("-o"),
                                     pathOf(QStringLiteral("photo.png"))},
                                    pathOf(QStringLiteral("photo.png")));
        ASSERT_EQ(image.size(), QSize(320, 200));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                // With 100x60 there are 6000 picture pixels and 58000 of background. With 400x300
                // this is true for the whole canvas, so that size checks the cut alone: nothing is
                // scaled down to fit.
                const bool inside = x < size.width() && y < size.height();
                const QRgb want =
                    inside ? picture.image.pixel(x, y) : codec::toQtPixel(codec::kCanvasBackColour);
                // ASSERT stops at the first wrong pixel; EXPECT could report up to 64000 of them.
                ASSERT_EQ(image.pixel(x, y), want) << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace tessel::cli::testing
