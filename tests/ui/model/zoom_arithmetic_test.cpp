// The zoom's keys and steps, and the sizes a zoom gives a preview of each pixel shape.

#include <gtest/gtest.h>

#include "ui/model/zoom.h"

namespace tessel::ui {
namespace {

// Plus and Equal both zoom in, and Minus and Underscore both zoom out, so a step does not depend
// on which character of the key arrives. Shift makes no difference beside Ctrl and does not
// replace it.
TEST(ZoomArithmetic, OnlyCtrlWithPlusEqualsMinusOrZeroIsAZoomKey) {
    const auto ctrl = Qt::ControlModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<ZoomStep> step;
    } cases[] = {
        {Qt::Key_Plus, ctrl, ZoomStep::In},
        {Qt::Key_Equal, ctrl, ZoomStep::In},
        {Qt::Key_Plus, ctrl | Qt::ShiftModifier, ZoomStep::In},
        {Qt::Key_Minus, ctrl, ZoomStep::Out},
        {Qt::Key_Underscore, ctrl, ZoomStep::Out},
        {Qt::Key_0, ctrl, ZoomStep::Reset},
        {Qt::Key_Plus, Qt::NoModifier, std::nullopt},
        {Qt::Key_0, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_B, ctrl, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(zoomStepOfKey(c.key, c.modifiers), c.step) << c.key;
}

TEST(ZoomArithmetic, StepsGoToTheNextFixedZoomFromTheScaleShown) {
    const struct {
        ZoomStep step;
        double scale;
        Zoom zoom;
    } cases[] = {
        {ZoomStep::In, 1.0, Zoom::Two},    {ZoomStep::In, 1.5, Zoom::Two},
        {ZoomStep::In, 2.0, Zoom::Three},  {ZoomStep::In, 3.0, Zoom::Three},
        {ZoomStep::In, 4.5, Zoom::Three},  {ZoomStep::Out, 1.0, Zoom::One},
        {ZoomStep::Out, 0.5, Zoom::One},   {ZoomStep::Out, 2.5, Zoom::Two},
        {ZoomStep::Out, 3.0, Zoom::Two},   {ZoomStep::Out, 4.5, Zoom::Three},
        {ZoomStep::Reset, 3.0, Zoom::One},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zoomAfter(c.step, c.scale), c.zoom)
            << static_cast<int>(c.step) << " from " << c.scale;
}

// Wide pixels double the width and narrow ones halve it, so 160 and 640 both become 320.
TEST(ZoomArithmetic, EveryStandardScreenHasTheSameShapeAndFitKeepsIt) {
    EXPECT_EQ(shapeOf(QSize(160, 200), PixelShape::Wide), QSize(320, 200));
    EXPECT_EQ(shapeOf(QSize(640, 200), PixelShape::Narrow), QSize(320, 200));
    EXPECT_EQ(shapeOf(QSize(320, 200), PixelShape::Square), QSize(320, 200));
    // Half of one pixel would round down to 0, so the width is held at 1.
    EXPECT_EQ(shapeOf(QSize(1, 10), PixelShape::Narrow), QSize(1, 10)) << "never empty";

    const QSize shape(320, 200);
    const QSize area(500, 280);
    EXPECT_EQ(zoomedSize(Zoom::One, shape, area), shape);
    EXPECT_EQ(zoomedSize(Zoom::Two, shape, area), QSize(640, 400));
    EXPECT_EQ(zoomedSize(Zoom::Three, shape, area), QSize(960, 600));
    // The width would allow 500 / 320 = 1.56 and the height 280 / 200 = 1.4; the smaller factor
    // gives 448x280.
    EXPECT_EQ(zoomedSize(Zoom::Fit, shape, area), QSize(448, 280)) << "the height limits it";
    // An area without room still gives a size of one pixel.
    EXPECT_EQ(zoomedSize(Zoom::Fit, shape, QSize(0, 0)), QSize(1, 1));
}

}  // namespace
}  // namespace tessel::ui
