// The pen panel and its colour picker through the real window: what a pen box, a pointer move, a
// button press and the reset box do to the pens, the boxes, the picker and the swatch.

#include <QListWidget>
#include <QTest>

#include "platform/canvas.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

constexpr codec::Rgb kDefaultPens[4] = {codec::makeRgb(0, 0, 127), codec::makeRgb(255, 255, 0),
                                        codec::makeRgb(0, 255, 255), codec::makeRgb(255, 0, 0)};
constexpr codec::Rgb kBlack = codec::makeRgb(0, 0, 0);
// The swatch's corner from the pointer: 160 twips right, 150 twips up.
constexpr QPoint kSwatchOffset(11, -10);

// The colour a box shows on screen, from the middle of its painted area.
codec::Rgb paintedColour(QWidget* box) {
    // Grabbing renders the box, so this checks what is painted and not just the backColour
    // property. The middle is computed from the image's own size, which keeps it clear of the
    // border.
    const QImage shown = box->grab().toImage();
    return codec::fromQtPixel(shown.pixel(shown.width() / 2, shown.height() / 2));
}

// Starts each test with a 320x200 picture already selected. BMP stores the pixels without loss, so
// the colours the window picks can be compared directly with those in the picture kept here.
class PenPanel : public WindowTest {
protected:
    PenPanel() : picture(testPicture(320, 200)) {
        write(QStringLiteral("picture.bmp"), pictureFile(picture, "BMP"));
        click(QStringLiteral("picture.bmp"));
    }

    // The point must lie inside the picture, as QImage has no valid pixel elsewhere.
    codec::Rgb colourAt(QPoint p) const { return codec::fromQtPixel(picture.pixel(p)); }
    // Calls the handler directly, so it works without a shown window and can report points outside
    // the picker.
    void moveTo(QPoint p) { form->GetColor_MouseMove(Qt::NoButton, {}, QPointF(p)); }
    void press(QPoint p) { form->GetColor_MouseDown(Qt::LeftButton, {}, QPointF(p)); }
    // The move has to come before the press, because the press stores the colour the swatch took
    // from the last move.
    void pick(int pen, QPoint p) {
        form->CapImg_Click(pen);
        moveTo(p);
        press(p);
    }

    QImage picture;
};

TEST_F(PenPanel, PickerAndSwatchAreOutOfViewUntilAPenBoxIsClicked) {
    EXPECT_TRUE(GetColor(*form)->isHidden());
    EXPECT_TRUE(PicCap(*form)->isHidden());
    // No pen box was clicked, so the swatch must neither appear nor lose its initial grey.
    moveTo({10, 10});
    EXPECT_TRUE(PicCap(*form)->isHidden()) << "moves count only while picking";
    EXPECT_EQ(PicCap(*form)->backColour(), codec::makeRgb(192, 192, 192));
}

TEST_F(PenPanel, PenBoxClickPutsThePictureInThePreviewsPlaceOneScreenPixelEach) {
    showWindow();
    QTest::mouseClick(CapImg(*form, 2), Qt::LeftButton);

    EXPECT_TRUE(state.Picking);
    EXPECT_EQ(state.SelectedPen, 2);
    EXPECT_TRUE(CPCImage(*form)->isHidden());
    EXPECT_TRUE(GetColor(*form)->isVisible());
    EXPECT_EQ(GetColor(*form)->geometry(), QRect(CPCImage(*form)->pos(), picture.size()));
    // The grabbed image may have another pixel format, and QImage counts images of different
    // formats as unequal, so it is converted first.
    EXPECT_EQ(GetColor(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_TRUE(PicCap(*form)->isHidden()) << "the swatch comes with the first move";
}

// The image reader halves the size of pictures whose names end in "@2x" unless told otherwise.
TEST_F(PenPanel, PictureNamedForDenserScreensIsShownAndPickedPixelForPixel) {
    write(QStringLiteral("title@2x.bmp"), pictureFile(picture, "BMP"));
    click(QStringLiteral("title@2x.bmp"));
    showWindow();
    EXPECT_EQ(CPCImage(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32), picture);
    form->CapImg_Click(0);
    // A halved picture would make the picker 160x100, and pointer positions would no longer match
    // the picture's pixels.
    EXPECT_EQ(GetColor(*form)->size(), picture.size());
    EXPECT_EQ(GetColor(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(PenPanel, SwatchShowsTheColourUnderThePointerBesideItAndAboveThePicture) {
    form->CapImg_Click(0);
    const QPoint at(40, 30);
    moveTo(at);
    // The window itself is not shown in this test, so isVisible would be false. isVisibleTo tells
    // whether the swatch would appear along with the form.
    EXPECT_TRUE(PicCap(*form)->isVisibleTo(form.get()));
    EXPECT_EQ(PicCap(*form)->backColour(), colourAt(at));
    // For the pointer at (40, 30) the swatch's corner is at (51, 20) from the picker's corner.
    EXPECT_EQ(PicCap(*form)->pos(), GetColor(*form)->pos() + at + kSwatchOffset);
    // childAt returns the topmost child at a point, so it would give the picker if the swatch lay
    // beneath it.
    EXPECT_EQ(form->childAt(PicCap(*form)->geometry().center()), PicCap(*form))
        << "the swatch lies above the picker";
    EXPECT_EQ(state.PenRgb[0], kDefaultPens[0]) << "a move sets no pen";

    moveTo({41, 30});
    EXPECT_EQ(PicCap(*form)->backColour(), colourAt({41, 30}));
}

TEST_F(PenPanel, FractionsOfAPixelRoundHalfToEven) {
    form->CapImg_Click(0);
    const struct {
        QPointF position;
        // 2.5 goes down to 2 and 3.5 up to 4, where rounding halves up would give 3 and 4, and
        // cutting off 2 and 3. In the last case 199.4 stays on the bottom row, 199.
        QPoint pixel;
    } cases[] = {{{2.5, 3.5}, {2, 4}}, {{2.6, 3.4}, {3, 3}}, {{0.5, 199.4}, {0, 199}}};
    for (const auto& c : cases) {
        form->GetColor_MouseMove(Qt::NoButton, {}, c.position);
        EXPECT_EQ(PicCap(*form)->backColour(), colourAt(c.pixel)) << c.position.x();
    }
}

TEST_F(PenPanel, MoveOutsideThePictureKeepsTheSwatchColourButMovesIt) {
    form->CapImg_Click(0);
    moveTo({5, 5});
    // One point beyond each side: 320 and 200 are the first column and row past the picture, since
    // the last valid ones are 319 and 199.
    for (const QPoint outside : {QPoint(-1, 5), QPoint(320, 5), QPoint(5, 200), QPoint(5, -3)}) {
        moveTo(outside);
        EXPECT_EQ(PicCap(*form)->backColour(), colourAt({5, 5}));
        EXPECT_EQ(PicCap(*form)->pos(), GetColor(*form)->pos() + outside + kSwatchOffset);
        EXPECT_FALSE(PicCap(*form)->isHidden());
    }
}

// Repeats the pick with each mouse button, using real mouse events instead of direct handler
// calls.
class PickButton : public PenPanel, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(PickButton, PressOfAnyButtonMakesTheSwatchColourThePens) {
    showWindow();
    QTest::mouseClick(CapImg(*form, 1), Qt::LeftButton);
    const QPoint at(123, 45);
    // The press takes its colour from the last move, so the pointer has to be moved to the spot
    // first.
    QTest::mouseMove(GetColor(*form), at);
    QTest::mousePress(GetColor(*form), GetParam(), {}, at);

    EXPECT_EQ(state.PenRgb[1], colourAt(at));
    EXPECT_EQ(CapImg(*form, 1)->backColour(), colourAt(at));
    EXPECT_EQ(paintedColour(CapImg(*form, 1)), colourAt(at));
    EXPECT_FALSE(state.Picking);
    EXPECT_TRUE(GetColor(*form)->isHidden());
    EXPECT_TRUE(PicCap(*form)->isHidden());
    EXPECT_TRUE(CPCImage(*form)->isVisible());
    for (int pen : {0, 2, 3}) EXPECT_EQ(state.PenRgb[pen], kDefaultPens[pen]) << pen;
    // The press hid the picker and brought the preview back in its place, so the button is
    // released over the preview.
    QTest::mouseRelease(CPCImage(*form), GetParam(), {}, at);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PickButton,
                         ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton));

TEST_F(PenPanel, PressStoresTheColourOfTheLastMoveNotTheOneUnderThePress) {
    form->CapImg_Click(3);
    moveTo({10, 10});
    press({200, 150});
    EXPECT_EQ(state.PenRgb[3], colourAt({10, 10}));
    // Guards the check above: if both points had the same colour, it could not tell the move from
    // the press.
    ASSERT_NE(colourAt({10, 10}), colourAt({200, 150}));
}

TEST_F(PenPanel, SecondPenBoxBeforeThePressSetsThatPenOnly) {
    form->CapImg_Click(2);
    // The second click replaces the selected pen while the pick goes on, so pen 2 drops out
    // without having changed.
    form->CapImg_Click(3);
    moveTo({7, 9});
    press({7, 9});
    EXPECT_EQ(state.PenRgb[3], colourAt({7, 9}));
    EXPECT_EQ(state.PenRgb[2], kDefaultPens[2]);
    EXPECT_EQ(CapImg(*form, 2)->backColour(), kDefaultPens[2]);
}

TEST_F(PenPanel, ResetBoxPaintsTheColoursOfTheFirstFourInks) {
    // Two pens are changed first so that the reset has something to undo. Pens 1 and 3 still have
    // their defaults and must keep them.
    pick(0, {1, 1});
    pick(2, {2, 2});
    showWindow();
    QTest::mouseClick(Picture1(*form), Qt::LeftButton);
    for (int pen = 0; pen < 4; ++pen) {
        EXPECT_EQ(state.PenRgb[pen], kDefaultPens[pen]) << pen;
        EXPECT_EQ(CapImg(*form, pen)->backColour(), kDefaultPens[pen]) << pen;
        EXPECT_EQ(paintedColour(CapImg(*form, pen)), kDefaultPens[pen]) << pen;
    }
}

TEST_F(PenPanel, ResetDuringAPickResetsThePensAndThePressStillSetsTheSelectedPen) {
    pick(0, {1, 1});
    form->CapImg_Click(1);
    moveTo({50, 60});
    // The reset acts on the pens and boxes only. The pick for pen 1 stays open and the swatch
    // keeps the colour from (50, 60), which the later press then stores.
    form->Picture1_Click();
    EXPECT_EQ(state.PenRgb[0], kDefaultPens[0]);
    EXPECT_TRUE(state.Picking);
    EXPECT_FALSE(GetColor(*form)->isHidden());
    EXPECT_FALSE(PicCap(*form)->isHidden());

    press({50, 60});
    const codec::Rgb expected[4] = {kDefaultPens[0], colourAt({50, 60}), kDefaultPens[2],
                                    kDefaultPens[3]};
    for (int pen = 0; pen < 4; ++pen) EXPECT_EQ(state.PenRgb[pen], expected[pen]) << pen;
}

// Snapshot pen 0 is hardware colour 20, black.
TEST_F(PenPanel, SnapshotChangesThePensWhileTheBoxesKeepTheirColoursUntilAReset) {
    write(QStringLiteral("black.sna"), snapshotFile(SnapshotSpec().withMultiConfig(0x8D)));
    click(QStringLiteral("black.sna"));
    // Going back to the picture shows that the snapshot's pens outlast its selection.
    click(QStringLiteral("picture.bmp"));
    EXPECT_EQ(state.PenRgb[0], kBlack);
    EXPECT_EQ(CapImg(*form, 0)->backColour(), kDefaultPens[0]);
    EXPECT_EQ(paintedColour(CapImg(*form, 0)), kDefaultPens[0]);

    // The reset takes the colours from the current inks, not from fixed defaults. The snapshot has
    // changed those, so pen 0 turns black here, whereas without a snapshot it gets
    // kDefaultPens[0].
    form->Picture1_Click();
    EXPECT_EQ(CapImg(*form, 0)->backColour(), kBlack);
    EXPECT_EQ(paintedColour(CapImg(*form, 0)), kBlack);
}

TEST_F(PenPanel, PointerOnTheWindowsOwnAreaHidesTheSwatchAndThePickGoesOn) {
    showWindow();
    form->CapImg_Click(0);
    // Two pixels left of the preview. The assertion below makes sure that no control covers the
    // point, as the test would otherwise not reach the window's own area.
    const QPoint ownArea(CPCImage(*form)->x() - 2, 100);
    ASSERT_EQ(form->childAt(ownArea), nullptr);

    QTest::mouseMove(GetColor(*form), {30, 40});
    ASSERT_FALSE(PicCap(*form)->isHidden());
    // The list receives its mouse events through its viewport, so the move is sent there.
    QTest::mouseMove(File1(*form)->viewport(), {20, 20});
    EXPECT_FALSE(PicCap(*form)->isHidden()) << "a control is not the window's own area";
    QTest::mouseMove(form.get(), ownArea);
    EXPECT_TRUE(PicCap(*form)->isHidden());
    EXPECT_TRUE(state.Picking);
    EXPECT_FALSE(GetColor(*form)->isHidden());

    // The pick was never ended, so a move over the picker is enough to bring the swatch back, with
    // the colour of the new pixel.
    QTest::mouseMove(GetColor(*form), {31, 40});
    EXPECT_FALSE(PicCap(*form)->isHidden());
    EXPECT_EQ(PicCap(*form)->backColour(), colourAt({31, 40}));
}

}  // namespace
}  // namespace tessel::ui::test
