// What is shown and what the tools write, without a window: each kind of selection sets the mode,
// inks, pens and arrow-key position as designed, a fit and the machine's view are kept until the
// next selection, and the designed exports write the mode-1 canvas as the working pens read it.

#include "ui/model/shown_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "codec/decoders.h"
#include "codec/palette.h"
#include "codec/pixel_words.h"
#include "platform/canvas.h"
#include "tests/support/random_bytes.h"

namespace tessel::ui {
namespace {

// Pens 0 to 15 in inks that the defaults do not use in that order.
constexpr codec::PenInkTable kInks{3, 6, 9, 12, 15, 18, 21, 24, 0, 1, 2, 4, 5, 7, 8, 10};

// A snapshot needs its facts as well as its kind: `snapshot` is empty until assigned, so it has to
// be filled before the border ink is set through it.
selection::Selection snapshotSelection(std::uint8_t mode) {
    selection::Selection selected;
    selected.kind = codec::FileKind::Snapshot;
    selected.mode = mode;
    selected.penInks = kInks;
    selected.snapshot = selection::SnapshotFacts{};
    selected.snapshot->borderInk = 13;
    return selected;
}

// Looks up only the first four inks, one for each working pen. For kInks these are inks 3, 6, 9
// and 12; the other twelve have no working pen to colour.
codec::PenRgbTable coloursOf(const ModMain& state, const codec::PenInkTable& inks) {
    return {state.InkRgb[inks[0]], state.InkRgb[inks[1]], state.InkRgb[inks[2]],
            state.InkRgb[inks[3]]};
}

class ShownScreenTest : public ::testing::Test {
protected:
    // The palette has to be loaded before a test body runs, because the expected colours are read
    // from state.InkRgb too.
    ShownScreenTest() { shown.loadPalette(); }

    // Declared before `shown`, which is built on it and works on the same object, so the tests can
    // read its effects here.
    ModMain state;
    ShownScreen shown{state};
};

TEST_F(ShownScreenTest, StartsWithTheDefaultInksAndTheirPensOnWhiteCanvases) {
    EXPECT_EQ(state.PenInk, codec::kDefaultPenInks);
    EXPECT_EQ(state.PenRgb, coloursOf(state, codec::kDefaultPenInks));
    // The widths are 160, 320 and 640 pixels for modes 0, 1 and 2. The mask drops the alpha byte,
    // so only the colour is compared.
    for (int mode : {0, 1, 2}) {
        const QImage& canvas = shown.canvasOfMode(mode);
        EXPECT_EQ(canvas.size(), QSize(codec::canvasWidthOfMode(mode), 200)) << mode;
        EXPECT_EQ(canvas.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << mode;
    }
}

// A snapshot is taken in two steps. The header sets the mode and the ink numbers and returns the
// border's colour, while the working pens keep their old colours until showSnapshot, which also
// moves the arrow-key position.
TEST_F(ShownScreenTest, ASnapshotGivesItsModeInksBorderAndTheArrowKeysItsScreen) {
    const selection::Selection selected = snapshotSelection(0);
    EXPECT_EQ(shown.takeSnapshotHeader(selected), state.InkRgb[13]) << "the border's colour";
    EXPECT_EQ(shown.mode(), 0);
    EXPECT_EQ(state.PenInk, kInks);
    EXPECT_EQ(state.PenRgb, coloursOf(state, codec::kDefaultPenInks)) << "not yet shown";

    shown.showSnapshot(0);
    EXPECT_EQ(state.ViewOffset, codec::kSnapshotScreenPosition);
    EXPECT_EQ(state.PenRgb, coloursOf(state, kInks));
}

TEST_F(ShownScreenTest, AScreenFileGivesItsModeAndInksAndLeavesTheArrowKeysWhereTheyAre) {
    // Any position other than zero or the snapshot screen's would do; it shows that the call
    // neither resets nor moves it.
    state.ViewOffset = 500;
    selection::Selection selected;
    selected.mode = 2;
    selected.penInks = kInks;
    shown.showScreenFile(selected);
    EXPECT_EQ(shown.mode(), 2);
    EXPECT_EQ(state.PenInk, kInks);
    EXPECT_EQ(state.PenRgb, coloursOf(state, kInks));
    EXPECT_EQ(state.ViewOffset, 500);
}

// The source is larger than the screen both ways, so a source cut to 320x200 would fail the
// comparison. A selection without a mode reads back as mode 255.
TEST_F(ShownScreenTest, APictureIsKeptAtItsOwnSizeAndTheModeOneCanvasHoldsItsTopLeft) {
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    selection::Selection selected;
    selected.kind = codec::FileKind::Picture;
    selected.mode = std::nullopt;
    selected.picture.canvas = platform::rgbCanvasOf(picture.copy(0, 0, 320, 200));
    shown.showPicture(picture, selected);
    EXPECT_EQ(shown.mode(), 255);
    EXPECT_EQ(shown.fitSource(), picture);
    // The last pixel of the canvas, to show the copy reaches the far corner; 0x0A141E is the fill
    // colour 10, 20, 30.
    EXPECT_EQ(shown.canvasOfMode(1).pixel(319, 199) & 0xFFFFFF, 0x0A141Eu);
}

TEST_F(ShownScreenTest, AFitShowsItsModeAndGivesTheWorkingPensItsInksColours) {
    for (int mode : {0, 1, 2}) {
        // Each mode needs its own state: showFit tells whether the mode changed, and `before` must
        // hold pens that no earlier fit has coloured.
        ModMain fresh;
        ShownScreen screen(fresh);
        screen.loadPalette();
        const codec::PenRgbTable before = fresh.PenRgb;
        fit::FittedScreen fitted;
        fitted.mode = mode;
        fitted.screen = codec::Canvas(codec::canvasWidthOfMode(mode), 200, fresh.InkRgb[26]);
        for (int pen = 0; pen < fit::penCountOfMode(mode); ++pen)
            fitted.inks.push_back(static_cast<std::uint8_t>(pen + 5));

        EXPECT_EQ(screen.showFit(fitted), mode != 0) << "ScreenMode starts at 0; mode " << mode;
        EXPECT_EQ(screen.mode(), mode);
        EXPECT_EQ(platform::rgbCanvasOf(screen.canvasOfMode(mode)).pixels, fitted.screen.pixels)
            << mode;
        for (int pen = 0; pen < codec::kWorkingPenCount; ++pen)
            EXPECT_EQ(fresh.PenRgb[pen],
                      pen < fit::penCountOfMode(mode) ? fresh.InkRgb[pen + 5] : before[pen])
                << "mode " << mode << ", pen " << pen;
        ASSERT_NE(screen.fit(), nullptr);
        EXPECT_TRUE(std::ranges::equal(screen.fit()->inks, fitted.inks));
        EXPECT_FALSE(screen.showFit(fitted)) << "the same mode again";
    }
}

// The mode-1 fit is the one case where the option decides: without it the designed export is used.
// A fit in mode 0 or 2 needs no option, and without a fit the option alone is not enough.
TEST_F(ShownScreenTest, OnlyAFitInModeZeroOrTwoOrASelfDisplayingOneWritesTheFittedFiles) {
    EXPECT_FALSE(shown.writesFittedFiles(true)) << "no fit";
    const struct {
        int mode;
        bool selfDisplaying;
        bool fitted;
    } cases[] = {{1, false, false}, {1, true, true}, {0, false, true}, {2, false, true}};
    for (const auto& c : cases) {
        fit::FittedScreen fitted;
        fitted.mode = c.mode;
        fitted.screen = codec::Canvas(codec::canvasWidthOfMode(c.mode), 200);
        // The inks are all 0 and the canvas is given no colour, since only the mode and the option
        // matter here, but there is still one ink for each pen of the mode.
        fitted.inks.assign(static_cast<std::size_t>(fit::penCountOfMode(c.mode)), 0);
        (void)shown.showFit(fitted);
        EXPECT_EQ(shown.writesFittedFiles(c.selfDisplaying), c.fitted) << c.mode;
    }
}

TEST_F(ShownScreenTest, AFitThatKeepsThePensInksDrawsInThem) {
    // Showing a screen file first makes kInks the pens' inks. The fit has to return its first
    // four, 3, 6, 9 and 12, in pen order and not the inks that suit the picture best.
    selection::Selection selected;
    selected.penInks = kInks;
    shown.showScreenFile(selected);
    QImage picture(64, 40, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 4, y * 6, 128));
    selected.kind = codec::FileKind::Picture;
    selected.mode = std::nullopt;
    selected.picture.canvas = codec::Canvas(320, 200);
    shown.showPicture(picture, selected);

    const auto fitted = shown.fitShownPicture({.inks = FitInks::Pens, .mode = 1});
    ASSERT_TRUE(fitted);
    EXPECT_TRUE(std::ranges::equal(fitted->inks, std::span(kInks).first(4)));
    EXPECT_EQ(fitted->mode, 1);
}

TEST_F(ShownScreenTest, TheMachinesViewKeepsItsSelectionItsModeAndThePensOfTheInks) {
    // The header says mode 1 and the view mode 2, so each check below can tell which of them is in
    // force.
    selection::Selection selected = snapshotSelection(1);
    selection::HardwareView view;
    view.mode = 2;
    view.canvas = codec::Canvas(640, 200);
    selected.hardware = view;

    shown.takeHardwareInks(selected);
    EXPECT_EQ(shown.mode(), 1) << "the header's mode until the view is shown";
    EXPECT_EQ(state.PenInk, kInks);
    EXPECT_EQ(state.ViewOffset, codec::kSnapshotScreenPosition);

    // The selection is moved in, so from here on it is read through hardware() and no longer
    // through `selected`.
    shown.showHardware(std::move(selected));
    ASSERT_NE(shown.hardware(), nullptr);
    EXPECT_EQ(shown.hardware()->hardware->value().canvas.width, 640);
    EXPECT_EQ(shown.mode(), 2);
    EXPECT_EQ(shown.hardwarePictureMode(), 2);
    EXPECT_EQ(state.PenRgb, coloursOf(state, kInks)) << "the inks' colours, as designed";

    selection::Selection screenFile;
    screenFile.penInks = kInks;
    state.ViewOffset = 7;
    shown.takeHardwareInks(screenFile);
    EXPECT_EQ(state.ViewOffset, 7) << "a screen file leaves the arrow keys' position";
}

// Sets up a fit, a machine's view and a moved position first, so that each check after the reset
// would fail if its value were left as it was.
TEST_F(ShownScreenTest, ASelectionStartsWithNoFitNoMachinesViewAndTheArrowKeysAtZero) {
    shown.showScreenFile(snapshotSelection(2));
    fit::FittedScreen fitted;
    fitted.mode = 2;
    fitted.screen = codec::Canvas(640, 200);
    fitted.inks = {1, 2};
    (void)shown.showFit(fitted);
    selection::Selection viewed = snapshotSelection(1);
    viewed.hardware = selection::HardwareView{};
    shown.showHardware(std::move(viewed));
    state.ViewOffset = 1234;

    shown.reset();
    EXPECT_EQ(shown.fit(), nullptr);
    EXPECT_EQ(shown.hardware(), nullptr);
    EXPECT_TRUE(shown.fitSource().isNull());
    EXPECT_EQ(state.ViewOffset, 0);
    EXPECT_EQ(state.PenInk, kInks) << "the inks stay until the next file sets them";
}

TEST_F(ShownScreenTest, TheDesignedExportsWriteTheModeOneCanvasAsTheWorkingPensReadIt) {
    codec::ScreenBytes screen = tessel::test::randomScreen(7);
    // A mode-1 picture uses 200 lines of 80 bytes. The remaining bytes have no pixels on the
    // canvas, so the export cannot recover them and the expected screen must hold 0 there.
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        if (!codec::isShownIndex(i)) screen[static_cast<std::size_t>(i)] = 0;
    // Drawn in the colours of the inks the working pens start with, as the export finds each
    // pixel's pen by comparing colours.
    ASSERT_TRUE(codec::decodeScreen(1, screen, codec::penPixelsOf(state.InkRgb, state.PenInk),
                                    platform::pixelSpanOf(shown.canvasOfMode(1))));
    EXPECT_EQ(shown.designedScreen(), screen);

    // Every pixel in pen 3, whose colour then changes: no pen matches it, so it is written as 0.
    codec::ScreenBytes pen3{};
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        if (codec::isShownIndex(i)) pen3[static_cast<std::size_t>(i)] = 0xFF;
    ASSERT_TRUE(codec::decodeScreen(1, pen3, codec::penPixelsOf(state.InkRgb, state.PenInk),
                                    platform::pixelSpanOf(shown.canvasOfMode(1))));
    ASSERT_EQ(shown.designedScreen(), pen3);
    // Changes the working pen and leaves the canvas alone, so its pixels still have the old
    // colour.
    shown.setPen(3, codec::makeRgb(1, 2, 3));
    EXPECT_EQ(shown.designedScreen(), codec::ScreenBytes{});
    // The pen gets its ink's colour back and the same canvas matches again, which shows that pens
    // are matched at each export and not stored with the pixels.
    shown.resetPens();
    EXPECT_EQ(shown.designedScreen(), pen3);
}

}  // namespace
}  // namespace tessel::ui
