// The arrow keys' steps through a file and the position's limits.

#include "ui/model/offset_browsing.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <limits>

namespace tessel::ui {
namespace {

TEST(OffsetBrowsing, ArrowsStepAByteOrACharacterRowAndOtherKeysNothing) {
    const struct {
        int key;
        std::int32_t change;
    } cases[] = {{Qt::Key_Left, -1},
                 {Qt::Key_Right, 1},
                 {Qt::Key_Up, -80},
                 {Qt::Key_Down, 80},
                 {Qt::Key_Space, 0},
                 {Qt::Key_A, 0},
                 // The browsing table's own codes of the arrows are characters in Qt's.
                 {37, 0},
                 {Qt::Key_Percent, 0},
                 {40, 0}};
    for (const auto& c : cases) EXPECT_EQ(viewOffsetChangeOf(c.key), c.change) << c.key;
}

TEST(OffsetBrowsing, ThePositionHasNoBoundButDoesNotWrapAround) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(movedViewOffset(0, -1), -1);
    EXPECT_EQ(movedViewOffset(49409, 80), 49489);
    EXPECT_EQ(movedViewOffset(kMax, 1), kMax);
    EXPECT_EQ(movedViewOffset(kMax - 10, 80), kMax);
    EXPECT_EQ(movedViewOffset(kMin, -80), kMin);
}

}  // namespace
}  // namespace tessel::ui
