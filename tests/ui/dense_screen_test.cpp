// The picker on a screen with two pixels per logical unit (QT_SCALE_FACTOR=2): the
// picture is shown at one screen pixel per picture pixel and the pointer's fractional logical
// position finds the screen pixel under it.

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
