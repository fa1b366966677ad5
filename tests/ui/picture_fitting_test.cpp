// The Fit button and its options through the real window: the loaded picture drawn in four inks
// into ScreenCPC and the preview, the pens and their boxes set to those inks, and "BMP to BIN"
// then writing exactly the codec's fitted screen.

#include <QFile>
#include <QMenu>
#include <map>
#include <random>
#include <sstream>

#include "cli/command_line.h"
#include "codec/encoder.h"
#include "fit/fitter.h"
#include "formats/amsdos_file.h"
#include "formats/palette_file.h"
#include "platform/canvas.h"
#include "platform/screen_canvas.h"
#include "tests/support/qt_pictures.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

using fit::Dither;
using fit::Scaling;

Bytes readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

// Smooth colour ramps with a little noise, like a photo, larger than the screen and not of its
// aspect, so fitting and cropping differ.
QImage photoLikePicture() {
    std::mt19937 random(3);
    QImage picture(480, 240, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int noise = static_cast<int>(random() % 21) - 10;
            line[x] = qRgb(std::clamp(x * 255 / 480 + noise, 0, 255),
                           std::clamp(200 - y * 200 / 240 + noise, 0, 255),
                           std::clamp((x + 2 * y) % 256 + noise, 0, 255));
        }
    }
    return picture;
}

// The colour a box shows on screen, from the middle of its painted area.
codec::Rgb paintedColour(QWidget* box) {
    const QImage shown = box->grab().toImage();
    return codec::fromQtPixel(shown.pixel(shown.width() / 2, shown.height() / 2));
}

class PictureFitting : public WindowTest {
protected:
    PictureFitting() : picture(photoLikePicture()) {
        write(QStringLiteral("photo.png"), pictureFile(picture, "PNG"));
        click(QStringLiteral("photo.png"));
    }

    fit::FittedScreen codecFit(const fit::FitOptions& options) const {
        const codec::Canvas canvas = platform::rgbCanvasOf(picture);
        auto fitted = fit::fitPicture(canvas.span(), options);
        EXPECT_TRUE(fitted.ok());
        return std::move(fitted).value();
    }

    // The window shows `fitted`, and its pens and their boxes are the fitted inks' colours.
    void expectShown(const fit::FittedScreen& fitted) const {
        const QImage screen = platform::imageOf(fitted.screen);
        EXPECT_EQ(ScreenCPC(*form), screen);
        EXPECT_EQ(CPCImage(*form)->picture(), screen);
        for (int pen = 0; pen < 4; ++pen) {
            SCOPED_TRACE(pen);
            const codec::Rgb colour = codec::firmwareColourRgb(fitted.inks[pen]);
            EXPECT_EQ(state.PenRgb[pen], colour);
            EXPECT_EQ(CapImg(*form, pen)->backColour(), colour);
            EXPECT_EQ(paintedColour(CapImg(*form, pen)), colour);
        }
    }

    QImage picture;
};

TEST_F(PictureFitting, FitThenExportWritesExactlyTheFittedScreen) {
    fitButton(*form)->click();
    const fit::FittedScreen fitted = codecFit({});
    expectShown(fitted);

    std::array<std::uint32_t, 4> inkColours{};
    for (int pen = 0; pen < 4; ++pen) inkColours[pen] = codec::firmwareColourRgb(fitted.inks[pen]);
    const auto expected =
        formats::amsdosFileBytes(codec::encodeMode1(fitted.screen.span(), inkColours));
    QString path = pathOf(QStringLiteral("photo.png"));
    form->ExportScreen(path, codec::kSnapshotScreenPosition, selection::ExportKind::ScreenFile);
    EXPECT_EQ(readAll(pathOf(QStringLiteral("PHOTO.PNG.BIN"))), expected);

    QFile::remove(pathOf(QStringLiteral("PHOTO.PNG.BIN")));
    Command1(*form)->click();  // "BMP to BIN"
    EXPECT_EQ(readAll(pathOf(QStringLiteral("PHOTO.PNG.BIN"))), expected);
    EXPECT_EQ(platform.errorsShown(), 0);
}

TEST_F(PictureFitting, EachOptionGivesTheCodecsFitOfTheLoadedPicture) {
    struct Case {
        Dither dither;
        Scaling scaling;
    } const cases[] = {
        {Dither::Bayer4, Scaling::Fit},
        {Dither::Bayer8, Scaling::Crop},
        {Dither::FloydSteinberg, Scaling::Fit},
        {Dither::None, Scaling::Crop},
    };
    // Each fit starts again from the loaded picture, never from the previous fit.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dither) * 10 + static_cast<int>(c.scaling));
        fitOptions(*form)->setDither(c.dither);
        fitOptions(*form)->setScaling(c.scaling);
        fitButton(*form)->click();
        expectShown(codecFit({std::nullopt, c.dither, c.scaling}));
    }
}

TEST_F(PictureFitting, MenuEntriesSetTheOptionsAndTheCaptionSumsThemUp) {
    EXPECT_EQ(fitOptions(*form)->text(), QStringLiteral("none, fit, best"));
    QMenu* menu = fitOptions(*form)->menu();
    ASSERT_NE(menu, nullptr);
    const auto trigger = [menu](const char* text) {
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String(text)) return action->trigger();
        FAIL() << "no menu entry " << text;
    };
    trigger("Error diffusion, Floyd-Steinberg");
    trigger("Own size from the top-left");
    trigger("The pens' inks");
    EXPECT_EQ(fitOptions(*form)->dither(), Dither::FloydSteinberg);
    EXPECT_EQ(fitOptions(*form)->scaling(), Scaling::Crop);
    EXPECT_TRUE(fitOptions(*form)->keepsPenInks());
    EXPECT_EQ(fitOptions(*form)->text(), QStringLiteral("fs, crop, pens"));
    trigger("Ordered, Bayer 8x8");
    trigger("Best inks for the mode");
    EXPECT_EQ(fitOptions(*form)->text(), QStringLiteral("bayer8, crop, best"));
}

TEST_F(PictureFitting, PensInksKeepTheInksOfPensZeroToThree) {
    // A snapshot's inks stay the pens' inks while a picture is shown after it.
    write(QStringLiteral("game.sna"), snapshotFile(SnapshotSpec().withMultiConfig(0x8D)));
    click(QStringLiteral("game.sna"));
    click(QStringLiteral("photo.png"));
    const fit::InkSet snapshotInks{0, 1, 2, 3};  // the test palette's pens 0 to 3
    ASSERT_TRUE(std::equal(snapshotInks.begin(), snapshotInks.end(), state.PenInk.begin()));

    fitButton(*form)->click();  // the best four first: they do not become the pens' inks
    fitOptions(*form)->setKeepsPenInks(true);
    fitOptions(*form)->setDither(Dither::FloydSteinberg);
    fitButton(*form)->click();
    expectShown(codecFit({snapshotInks, Dither::FloydSteinberg}));
}

TEST_F(PictureFitting, ControlsLieInThePanelBetweenThePenBoxesAndTheResetBox) {
    showWindow();
    for (QWidget* control :
         {static_cast<QWidget*>(fitButton(*form)), static_cast<QWidget*>(fitOptions(*form))}) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_TRUE(control->isVisible());
        EXPECT_EQ(control->parentWidget(), PicturePanel(*form));
        EXPECT_TRUE(PicturePanel(*form)->contentsRect().contains(control->geometry()));
        EXPECT_GT(control->x(), CapImg(*form, 3)->geometry().right());
        EXPECT_LT(control->geometry().right(), Picture1(*form)->x());
    }
    EXPECT_FALSE(fitButton(*form)->geometry().intersects(fitOptions(*form)->geometry()));

    write(QStringLiteral("logo.bin"), amsdosFile());
    click(QStringLiteral("logo.bin"));
    EXPECT_FALSE(fitButton(*form)->isVisible()) << "the panel is for pictures only";
}

// The pens a fit in each mode shows: pen boxes 0 to 3 in mode 1, 0 and 1 in mode 2, and in mode 0
// the sixteen swatches in their place; the preview is the mode's, holding the fitted canvas.
TEST_F(PictureFitting, FitInEachModeShowsTheModesPreviewAndEveryPenOfIt) {
    struct Case {
        int mode;
        Preview preview;
        int width;
    } const cases[] = {
        {0, Preview::Mode0, 160}, {2, Preview::Mode2, 640}, {1, Preview::Mode1, 320}};
    showWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        fitOptions(*form)->setMode(c.mode);
        fitButton(*form)->click();
        const fit::FittedScreen fitted =
            codecFit({std::nullopt, Dither::None, Scaling::Fit, c.mode});
        const QImage screen = platform::imageOf(fitted.screen);
        ASSERT_EQ(screen.width(), c.width);
        EXPECT_EQ(shownPreview(), c.preview);
        EXPECT_EQ(state.ScreenMode, c.mode);
        EXPECT_EQ(form->canvasOfMode(c.mode), screen);
        EXPECT_EQ(form->previewOfMode(c.mode)->picture(), screen);

        const int pens = fit::penCountOfMode(c.mode);
        for (int pen = 0; pen < 4; ++pen) {
            SCOPED_TRACE(pen);
            const bool boxShown = pens <= 4 && pen < pens;
            EXPECT_EQ(CapImg(*form, pen)->isVisible(), boxShown);
            EXPECT_EQ(PEN(*form, pen)->isVisible(), boxShown);
            if (!boxShown) continue;
            const codec::Rgb colour = codec::firmwareColourRgb(fitted.inks[pen]);
            EXPECT_EQ(state.PenRgb[pen], colour);
            EXPECT_EQ(paintedColour(CapImg(*form, pen)), colour);
        }
        for (int pen = 0; pen < 16; ++pen) {
            SCOPED_TRACE(pen);
            ColourBox* swatch = inkSwatch(*form, pen);
            EXPECT_EQ(swatch->isVisible(), pens == 16);
            if (pens != 16) continue;
            EXPECT_EQ(paintedColour(swatch), codec::firmwareColourRgb(fitted.inks[pen]));
            EXPECT_TRUE(PicturePanel(*form)->contentsRect().contains(swatch->geometry()));
            EXPECT_LT(swatch->geometry().right(), fitButton(*form)->x());
        }
    }
}

// Every file "BMP to BIN" writes, by name, read and removed.
std::map<QString, Bytes> takeFiles(const WindowFixture& window, const QStringList& names) {
    std::map<QString, Bytes> files;
    for (const QString& name : names) {
        if (!QFile::exists(window.pathOf(name))) continue;
        files[name] = readAll(window.pathOf(name));
        QFile::remove(window.pathOf(name));
    }
    return files;
}

TEST_F(PictureFitting, BmpToBinWritesWhatTheCommandLineWritesForTheSameFit) {
    struct Case {
        int mode;
        bool selfDisplaying;
        Dither dither;
        const char* ditherName;
        std::vector<const char*> files;  // what both write, in name order
    } const cases[] = {
        {0, false, Dither::None, "none", {"PHOTO.PNG.BIN", "PHOTO.PNG.PAL"}},
        {2, false, Dither::FloydSteinberg, "fs", {"PHOTO.PNG.BIN", "PHOTO.PNG.PAL"}},
        {0, true, Dither::Bayer4, "bayer4", {"PHOTO.BAS", "PHOTO.PNG.BIN", "PHOTO.PNG.PAL"}},
        {2, true, Dither::None, "none", {"PHOTO.BAS", "PHOTO.PNG.BIN", "PHOTO.PNG.PAL"}},
        {1, true, Dither::Bayer8, "bayer8", {"PHOTO.BAS", "PHOTO.PNG.BIN", "PHOTO.PNG.PAL"}},
        // The designed export: the screen file alone.
        {1, false, Dither::None, "none", {"PHOTO.PNG.BIN"}},
    };
    const QStringList all{QStringLiteral("PHOTO.BAS"), QStringLiteral("PHOTO.PNG.BIN"),
                          QStringLiteral("PHOTO.PNG.PAL")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.selfDisplaying);
        fitOptions(*form)->setMode(c.mode);
        fitOptions(*form)->setSelfDisplaying(c.selfDisplaying);
        fitOptions(*form)->setDither(c.dither);
        fitButton(*form)->click();
        platform.clearCalls();
        Command1(*form)->click();  // "BMP to BIN"
        EXPECT_EQ(platform.errorsShown(), 0);
        // A loader loads PHOTO.BIN, which PHOTO.PNG.BIN is to be named on a CPC disc.
        EXPECT_EQ(platform.callsOf(test_support::CallKind::ShowWarning).size(),
                  c.selfDisplaying ? 1U : 0U);
        const auto window = takeFiles(*this, all);

        QStringList arguments{QStringLiteral("bin"),      QStringLiteral("--fit"),
                              QStringLiteral("--mode"),   QString::number(c.mode),
                              QStringLiteral("--dither"), QString::fromLatin1(c.ditherName)};
        if (c.mode != 1 || c.selfDisplaying) arguments << QStringLiteral("--pal");
        if (c.selfDisplaying) arguments << QStringLiteral("--loader");
        arguments << pathOf(QStringLiteral("photo.png"));
        std::ostringstream out;
        std::ostringstream err;
        cli::Console console{out, err};
        ASSERT_EQ(cli::runArguments(arguments, console, tessel::test::qtPictures()), 0)
            << err.str();
        const auto commandLine = takeFiles(*this, all);

        QStringList written;
        for (const auto& [name, bytes] : window) written << name;
        QStringList expected;
        for (const char* name : c.files) expected << QString::fromLatin1(name);
        EXPECT_EQ(written, expected);
        EXPECT_TRUE(window == commandLine);
    }
}

// "BMP to BIN" after a fit that is to show itself checks every name before it writes: a name no
// CPC disc holds, a palette file that is a link to the picture and a loader that cannot be written
// are reported with the file at fault; a screen named otherwise than its loader loads it gets the
// warning that says its name on the disc.
TEST_F(PictureFitting, ASelfDisplayingExportReportsTheFileAtFault) {
    fitOptions(*form)->setSelfDisplaying(true);
    const QString loadError = QStringLiteral("Not a legal CPC picture !\n") + folderPath() + u'/';
    const auto exportShown = [this](const char* picture) {
        click(picture);
        fitButton(*form)->click();
        platform.clearCalls();
        Command1(*form)->click();  // "BMP to BIN"
    };

    write(QStringLiteral("my photo.png"), pictureFile(picture, "PNG"));
    exportShown("my photo.png");
    EXPECT_EQ(messages(),
              std::vector<QString>{
                  loadError + QStringLiteral("MY PHOTO.PNG.BIN: a self-displaying screen needs a "
                                             "name a CPC disc can hold: letters, digits and "
                                             "-_!#$%&'()@^{}~ only.")});
    EXPECT_FALSE(isListed("MY PHOTO.PNG.BIN"));

    const Bytes photo = readAll(pathOf("photo.png"));
    std::filesystem::create_symlink("photo.png", dir / "PHOTO.PNG.PAL");
    exportShown("photo.png");
    EXPECT_EQ(messages(), std::vector<QString>{
                              loadError + QStringLiteral("PHOTO.PNG.PAL: would be written over "
                                                         "the picture or its screen.")});
    EXPECT_EQ(platform.beeps(), 0) << "refused before the export's beep";
    EXPECT_EQ(readAll(pathOf("photo.png")), photo);
    EXPECT_FALSE(isListed("PHOTO.PNG.BIN"));
    std::filesystem::remove(dir / "PHOTO.PNG.PAL");

    std::filesystem::create_directory(dir / "PHOTO.BAS");
    exportShown("photo.png");
    EXPECT_EQ(messages(),
              std::vector<QString>{loadError + QStringLiteral("PHOTO.BAS: cannot be opened.")});
    std::filesystem::remove(dir / "PHOTO.BAS");

    exportShown("photo.png");
    EXPECT_TRUE(messages().empty());
    const auto warned = platform.callsOf(test_support::CallKind::ShowWarning);
    ASSERT_EQ(warned.size(), 1U);
    EXPECT_EQ(warned[0].text, folderPath() + QStringLiteral("/PHOTO.PNG.BIN: on a CPC disc its "
                                                            "name is to be PHOTO.BIN, as "
                                                            "PHOTO.BAS loads it"));
    EXPECT_EQ(warned[0].title, QStringLiteral("Save warning:"));
    EXPECT_EQ(readAll(pathOf("photo.png")), photo);
}

// After a mode-2 fit the picker shows the fitted canvas, the mode-2 preview comes back after the
// pick, and "BMP to BIN" matches against the picked colours: pen 1 given pen 0's colour leaves
// every pixel pen 0's, and both pens pen 0's ink in the palette file.
TEST_F(PictureFitting, APickAfterAModeTwoFitIsTakenFromTheFitAndWritten) {
    fitOptions(*form)->setMode(2);
    fitButton(*form)->click();
    const QImage canvas = form->canvasOfMode(2);
    const codec::Rgb penZero = state.PenRgb[0];
    QPoint pixel(-1, -1);
    for (int y = 0; y < canvas.height() && pixel.x() < 0; ++y)
        for (int x = 0; x < canvas.width() && pixel.x() < 0; ++x)
            if (codec::fromQtPixel(canvas.pixel(x, y)) == penZero) pixel = {x, y};
    ASSERT_GE(pixel.x(), 0);

    form->CapImg_Click(1);
    EXPECT_EQ(GetColor(*form)->picture(), canvas);
    form->GetColor_MouseMove(Qt::NoButton, {}, QPointF(pixel));
    form->GetColor_MouseDown(Qt::LeftButton, {}, QPointF(pixel));
    EXPECT_EQ(shownPreview(), Preview::Mode2);
    EXPECT_EQ(state.PenRgb[1], penZero);

    Command1(*form)->click();
    const Bytes file = readAll(pathOf(QStringLiteral("PHOTO.PNG.BIN")));
    EXPECT_EQ(file, formats::amsdosFileBytes(codec::ScreenBytes{}));
    const auto palette =
        formats::parsePaletteFile(readAll(pathOf(QStringLiteral("PHOTO.PNG.PAL"))));
    ASSERT_TRUE(std::holds_alternative<formats::PaletteFile>(palette));
    const auto& pens = std::get<formats::PaletteFile>(palette).pens;
    EXPECT_EQ(pens[1], pens[0]);
    EXPECT_EQ(std::get<formats::PaletteFile>(palette).mode, 2);
}

// A mode-0 fit ends with the selection of another file: the pen panel and "BMP to BIN" are as
// designed again.
TEST_F(PictureFitting, AnotherSelectionAfterAModeZeroFitIsShownAndWrittenAsDesigned) {
    write(QStringLiteral("other.png"), pictureFile(picture, "PNG"));
    showWindow();
    fitOptions(*form)->setMode(0);
    fitOptions(*form)->setSelfDisplaying(true);
    EXPECT_EQ(fitOptions(*form)->text(), QStringLiteral("none, fit, best, m0, self"));
    EXPECT_EQ(fitOptions(*form)->mode(), 0);
    fitButton(*form)->click();
    click(QStringLiteral("other.png"));

    EXPECT_EQ(shownPreview(), Preview::Mode1);
    for (int pen = 0; pen < 4; ++pen) EXPECT_TRUE(CapImg(*form, pen)->isVisible()) << pen;
    for (int pen = 0; pen < 16; ++pen) EXPECT_FALSE(inkSwatch(*form, pen)->isVisible()) << pen;
    const Bytes designed =
        formats::amsdosFileBytes(platform::encodeCanvas(ScreenCPC(*form), state.PenRgb));
    Command1(*form)->click();
    EXPECT_EQ(readAll(pathOf(QStringLiteral("OTHER.PNG.BIN"))), designed);
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("OTHER.PNG.PAL"))));
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("OTHER.BAS"))));
}

}  // namespace
}  // namespace tessel::ui::test
