// The window's layout for growth: a standard screen fits the designed window, a larger hardware
// picture or a zoom grows it, and the controls at the edges follow the growth.

#include "ui/model/window_layout.h"

#include <gtest/gtest.h>

namespace tessel::ui::layout {
namespace {

TEST(WindowLayout, AStandardScreenAndItsFrameFillTheDesignedBorderArea) {
    for (QSize picture : {QSize(), QSize(320, 200)}) {
        const WindowSize window = windowSizeFor(picture, Zoom::One);
        EXPECT_EQ(window.border, kBorderArea);
        EXPECT_EQ(window.minimum, kClientSize);
        EXPECT_TRUE(window.fixed);
    }
    EXPECT_EQ(previewArea(kClientSize), QSize(320, 200));
}

TEST(WindowLayout, ALargerPictureGrowsTheWindowFixedAtOneAndAtLeastAsLargeWhenZoomed) {
    const QSize overscan(384, 272);
    const QSize growth(384 + 12 - kBorderArea.width(), 272 + 12 - kBorderArea.height());
    const struct {
        Zoom zoom;
        QSize minimum;
        bool fixed;
    } cases[] = {{Zoom::One, kClientSize + growth, true},
                 {Zoom::Two, kClientSize + growth, false},
                 {Zoom::Three, kClientSize + growth, false},
                 {Zoom::Fit, kClientSize, false}};
    for (const auto& c : cases) {
        const WindowSize window = windowSizeFor(overscan, c.zoom);
        EXPECT_EQ(window.border, QRect(kBorderArea.topLeft(), QSize(396, 284)))
            << static_cast<int>(c.zoom);
        EXPECT_EQ(window.minimum, c.minimum) << static_cast<int>(c.zoom);
        EXPECT_EQ(window.fixed, c.fixed) << static_cast<int>(c.zoom);
    }
    // A picture wider but not higher than the area grows the window across only.
    EXPECT_EQ(windowSizeFor(QSize(640, 200), Zoom::One).minimum,
              kClientSize + QSize(652 - kBorderArea.width(), 0));
}

TEST(WindowLayout, TheControlsAtTheEdgesFollowTheGrowth) {
    const EdgePlaces designed = edgePlacesFor(QSize(0, 0));
    EXPECT_EQ(designed.frame, kFrameArea.topLeft());
    EXPECT_EQ(designed.picturePanel, kPicturePanelAt);
    EXPECT_EQ(designed.fileList, kFileListArea.size());
    EXPECT_EQ(designed.banner, kBannerArea);
    EXPECT_EQ(designed.note.left(), kBorderArea.left() + kBorderFrame);
    EXPECT_EQ(designed.note.right(), kBorderArea.right()) << "left of the tools frame";

    const QSize growth(64, 72);
    const EdgePlaces grown = edgePlacesFor(growth);
    EXPECT_EQ(grown.frame, kFrameArea.topLeft() + QPoint(64, 0));
    EXPECT_EQ(grown.picturePanel, kPicturePanelAt + QPoint(0, 72));
    EXPECT_EQ(grown.fileList, kFileListArea.size() + QSize(0, 72));
    EXPECT_EQ(grown.banner, kBannerArea.translated(0, 72).adjusted(0, 0, 64, 0));
    EXPECT_EQ(grown.note.top(), designed.note.top() + 72);
    // Below the tools frame the note reaches across to the window's edge.
    EXPECT_GT(grown.note.top(), kFrameArea.bottom());
    EXPECT_EQ(grown.note.right(), kClientSize.width() + 64 - 1 - kBorderFrame);
}

TEST(WindowLayout, GrowthAndThePreviewAreaFollowTheWindowsSize) {
    EXPECT_EQ(growthOf(kClientSize - QSize(10, 10)), QSize(0, 0));
    EXPECT_EQ(growthOf(kClientSize + QSize(100, 50)), QSize(100, 50));
    EXPECT_EQ(previewArea(kClientSize + QSize(100, 50)), QSize(420, 250));
}

}  // namespace
}  // namespace tessel::ui::layout
