// The preview's zoom: 1x, 2x, 3x and fit give CPC pixels their shape by nearest neighbour, the
// window grows and can be resized from 2x on and has its designed layout again at 1x, the keys
// step through the zooms, the picker finds the CPC pixel under the pointer at every zoom, and
// offset browsing keeps the zoom.

#include <QApplication>
#include <QSignalSpy>

#include "codec/encoder.h"
#include "platform/canvas.h"
#include "tests/support/option_words.h"
#include "tests/support/snapshot_builder.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

// Tests the zoom on screens whose content is known by formula: penAt gives the pen of a CPC pixel,
// patternSnapshot encodes that pattern into a snapshot, and colourOf looks up the colour the
// window should show for it. The pixel tests select a snapshot, set a zoom, then compare the shown
// image or the picker's swatch with colourOf. The order matters, because colourOf reads the inks
// of the snapshot selected last and must be asked for that snapshot's mode. Where the pattern does
// not apply, the comparison is with a loaded picture or with the window's own canvas.
constexpr QSize kDesignedSize(585, 336);

// A mode other than 0 and 1 is taken as mode 2, here and in widthOf.
int pensOf(int mode) { return mode == 0 ? 16 : mode == 1 ? 4 : 2; }
int widthOf(int mode) { return mode == 0 ? 160 : mode == 1 ? 320 : 640; }

// Every CPC pixel's pen differs from its neighbours' across and down: pen (x + y % 2) of the
// mode's pens.
int penAt(int mode, int x, int y) { return (x + y % 2) % pensOf(mode); }

// A plain snapshot in `mode` whose screen holds that pattern, in kTestPalette's inks.
Bytes patternSnapshot(int mode) {
    // The canvas holds pen numbers instead of colours. With the identity table in pens, where word
    // 3 means pen 3, encodeScreen finds the pen of a pixel by its number and no real inks are
    // needed.
    codec::Canvas canvas(widthOf(mode), codec::kScreenLines);
    for (int y = 0; y < codec::kScreenLines; ++y)
        for (int x = 0; x < widthOf(mode); ++x)
            canvas.span().line(y)[x] = static_cast<std::uint32_t>(penAt(mode, x, y));
    codec::PenPixels pens{};
    for (std::size_t pen = 0; pen < pens.size(); ++pen) pens[pen] = static_cast<std::uint32_t>(pen);
    const codec::ScreenBytes screen = codec::encodeScreen(mode, canvas.span(), pens);
    // A full 64K dump with the screen at &C000; the rest stays zero.
    std::vector<std::uint8_t> memory(0x10000, 0);
    std::copy(screen.begin(), screen.end(), memory.begin() + 0xC000);
    tessel::test::SnapshotBuilder builder;
    // The low two bits of 0x8C are clear, so the mode goes there: mode 2 gives 0x8E.
    builder.multiConfig(static_cast<std::uint8_t>(0x8C | mode)).palette(kTestPalette).crtc();
    return builder.dump(memory).bytes();
}

// The fixture has the same name as the enum, so the tests must write ui::Zoom to reach the enum.
class Zoom : public WindowTest {
protected:
    // Writes the snapshot and selects it as a click does. The hardware box is clicked only when
    // its state differs from the one asked for, since a click toggles it, and before the
    // selection, so that the snapshot is first shown in the wanted view.
    void selectSnapshot(int mode, bool hardware = false) {
        const QString name = QStringLiteral("mode%1.sna").arg(mode);
        write(name, patternSnapshot(mode));
        if (hardwareBox(*form)->isChecked() != hardware) hardwareBox(*form)->click();
        click(name);
    }

    // The colour of the CPC pixel as the selected snapshot's pens give it.
    codec::Rgb colourOf(int mode, int x, int y) const {
        // The lookup goes from pen to ink to colour through the window's state, so it follows the
        // snapshot's palette without repeating it here.
        return state.InkRgb[state.PenInk[static_cast<std::size_t>(penAt(mode, x, y))]];
    }

    // The colour the swatch shows after a move to `position` over the picker.
    codec::Rgb swatchAt(QPointF position) {
        form->GetColor_MouseMove(Qt::NoButton, {}, position);
        return PicCap(*form)->backColour();
    }

    void ctrl(int key) {
        // The handler takes the key by reference and sets it to 0 once it has used it, hence the
        // variable.
        int code = key;
        form->Form_KeyDown(code, Qt::ControlModifier);
        EXPECT_EQ(code, 0) << "a zoom key is consumed";
    }
};

// The preview box of a mode while the hardware view is off; with it on, the tests look at
// hardwarePreview instead.
ImageBox* previewOf(const FrmMain& form, int mode) {
    return mode == 0 ? CPCImage0(form) : mode == 1 ? CPCImage(form) : CPCImage2(form);
}

// The shown image's pixel at (x, y) in screen pixels, as a codec colour.
codec::Rgb shownAt(const ImageBox* box, int x, int y) {
    return codec::fromQtPixel(box->shownImage().pixel(x, y));
}

// Compares whole images with the scaling formula, then the edges of single blocks. In mode 0 at 2x
// a CPC pixel is 640 / 160 = 4 screen pixels across, so column 3 is still CPC column 0 and column
// 4 is the first of CPC column 1.
TEST_F(Zoom, EveryModeIsShownWithTheCpcPixelShape) {
    const struct {
        int mode;
        ui::Zoom zoom;
        QSize shown;
        int across, down;  // the screen pixels of one CPC pixel; 0 across for mode 2 at 3x
    } cases[] = {
        {0, ui::Zoom::Two, {640, 400}, 4, 2},   {1, ui::Zoom::Two, {640, 400}, 2, 2},
        {2, ui::Zoom::Two, {640, 400}, 1, 2},   {0, ui::Zoom::Three, {960, 600}, 6, 3},
        {1, ui::Zoom::Three, {960, 600}, 3, 3}, {2, ui::Zoom::Three, {960, 600}, 0, 3},
    };
    for (const auto& c : cases) {
        // Selecting at 1x first means that setZoom has to rescale a picture that is already shown.
        form->setZoom(ui::Zoom::One);
        selectSnapshot(c.mode);
        form->setZoom(c.zoom);
        const ImageBox* preview = previewOf(*form, c.mode);
        ASSERT_FALSE(preview->isHidden()) << c.mode;
        EXPECT_EQ(preview->size(), c.shown) << c.mode;
        ASSERT_EQ(preview->shownImage().size(), c.shown) << c.mode;
        // Screen pixel column x shows CPC column floor(x * width / shown width), row likewise.
        const QImage& shown = preview->shownImage();
        // The flag ends both loops at the first difference, so a wrong image gives one failure
        // instead of up to 960 x 600 of them.
        bool same = true;
        for (int y = 0; y < shown.height() && same; ++y)
            for (int x = 0; x < shown.width() && same; ++x)
                same =
                    shownAt(preview, x, y) ==
                    colourOf(c.mode, x * widthOf(c.mode) / shown.width(), y * 200 / shown.height());
        EXPECT_TRUE(same) << "mode " << c.mode << " at " << c.shown.width();
        if (c.across > 0) {
            // The block of the first CPC pixel, and its neighbours right and below.
            EXPECT_EQ(shownAt(preview, c.across - 1, c.down - 1), colourOf(c.mode, 0, 0));
            EXPECT_EQ(shownAt(preview, c.across, 0), colourOf(c.mode, 1, 0));
            EXPECT_EQ(shownAt(preview, 0, c.down), colourOf(c.mode, 0, 1));
        } else {
            // 1.5 screen pixels a column: two, then one, then two again.
            for (int x : {0, 1}) EXPECT_EQ(shownAt(preview, x, 0), colourOf(2, 0, 0)) << x;
            // Column 2 shows 2 * 640 / 960 = 1, while columns 3 and 4 both show CPC column 2, by
            // integer division.
            EXPECT_EQ(shownAt(preview, 2, 0), colourOf(2, 1, 0));
            for (int x : {3, 4}) EXPECT_EQ(shownAt(preview, x, 0), colourOf(2, 2, 0)) << x;
            EXPECT_EQ(shownAt(preview, 959, 599), colourOf(2, 639, 199));
        }
        // Guards the checks above: if neighbouring pens had the same colour, a shifted image would
        // pass too.
        EXPECT_NE(colourOf(c.mode, 0, 0), colourOf(c.mode, 1, 0));
    }
}

// The hardware view must give the same blocks as the ordinary previews, with a border of 6 pixels
// on each side: 640 + 12 = 652 by 400 + 12 = 412. A PC picture has no CPC pixel shape, so it is
// only doubled both ways, 30 x 20 to 60 x 40.
TEST_F(Zoom, TheHardwareViewAndPcPicturesScaleTooPicturesWithSquarePixels) {
    for (int mode : {0, 1, 2}) {
        form->setZoom(ui::Zoom::One);
        selectSnapshot(mode, true);
        ASSERT_FALSE(hardwarePreview(*form)->isHidden());
        form->setZoom(ui::Zoom::Two);
        const ImageBox* preview = hardwarePreview(*form);
        EXPECT_EQ(preview->size(), QSize(640, 400)) << mode;
        const int across = mode == 0 ? 4 : mode == 1 ? 2 : 1;
        EXPECT_EQ(shownAt(preview, across - 1, 1), colourOf(mode, 0, 0)) << mode;
        EXPECT_EQ(shownAt(preview, across, 0), colourOf(mode, 1, 0)) << mode;
        EXPECT_EQ(shownAt(preview, 0, 2), colourOf(mode, 0, 1)) << mode;
        EXPECT_EQ(Border(*form)->geometry(), QRect(preview->pos() - QPoint(6, 6), QSize(652, 412)));
    }

    // The loop left the hardware view on and the zoom at 2x; only the view is switched back, so
    // the picture is loaded at 2x.
    hardwareBox(*form)->click();
    const QImage picture = testPicture(30, 20);
    write(QStringLiteral("p.bmp"), pictureFile(picture, "BMP"));
    click(QStringLiteral("p.bmp"));
    EXPECT_EQ(CPCImage(*form)->size(), QSize(60, 40));
    // QImage's comparison also looks at the format, so both sides are brought to RGB32 to compare
    // pixels alone. FastTransformation is Qt's nearest neighbour.
    const QImage shown = CPCImage(*form)->shownImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, picture.scaled(60, 40, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                         .convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(CPCImage(*form)->picture(), picture) << "the picture itself is kept as loaded";
}

TEST_F(Zoom, TheWindowGrowsFromTwoOnAndHasItsDesignedLayoutAgainAtOne) {
    selectSnapshot(1);
    showWindow();
    // The geometry of the children at every depth, hidden ones included, taken before the first
    // zoom so that the end of the test can demand exactly the same layout.
    std::vector<std::pair<QWidget*, QRect>> designed;
    for (QWidget* child : form->findChildren<QWidget*>())
        designed.emplace_back(child, child->geometry());
    ASSERT_EQ(form->size(), kDesignedSize);
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "a fixed size at 1x";

    form->setZoom(ui::Zoom::Two);
    // The picture and its border frame (652 x 412) in place of the designed 332 x 212.
    EXPECT_EQ(form->size(), kDesignedSize + QSize(320, 200));
    EXPECT_EQ(form->minimumSize(), form->size());
    EXPECT_GT(form->maximumWidth(), form->width()) << "resizable";
    // The tools keep their distance from the right edge: 585 - 461 = 124, so at 2x, 905 pixels
    // wide, the frame starts at 781.
    EXPECT_EQ(Frame(*form)->x(), form->width() - (kDesignedSize.width() - 461));
    // QRect::bottom() is the last row inside the rectangle, so height - 1 means that the image
    // reaches the window's lower edge.
    EXPECT_EQ(Image1(*form)->geometry().bottom(), form->height() - 1);
    EXPECT_EQ(File1(*form)->height(), 318 + 200) << "the file list grows down";

    form->setZoom(ui::Zoom::Three);
    EXPECT_EQ(form->size(), kDesignedSize + QSize(640, 400));
    form->setZoom(ui::Zoom::Two);
    EXPECT_EQ(form->size(), kDesignedSize + QSize(320, 200)) << "and smaller again";
    form->resize(form->size() + QSize(50, 30));
    // Lets the events of the resize be handled before the geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(Frame(*form)->x(), form->width() - (kDesignedSize.width() - 461))
        << "the tools follow the right edge";
    EXPECT_EQ(CPCImage(*form)->size(), QSize(640, 400)) << "a fixed zoom keeps its scale";

    form->setZoom(ui::Zoom::One);
    EXPECT_EQ(form->size(), kDesignedSize);
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    for (const auto& [child, geometry] : designed)
        EXPECT_EQ(child->geometry(), geometry) << child->objectName().toStdString();
}

// The area for the picture is 320 x 200 plus the window's growth, and the smaller of the two
// ratios sets the scale. Growth 160 x 400 gives 480 x 600, so min(1.5, 3) = 1.5 and 480 x 300 is
// shown; growth 1000 x 100 gives 1320 x 300, where the height limits it to the same 1.5.
TEST_F(Zoom, FitTakesTheLargestScaleThatKeepsTheShapeAndFollowsResizes) {
    selectSnapshot(0);
    showWindow();
    form->setZoom(ui::Zoom::Fit);
    EXPECT_EQ(form->minimumSize(), kDesignedSize);
    // The designed area holds a 320 x 200 picture: a mode-0 pixel 2 x 1.
    EXPECT_EQ(CPCImage0(*form)->size(), QSize(320, 200));

    const struct {
        QSize growth;
        QSize shown;
    } cases[] = {{{320, 200}, {640, 400}}, {{160, 400}, {480, 300}}, {{1000, 100}, {480, 300}}};
    for (const auto& c : cases) {
        form->resize(kDesignedSize + c.growth);
        QApplication::processEvents();
        ASSERT_EQ(form->size(), kDesignedSize + c.growth);
        EXPECT_EQ(CPCImage0(*form)->size(), c.shown)
            << c.growth.width() << "x" << c.growth.height();
        // The last shown pixel must be the last CPC pixel, so nothing is cut off at a fractional
        // scale: 479 * 160 / 480 is 159 and 299 * 200 / 300 is 199.
        EXPECT_EQ(shownAt(CPCImage0(*form), c.shown.width() - 1, c.shown.height() - 1),
                  colourOf(0, 159, 199));
    }
}

TEST_F(Zoom, KeysAndTheControlChooseTheZoomAndTellOfIt) {
    // The spy is connected before the first key, so it counts from the zoom the window starts
    // with.
    QSignalSpy told(form.get(), &FrmMain::zoomChanged);
    const struct {
        int key;
        ui::Zoom after;
    } steps[] = {{Qt::Key_Plus, ui::Zoom::Two},   {Qt::Key_Equal, ui::Zoom::Three},
                 {Qt::Key_Plus, ui::Zoom::Three}, {Qt::Key_Minus, ui::Zoom::Two},
                 {Qt::Key_0, ui::Zoom::One},      {Qt::Key_Minus, ui::Zoom::One}};
    for (const auto& s : steps) {
        ctrl(s.key);
        EXPECT_EQ(form->zoom(), s.after) << s.key;
        // The cast relies on the enum's values being the item positions in the zoom box.
        EXPECT_EQ(zoomBox(*form)->currentIndex(), static_cast<int>(s.after));
    }
    // Six keys but four changes: plus at 3x and minus at 1x leave the zoom where it is.
    EXPECT_EQ(told.count(), 4) << "only changes are told";

    // Qt sends activated only for a choice by the user, not for setCurrentIndex, so the test emits
    // it itself. Item 3 is the fit.
    zoomBox(*form)->activated(3);
    EXPECT_EQ(form->zoom(), ui::Zoom::Fit);
    EXPECT_EQ(zoomBox(*form)->currentText(), QStringLiteral("Fit to window"));
    // Stepping out of a fit goes by its present scale: at the designed size that is 1, and the
    // next zoom above it is 2x.
    ctrl(Qt::Key_Plus);  // from a fit at scale 1
    EXPECT_EQ(form->zoom(), ui::Zoom::Two);

    // Without Ctrl the keys are the browsing keys as before.
    const int beeps = platform.beeps();
    pressKey(Qt::Key_Plus);
    EXPECT_EQ(form->zoom(), ui::Zoom::Two);
    EXPECT_EQ(platform.beeps(), beeps) << "no file selected, nothing drawn";
}

TEST_F(Zoom, ZoomTextsAreStoredAndReadBack) {
    tessel::test::expectWordsBothWays(
        ui::kZoomWords, {ui::Zoom::One, ui::Zoom::Two, ui::Zoom::Three, ui::Zoom::Fit},
        {"1", "2", "3", "fit"});
    for (ui::Zoom zoom : {ui::Zoom::One, ui::Zoom::Two, ui::Zoom::Three, ui::Zoom::Fit})
        EXPECT_EQ(parseZoom(zoomText(zoom)), zoom);
    // Spaces around the word and capitals are accepted.
    EXPECT_EQ(parseZoom(QStringLiteral(" Fit ")), ui::Zoom::Fit) << "as a hand-edited store";
    // The control offers the zooms in the table's order, each with its word.
    for (int item = 0; item < zoomBox(*form)->count(); ++item)
        EXPECT_EQ(zoomBox(*form)->itemData(item).toString(),
                  zoomText(ui::kZoomWords[static_cast<std::size_t>(item)].value));
    // The loop above only checks the items that exist, so the count is what shows a zoom missing
    // from the control.
    EXPECT_EQ(zoomBox(*form)->count(), static_cast<int>(ui::kZoomWords.size()));
    EXPECT_EQ(parseZoom(QStringLiteral("4")), std::nullopt);
    EXPECT_EQ(parseZoom(QString()), std::nullopt);
}

// The picker shows what the preview shows and finds the CPC pixel under the pointer: positions in
// logical units, rounded to the screen pixel as at 1x.
TEST_F(Zoom, ThePickerFindsTheCpcPixelUnderThePointerAtEveryZoom) {
    // Each row gives a pointer position and the CPC pixel it must find. At 3x in mode 2, position
    // 4.4 rounds to 4, and 4 * 640 / 960 gives column 2. At 1x a mode-2 position is already a CPC
    // column, but a fit in the designed window is 320 wide, so there position 1 is column 1 * 640
    // / 320 = 2.
    const struct {
        ui::Zoom zoom;
        int mode;
        QPointF position;
        QPoint pixel;
    } cases[] = {
        {ui::Zoom::One, 1, {319, 199}, {319, 199}},   {ui::Zoom::One, 0, {319, 0}, {159, 0}},
        {ui::Zoom::One, 2, {639, 199}, {639, 199}},   {ui::Zoom::Two, 1, {1, 1}, {0, 0}},
        {ui::Zoom::Two, 1, {2, 1}, {1, 0}},           {ui::Zoom::Two, 1, {3.4, 2.6}, {1, 1}},
        {ui::Zoom::Two, 1, {639, 399}, {319, 199}},   {ui::Zoom::Two, 0, {3, 1}, {0, 0}},
        {ui::Zoom::Two, 0, {4, 0}, {1, 0}},           {ui::Zoom::Two, 0, {639, 399}, {159, 199}},
        {ui::Zoom::Two, 2, {1, 0}, {1, 0}},           {ui::Zoom::Two, 2, {639, 399}, {639, 199}},
        {ui::Zoom::Three, 1, {5, 5}, {1, 1}},         {ui::Zoom::Three, 1, {959, 599}, {319, 199}},
        {ui::Zoom::Three, 0, {5, 2}, {0, 0}},         {ui::Zoom::Three, 0, {6, 3}, {1, 1}},
        {ui::Zoom::Three, 2, {1, 0}, {0, 0}},         {ui::Zoom::Three, 2, {2, 0}, {1, 0}},
        {ui::Zoom::Three, 2, {3, 0}, {2, 0}},         {ui::Zoom::Three, 2, {4.4, 0}, {2, 0}},
        {ui::Zoom::Three, 2, {959, 599}, {639, 199}}, {ui::Zoom::Fit, 1, {319, 199}, {319, 199}},
        {ui::Zoom::Fit, 2, {1, 0}, {2, 0}},           {ui::Zoom::Fit, 0, {2, 0}, {1, 0}},
    };
    for (const auto& c : cases) {
        // Back to 1x for each row, so that the fit rows start from the designed window size and
        // not from the size the 3x rows left.
        form->setZoom(ui::Zoom::One);
        selectSnapshot(c.mode, true);
        form->setZoom(c.zoom);
        // Opens the picker for pen 1, the pen whose colour is read back after the mouse button
        // goes down.
        form->CapImg_Click(1);
        ASSERT_FALSE(GetColor(*form)->isHidden());
        // The picker must cover the preview exactly, since its pointer positions are used as
        // positions in the preview.
        EXPECT_EQ(GetColor(*form)->geometry(), hardwarePreview(*form)->geometry());
        EXPECT_EQ(swatchAt(c.position), colourOf(c.mode, c.pixel.x(), c.pixel.y()))
            << "mode " << c.mode << " zoom " << zoomText(c.zoom).toStdString() << " at "
            << c.position.x() << "," << c.position.y();
        form->GetColor_MouseDown(Qt::LeftButton, {}, c.position);
        EXPECT_EQ(state.PenRgb[1], colourOf(c.mode, c.pixel.x(), c.pixel.y()));
        EXPECT_FALSE(hardwarePreview(*form)->isHidden());
    }
}

TEST_F(Zoom, ThePickerNeverLooksOutsideThePicture) {
    selectSnapshot(1, true);
    form->setZoom(ui::Zoom::Two);
    form->CapImg_Click(0);
    // Puts a known colour in the swatch first; positions outside must leave it there and not take
    // the nearest edge pixel. Held to the picture, (10, 400) would be CPC pixel (5, 199) in pen 2,
    // while the last pixel has pen 0.
    const codec::Rgb last = swatchAt({639, 399});
    ASSERT_EQ(last, colourOf(1, 319, 199));
    for (QPointF outside : {QPointF(640, 10), QPointF(10, 400), QPointF(-1, 5), QPointF(700, 500)})
        EXPECT_EQ(swatchAt(outside), last) << outside.x() << "," << outside.y();
}

// The pen panel's pick from a PC picture, and from a fit in mode 0, at 2x.
TEST_F(Zoom, PicturesAndFitsArePickedAtTheirPixel) {
    const QImage picture = testPicture(320, 200);
    write(QStringLiteral("p.bmp"), pictureFile(picture, "BMP"));
    click(QStringLiteral("p.bmp"));
    form->setZoom(ui::Zoom::Two);
    form->CapImg_Click(2);
    EXPECT_EQ(GetColor(*form)->size(), QSize(640, 400));
    // At 2x, 201 / 2 and 99 / 2 round down to picture pixel (100, 49).
    EXPECT_EQ(swatchAt({201, 99}), codec::fromQtPixel(picture.pixel(100, 49)));
    form->GetColor_MouseDown(Qt::LeftButton, {}, {});

    fitOptions(*form)->setMode(0);
    fitButton(*form)->click();
    ASSERT_FALSE(CPCImage0(*form)->isHidden());
    EXPECT_EQ(CPCImage0(*form)->size(), QSize(640, 400));
    form->CapImg_Click(0);
    EXPECT_EQ(GetColor(*form)->geometry(), CPCImage0(*form)->geometry());
    EXPECT_EQ(swatchAt({639, 399}), codec::fromQtPixel(ScreenCPC0(*form).pixel(159, 199)));
    EXPECT_EQ(swatchAt({4, 2}), codec::fromQtPixel(ScreenCPC0(*form).pixel(1, 1)));
}

TEST_F(Zoom, ArrowKeysBrowseAtTwoAndAtFit) {
    // A mode-2 snapshot whose every byte differs from its neighbours.
    std::vector<std::uint8_t> memory(0x10000);
    // i * 7 alone would repeat every 256 bytes; i / 251 shifts the later stretches, so a move
    // through memory by such a distance changes the picture too.
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    tessel::test::SnapshotBuilder builder;
    builder.multiConfig(0x8E).palette(kTestPalette).crtc();
    write(QStringLiteral("data.sna"), builder.dump(memory).bytes());
    click(QStringLiteral("data.sna"));
    ASSERT_FALSE(CPCImage2(*form)->isHidden());
    for (ui::Zoom zoom : {ui::Zoom::Two, ui::Zoom::Fit}) {
        form->setZoom(zoom);
        const QSize size = CPCImage2(*form)->size();
        // A copy and not a reference, so that it keeps the pixels from before the key.
        const QImage before = CPCImage2(*form)->shownImage();
        pressKey(Qt::Key_Right);
        const ImageBox* preview = CPCImage2(*form);
        EXPECT_EQ(preview->size(), size) << zoomText(zoom).toStdString();
        EXPECT_FALSE(preview->isHidden());
        EXPECT_NE(preview->shownImage(), before) << "drawn again from the new position";
        const QImage& canvas = ScreenCPC2(*form);
        const QImage& shown = preview->shownImage();
        // The opposite corners must come from the canvas as it is after the key, which shows that
        // the scaled image was made anew from it.
        EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1), canvas.pixel(639, 199));
        EXPECT_EQ(shown.pixel(0, 0), canvas.pixel(0, 0));
    }
}

}  // namespace
}  // namespace tessel::ui::test
