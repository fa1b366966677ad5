// `tessel bin --fit` and `tessel patch --fit`: any picture drawn in four CPC inks by the codec's
// fitter, then written by the exact-match encoder; the inks printed and written as a listing.
#include <random>

#include "cli/selected_file.h"
#include "cli_fixtures.h"
#include "fit/fitter.h"
#include "formats/ink_listing.h"
#include "platform/canvas.h"
#include "platform/screen_canvas.h"
#include "tests/support/screen_images.h"

namespace tessel::cli::testing {
namespace {

// Smooth colour ramps with a little noise, like a photo: many colours, none of them an ink.
QImage photoLikePicture(int width, int height) {
    // The fixed seed gives the same picture for the same size in each run, so the expected fit can
    // be computed from a second load of the file.
    std::mt19937 random(7);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The noise runs from -8 to 8, and one value serves all three channels of a pixel.
            const int noise = static_cast<int>(random() % 17) - 8;
            // Red rises from left to right, green from top to bottom, and blue falls along the
            // diagonal. At x = 100 of 400 red is 100 * 255 / 400 = 63 before the noise. The clamp
            // matters at the edges, where a noise of -5 on a red of 0 would otherwise leave the
            // byte range.
            line[x] = qRgb(std::clamp(x * 255 / width + noise, 0, 255),
                           std::clamp(y * 255 / height + noise, 0, 255),
                           std::clamp(255 - (x + y) * 255 / (width + height) + noise, 0, 255));
        }
    }
    return picture;
}

// The screen shown with pens 0 to 3 in `inks`, as the window and a CPC show it.
QImage shownWith(const codec::ScreenBytes& screen, const fit::InkSet& inks) {
    // Starting from the default table fills the pens that mode 1 does not use; only the leading
    // entries are replaced.
    codec::PenInkTable penInks = codec::kDefaultPenInks;
    std::copy(inks.begin(), inks.end(), penInks.begin());
    return test::drawScreen(1, screen, selection::inkRgb(), penInks);
}

// Reads inks 0 to 3 without checking the size, so it suits four-ink results only; inksLineOf
// serves the other modes.
std::string inksText(const fit::InkSet& inks) {
    return "inks: " + std::to_string(inks[0]) + "," + std::to_string(inks[1]) + "," +
           std::to_string(inks[2]) + "," + std::to_string(inks[3]) + "\n";
}

// Adds to the temporary folder a lossless way to store pictures and a direct call of the fitter.
// The tests compare what the command wrote with what codecFit returns for the same file and
// options, so they check the command's wiring and the encoding, not the quality of a fit.
class FitCommand : public CliTest {
protected:
    // PNG keeps each pixel's colour exactly, which the exact comparisons below rely on. The format
    // is given outright, so the file name does not decide it.
    void savePng(const QString& name, const QImage& picture) const {
        ASSERT_TRUE(picture.save(pathOf(name), "PNG"));
    }

    // What the codec makes of the picture file, loaded as the command loads it.
    fit::FittedScreen codecFit(const QString& name, const fit::FitOptions& options) const {
        // The canvas stays in a local variable because the fitter is handed only a span over its
        // pixels.
        const codec::Canvas canvas = platform::rgbCanvasOf(QImage(pathOf(name)));
        auto fitted = fit::fitPicture(canvas.span(), options);
        // An ASSERT cannot be used in a function that returns a value, so a failed fit is recorded
        // with EXPECT before the value is taken.
        EXPECT_TRUE(fitted.ok());
        return std::move(fitted).value();
    }
};

// Every byte of a patched plain snapshot but the shown bytes of its screen is as it was: the
// header, the gap bytes and the rest of memory.
void expectOnlyShownScreenBytesChanged(const QByteArray& original, const QByteArray& patched) {
    // Equal sizes are required first, since the loop indexes both arrays with the same offset.
    ASSERT_EQ(patched.size(), original.size());
    for (qsizetype i = 0; i < patched.size(); ++i) {
        // The screen position counts from 1 and i from 0, hence the - 1. The index is negative for
        // the header and the memory ahead of the screen, so those bytes fall through to the
        // comparison.
        const qsizetype index = i - (codec::kSnapshotScreenPosition - 1);
        if (index >= 0 && index < codec::kScreenByteCount &&
            codec::isShownIndex(static_cast<int>(index)))
            continue;
        // Stops at the first changed byte, so a shifted file gives one message and not thousands.
        ASSERT_EQ(patched[i], original[i]) << "offset " << i;
    }
}

TEST_F(FitCommand, FourInkPictureComesBackExactlyWithItsInksInAscendingOrder) {
    // Pens 0 to 3 are the inks in ascending order, so the picture's pens are the screen's.
    const fit::InkSet inks{3, 11, 13, 24};
    // The draws cover only pens 0 to 3, with no off-palette pixel as in penPicture, and the
    // picture already has the size of a mode 1 screen. Nothing has to be scaled or approximated,
    // so the fit must give each pixel back.
    std::mt19937 random(11);
    PenPicture picture{QImage(320, 200, QImage::Format_RGB32), {}};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int pen = static_cast<int>(random() % 4);
            picture.pens.push_back(pen);
            picture.image.setPixel(x, y, codec::toQtPixel(codec::firmwareColourRgb(inks[pen])));
        }
    savePng(QStringLiteral("four.png"), picture.image);

    const CommandRun run = runTessel(
        {QStringLiteral("bin"), pathOf(QStringLiteral("four.png")), QStringLiteral("--fit")});
    ASSERT_EQ(run.status, 0) << run.err;
    // The inks are printed before the path of the written file, and the default name is the
    // picture's name in capitals with .BIN added.
    EXPECT_EQ(run.out,
              "inks: 3,11,13,24\n" + pathOf(QStringLiteral("FOUR.PNG.BIN")).toStdString() + "\n");
    // The screen bytes start at offset 128, after the AMSDOS header.
    EXPECT_EQ(screenAt(readFile(QStringLiteral("FOUR.PNG.BIN")), 128), expectedScreenOf(picture));
}

TEST_F(FitCommand, BinWritesTheCodecsFitWithEachOptionAndListsItsInks) {
    savePng(QStringLiteral("photo.png"), photoLikePicture(400, 250));
    using fit::Dither;
    using fit::Scaling;
    struct Case {
        QStringList options;
        fit::FitOptions fit;
    };
    // The first two cases expect the same default FitOptions, once with no option given and once
    // with the defaults spelled out. Options appear both as two arguments and joined by an equals
    // sign. The last case has a space and a repeated ink in its list, and expects the inks in the
    // order given, unsorted.
    const Case cases[] = {
        {{}, {}},
        {{QStringLiteral("--dither"), QStringLiteral("none"), QStringLiteral("--scale"),
          QStringLiteral("fit")},
         {}},
        {{QStringLiteral("--dither"), QStringLiteral("bayer4")}, {std::nullopt, Dither::Bayer4}},
        {{QStringLiteral("--dither=bayer8"), QStringLiteral("--scale=crop")},
         {std::nullopt, Dither::Bayer8, Scaling::Crop}},
        {{QStringLiteral("--dither"), QStringLiteral("fs")},
         {std::nullopt, Dither::FloydSteinberg}},
        {{QStringLiteral("--scale"), QStringLiteral("crop")},
         {std::nullopt, Dither::None, Scaling::Crop}},
        {{QStringLiteral("--inks"), QStringLiteral("26, 0,6,6"), QStringLiteral("--dither"),
          QStringLiteral("fs")},
         {fit::InkSet{26, 0, 6, 6}, Dither::FloydSteinberg}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        // The output names are the same in each round, so from the second case on the command has
        // to replace the files of the case before.
        const CommandRun run = runTessel(
            QStringList{QStringLiteral("bin"), pathOf(QStringLiteral("photo.png")),
                        QStringLiteral("--fit"), QStringLiteral("-o"),
                        pathOf(QStringLiteral("out.bin")), QStringLiteral("--palette-out"),
                        pathOf(QStringLiteral("inks.txt"))} +
            c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        // The expected fit is computed from the saved PNG with the options the arguments should
        // have been parsed into; a wrongly read option shows as different inks or pixels.
        const fit::FittedScreen fitted = codecFit(QStringLiteral("photo.png"), c.fit);
        EXPECT_EQ(run.out,
                  inksText(fitted.inks) + pathOf(QStringLiteral("out.bin")).toStdString() + "\n");
        const codec::ScreenBytes screen = screenAt(readFile(QStringLiteral("out.bin")), 128);
        // shownBytesOf clears the gap bytes, so the screen equals its own result only if they were
        // 0 already.
        EXPECT_EQ(screen, shownBytesOf(screen)) << "the gap bytes stay 0";
        // Decoding the written bytes with the fitted inks must give the fitter's canvas pixel for
        // pixel, which shows that the exact-match encoder found a pen for each colour.
        EXPECT_EQ(shownWith(screen, fitted.inks), platform::imageOf(fitted.screen));
        EXPECT_EQ(readFile(QStringLiteral("inks.txt")),
                  QByteArray::fromStdString(formats::inkListingText(fitted.inks)));
    }
}

// "inks: a,b,..." for any number of inks.
std::string inksLineOf(const std::vector<std::uint8_t>& inks) {
    QStringList numbers;
    for (const std::uint8_t ink : inks) numbers << QString::number(ink);
    return "inks: " + numbers.join(QLatin1Char(',')).toStdString() + "\n";
}

TEST_F(FitCommand, BinFitsInEveryModeWithInksLeftToTheSearch) {
    savePng(QStringLiteral("photo.png"), photoLikePicture(300, 260));
    using fit::Dither;
    // A question mark in an ink list leaves that pen to the search and stands as nullopt in the
    // expected options; "?,26,?,0" fixes pens 1 and 3 only. The first mode 0 list writes out all
    // sixteen places, while its expected value names just the two fixed ones, and its trailing
    // space must be accepted.
    struct Case {
        int mode;
        QStringList options;
        fit::FixedInks fixed;
        Dither dither;
    } const cases[] = {
        {0, {}, {}, Dither::None},
        {0,
         {QStringLiteral("--inks"), QStringLiteral("0,26,?,?,?,?,?,?,?,?,?,?,?,?,?,? "),
          QStringLiteral("--dither"), QStringLiteral("fs")},
         {0, 26},
         Dither::FloydSteinberg},
        {1,
         {QStringLiteral("--inks"), QStringLiteral("?,26,?,0")},
         {std::nullopt, 26, std::nullopt, 0},
         Dither::None},
        {2, {QStringLiteral("--dither"), QStringLiteral("bayer8")}, {}, Dither::Bayer8},
        {2, {QStringLiteral("--inks"), QStringLiteral("?,1")}, {std::nullopt, 1}, Dither::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << c.mode << " " << c.options.join(QLatin1Char(' ')).toStdString());
        const CommandRun run = runTessel(
            QStringList{QStringLiteral("bin"), pathOf(QStringLiteral("photo.png")),
                        QStringLiteral("--fit"), QStringLiteral("--mode"), QString::number(c.mode),
                        QStringLiteral("-o"), pathOf(QStringLiteral("out.bin")),
                        QStringLiteral("--palette-out"), pathOf(QStringLiteral("inks.txt"))} +
            c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        fit::FitOptions options;
        options.mode = c.mode;
        options.fixedInks = c.fixed;
        options.dither = c.dither;
        const fit::FittedScreen fitted = codecFit(QStringLiteral("photo.png"), options);
        // The size must be right before the loop below indexes the inks by pen.
        ASSERT_EQ(fitted.inks.size(), static_cast<std::size_t>(fit::penCountOfMode(c.mode)));
        // Fixed inks must stay at their own pens, so the search may fill only the free places. For
        // "?,1" in mode 2 this checks that pen 1 has ink 1 and says nothing of pen 0.
        for (std::size_t pen = 0; pen < c.fixed.size(); ++pen)
            if (c.fixed[pen]) {
                EXPECT_EQ(fitted.inks[pen], *c.fixed[pen]);
            }
        EXPECT_EQ(run.out,
                  inksLineOf(fitted.inks) + pathOf(QStringLiteral("out.bin")).toStdString() + "\n");
        const codec::ScreenBytes screen = screenAt(readFile(QStringLiteral("out.bin")), 128);
        EXPECT_EQ(screen, shownBytesOf(screen)) << "the gap bytes stay 0";
        // The fit gives 16, 4 or 2 inks by mode, and they replace that many leading entries of the
        // full pen table that drawScreen takes.
        codec::PenInkTable penInks = codec::kDefaultPenInks;
        std::copy(fitted.inks.begin(), fitted.inks.end(), penInks.begin());
        EXPECT_EQ(test::drawScreen(c.mode, screen, selection::inkRgb(), penInks),
                  platform::imageOf(fitted.screen));
        EXPECT_EQ(readFile(QStringLiteral("inks.txt")),
                  QByteArray::fromStdString(formats::inkListingText(fitted.inks)));
    }
}

TEST_F(FitCommand, PatchFitsToTheSnapshotsOwnInksAndKeepsTheRestOfIt) {
    SnapshotSpec spec;
    // Random bytes fill the gaps of the screen as well, so a patch that cleared them would be
    // caught by the comparison at the end.
    spec.screen = randomScreen(5);
    writeFile(QStringLiteral("game.sna"), snapshotBytes(spec));
    // The original has to be read before the run, because patch writes its result into the same
    // file.
    const QByteArray original = readFile(QStringLiteral("game.sna"));
    savePng(QStringLiteral("photo.png"), photoLikePicture(200, 300));

    const CommandRun run =
        runTessel({QStringLiteral("patch"), pathOf(QStringLiteral("game.sna")),
                   pathOf(QStringLiteral("photo.png")), QStringLiteral("--fit"),
                   QStringLiteral("--dither"), QStringLiteral("bayer4"),
                   QStringLiteral("--palette-out"), pathOf(QStringLiteral("inks.txt"))});
    ASSERT_EQ(run.status, 0) << run.err;
    // The inks come in pen order, not ascending, since the snapshot's palette decides which pen
    // shows which ink.
    const fit::InkSet inks{0, 26, 6, 18};  // the snapshot's pens 0 to 3
    EXPECT_EQ(run.out, inksText(inks) + pathOf(QStringLiteral("game.sna")).toStdString() + "\n");
    EXPECT_EQ(readFile(QStringLiteral("inks.txt")),
              QByteArray::fromStdString(formats::inkListingText(inks)));

    // Fixing all four inks leaves the codec nothing to search for, so only scaling and dithering
    // shape the expected screen.
    const fit::FittedScreen fitted =
        codecFit(QStringLiteral("photo.png"), {inks, fit::Dither::Bayer4});
    const QByteArray patched = readFile(QStringLiteral("game.sna"));
    const codec::ScreenBytes screen = screenAt(patched, codec::kSnapshotScreenPosition - 1);
    EXPECT_EQ(shownWith(screen, inks), platform::imageOf(fitted.screen));
    expectOnlyShownScreenBytesChanged(original, patched);
}

TEST_F(FitCommand, PatchFitsInTheSnapshotsOwnModeAndInks) {
    // The low two bits of the multi-configuration byte select the mode: 0x8C ends in 00 for mode
    // 0, 0x8E in 10 for mode 2 and 0x8F in 11 for mode 3.
    struct Case {
        std::uint8_t multiConfig;
        int mode;  // the screen's mode
        QStringList options;
    } const cases[] = {
        {0x8C, 0, {}},
        {0x8F, 0, {QStringLiteral("--dither"), QStringLiteral("fs")}},  // mode 3 is shown as 0
        {0x8E, 2, {QStringLiteral("--dither"), QStringLiteral("fs")}},
        {0x8E, 2, {}},
    };
    SnapshotSpec spec;
    spec.screen = randomScreen(9);
    // By default pen 9 repeats pen 2's 0x0C.
    spec.palette[9] = 0x0E;  // orange: sixteen different inks
    // Taken after the palette change above; otherwise the table would still hold the repeated ink.
    const codec::PenInkTable penInks = inksOf(spec);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "multi-configuration " << int{c.multiConfig} << " "
                                          << c.options.join(QLatin1Char(' ')).toStdString());
        spec.multiConfig = c.multiConfig;
        // Written anew for each case, since the run before has patched the file and the mode byte
        // differs.
        writeFile(QStringLiteral("game.sna"), snapshotBytes(spec));
        const QByteArray original = readFile(QStringLiteral("game.sna"));
        // The picture uses only inks the snapshot already has, at a size that needs no blending.
        // Each colour is matched exactly, so Floyd-Steinberg has no error to spread and the
        // dithered cases must give the same screen as the plain ones.
        const ModePicture drawn = cellPicture(c.mode, penInks, 4);
        savePng(QStringLiteral("drawn.png"), drawn.picture);

        const CommandRun run = runTessel(
            QStringList{QStringLiteral("patch"), pathOf(QStringLiteral("game.sna")),
                        pathOf(QStringLiteral("drawn.png")), QStringLiteral("--fit"),
                        QStringLiteral("--palette-out"), pathOf(QStringLiteral("inks.txt"))} +
            c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        // The listed inks are the leading part of the snapshot's own table: 16 for mode 0, 2 for
        // mode 2.
        const std::vector<std::uint8_t> inks(penInks.begin(),
                                             penInks.begin() + fit::penCountOfMode(c.mode));
        EXPECT_EQ(run.out,
                  inksLineOf(inks) + pathOf(QStringLiteral("game.sna")).toStdString() + "\n");
        EXPECT_EQ(readFile(QStringLiteral("inks.txt")),
                  QByteArray::fromStdString(formats::inkListingText(inks)));

        const QByteArray patched = readFile(QStringLiteral("game.sna"));
        const codec::ScreenBytes screen = screenAt(patched, codec::kSnapshotScreenPosition - 1);
        // The result is compared with the canvas the picture was drawn from and not with a second
        // fit, so a mistake in the fitter itself would show here too.
        EXPECT_EQ(test::drawScreen(c.mode, screen, selection::inkRgb(), penInks), drawn.screen);
        expectOnlyShownScreenBytesChanged(original, patched);
    }
}

TEST_F(FitCommand, PngIsAPictureSourceWithoutFitToo) {
    SnapshotSpec spec;
    writeFile(QStringLiteral("game.sna"), snapshotBytes(spec));
    // About one pixel in five has the off-palette colour, which the exact-match path must turn
    // into pen 0. The capital extension in the file name also checks that case does not matter.
    const PenPicture picture = penPicture(320, 200, penColours(inksOf(spec)), 3);
    savePng(QStringLiteral("title.PNG"), picture.image);
    const CommandRun run = runTessel({QStringLiteral("patch"), pathOf(QStringLiteral("game.sna")),
                                      pathOf(QStringLiteral("title.PNG"))});
    ASSERT_EQ(run.status, 0) << run.err;
    // Only shown bytes are compared, because the expected screen is built from pixels and says
    // nothing of the gaps.
    EXPECT_EQ(shownBytesOf(screenAt(readFile(QStringLiteral("game.sna")),
                                    codec::kSnapshotScreenPosition - 1)),
              expectedScreenOf(picture));
}

}  // namespace
}  // namespace tessel::cli::testing
