#include "ui/model/offset_browsing.h"

#include <Qt>
#include <algorithm>
#include <limits>

namespace tessel::ui {

namespace {

// The arrows' key codes in the browsing table. Qt's own codes 37 to 40 are the printable
// characters "%&'(", so every key is mapped first; keys other than the arrows map to none.
enum BrowsingKey : int { kNoArrow = 0, kLeft = 37, kUp = 38, kRight = 39, kDown = 40 };

BrowsingKey browsingKeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left:
            return kLeft;
        case Qt::Key_Up:
            return kUp;
        case Qt::Key_Right:
            return kRight;
        case Qt::Key_Down:
            return kDown;
        default:
            return kNoArrow;
    }
}

}  // namespace

std::int32_t viewOffsetChangeOf(int qtKey) {
    switch (browsingKeyOf(qtKey)) {
        case kLeft:
            return -1;
        case kRight:
            return 1;
        case kUp:
            return -80;
        case kDown:
            return 80;
        case kNoArrow:
            break;
    }
    return 0;
}

std::int32_t movedViewOffset(std::int32_t offset, std::int32_t change) {
    const std::int64_t moved = std::int64_t{offset} + change;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        moved, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace tessel::ui
