// The Fit button and its options through the real window: the loaded picture drawn in four inks
// into ScreenCPC and the preview, the pens and their boxes set to those inks, and "BMP to BIN"
// then writing exactly the codec's fitted screen.

#include <QFile>
#include <QMenu>
#include <random>

#include "codec/encoder.h"
#include "codec/fitter.h"
#include "formats/amsdos_file.h"
#include "platform/canvas.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

using codec::Dither;
using codec::Scaling;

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

    codec::FittedScreen codecFit(const codec::FitOptions& options) const {
        const codec::Canvas canvas = platform::rgbCanvasOf(picture);
        auto fitted = codec::fitPicture(canvas.span(), options);
        EXPECT_TRUE(fitted.ok());
        return std::move(fitted).value();
    }

    // The window shows `fitted`, and its pens and their boxes are the fitted inks' colours.
    void expectShown(const codec::FittedScreen& fitted) const {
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
    const codec::FittedScreen fitted = codecFit({});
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
    trigger("Best four inks");
    EXPECT_EQ(fitOptions(*form)->text(), QStringLiteral("bayer8, crop, best"));
}

TEST_F(PictureFitting, PensInksKeepTheInksOfPensZeroToThree) {
    // A snapshot's inks stay the pens' inks while a picture is shown after it.
    write(QStringLiteral("game.sna"), snapshotFile(SnapshotSpec().withMultiConfig(0x8D)));
    click(QStringLiteral("game.sna"));
    click(QStringLiteral("photo.png"));
    const codec::InkSet snapshotInks{0, 1, 2, 3};  // the test palette's pens 0 to 3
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

}  // namespace
}  // namespace tessel::ui::test
