// The picker on a screen with two pixels per logical unit (QT_SCALE_FACTOR=2): the
// picture is shown at one screen pixel per picture pixel and the pointer's fractional logical
// position finds the screen pixel under it; the previews at 1x and 2x in whole screen-pixel blocks.

#include <QTest>

#include "platform/canvas.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

class DenseScreen : public WindowTest {
protected:
    void SetUp() override {
        if (form->devicePixelRatioF() != 2.0)
            GTEST_SKIP() << "the platform did not scale the screen by 2; the ratio is "
                         << form->devicePixelRatioF();
        write(QStringLiteral("picture.bmp"), pictureFile(picture, "BMP"));
        click(QStringLiteral("picture.bmp"));
        showWindow();
        form->CapImg_Click(1);
    }

    QImage picture = testPicture(320, 200);
};

TEST_F(DenseScreen, PickerShowsOneScreenPixelPerPicturePixel) {
    EXPECT_EQ(GetColor(*form)->size(), QSize(160, 100));
    const QPixmap shown = GetColor(*form)->grab();
    EXPECT_EQ(shown.devicePixelRatio(), 2.0);
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(DenseScreen, PointerPositionIsTurnedIntoScreenPixels) {
    const struct {
        QPointF position;
        QPoint pixel;
    } cases[] = {{{10.5, 7.0}, {21, 14}}, {{10.0, 7.5}, {20, 15}}, {{159.5, 99.5}, {319, 199}}};
    for (const auto& c : cases) {
        form->GetColor_MouseMove(Qt::NoButton, {}, c.position);
        EXPECT_EQ(PicCap(*form)->backColour(), codec::fromQtPixel(picture.pixel(c.pixel)))
            << c.position.x() << "," << c.position.y();
    }
    form->GetColor_MouseDown(Qt::LeftButton, {}, {});
    EXPECT_EQ(state.PenRgb[1], codec::fromQtPixel(picture.pixel(319, 199)));
}

}  // namespace
}  // namespace tessel::ui::test

namespace tessel::ui::test {
namespace {

// A mode-1 screen file on the same screen: at 1x each CPC pixel is 2 x 2 screen pixels, at 2x
// 4 x 4, never smoothed.
class DenseScreenZoom : public WindowTest {
protected:
    void SetUp() override {
        if (form->devicePixelRatioF() != 2.0)
            GTEST_SKIP() << "the platform did not scale the screen by 2";
        ScreenPokes pokes;
        for (int i = 0; i < 80; ++i) pokes.emplace_back(i, static_cast<std::uint8_t>(i * 37 + 1));
        for (int i = 0; i < 80; ++i)
            pokes.emplace_back(0x800 + i, static_cast<std::uint8_t>(i * 11 + 5));
        write(QStringLiteral("s.scr"), amsdosFile(pokes));
        click(QStringLiteral("s.scr"));
        ASSERT_FALSE(CPCImage(*form)->isHidden());
    }

    // The preview as the screen shows it, in screen pixels.
    QImage shownPreview() const {
        const QPixmap shown = CPCImage(*form)->grab();
        EXPECT_EQ(shown.devicePixelRatio(), 2.0);
        return shown.toImage().convertToFormat(QImage::Format_RGB32);
    }

    QImage canvasScaledBy(int times) {
        return ScreenCPC(*form)
            .scaled(320 * times, 200 * times, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(DenseScreenZoom, EveryZoomShowsCpcPixelsAsWholeScreenPixelBlocks) {
    const struct {
        ui::Zoom zoom;
        QSize logical;
        int times;
    } cases[] = {{ui::Zoom::One, {320, 200}, 2}, {ui::Zoom::Two, {640, 400}, 4}};
    for (const auto& c : cases) {
        form->setZoom(c.zoom);
        EXPECT_EQ(CPCImage(*form)->size(), c.logical);
        const QImage shown = shownPreview();
        ASSERT_EQ(shown.size(), c.logical * 2);
        EXPECT_EQ(shown, canvasScaledBy(c.times)) << c.times;
    }
}

TEST_F(DenseScreenZoom, ThePickerAtTwoFindsTheCpcPixelFromTheFractionalPosition) {
    form->setZoom(ui::Zoom::Two);
    form->CapImg_Click(0);
    EXPECT_EQ(GetColor(*form)->size(), QSize(640, 400));
    // 4 screen pixels a CPC pixel: logical 1.5 is screen pixel 3 (CPC 0), 2.0 is 4 (CPC 1).
    const struct {
        QPointF position;
        QPoint pixel;
    } cases[] = {{{1.5, 0}, {0, 0}}, {{2.0, 2.0}, {1, 1}}, {{639.5, 399.5}, {319, 199}}};
    for (const auto& c : cases) {
        form->GetColor_MouseMove(Qt::NoButton, {}, c.position);
        EXPECT_EQ(PicCap(*form)->backColour(), codec::fromQtPixel(ScreenCPC(*form).pixel(c.pixel)))
            << c.position.x() << "," << c.position.y();
    }
}

}  // namespace
}  // namespace tessel::ui::test
