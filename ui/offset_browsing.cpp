// Offset browsing: the arrow keys move the file position from which the mode-2 view is drawn,
// and every key press draws it again from there and is consumed; Enter on a disk image opens it
// instead.

#include <algorithm>
#include <limits>

#include "ui/frm_main.h"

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

// Eight pixels a byte in mode 2 and 80 bytes a character row.
std::int32_t offsetChangeOf(BrowsingKey key) {
    switch (key) {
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

// No bound is put on the position, except that it cannot wrap around.
std::int32_t movedOffset(std::int32_t offset, std::int32_t change) {
    const std::int64_t moved = std::int64_t{offset} + change;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        moved, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Modifier keys are not looked at otherwise: Shift+Right moves as Right does. The zoom's keys are
// taken first; Enter on a disk image or on its ".." opens or leaves it, as a double click does.
void FrmMain::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) {
    if (zoomKey(keyCode, shift)) {
        keyCode = 0;
        return;
    }
    if ((keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) && selectedOpensLikeFolder()) {
        File1_DblClick();
        keyCode = 0;
        return;
    }
    state_.ViewOffset = movedOffset(state_.ViewOffset, offsetChangeOf(browsingKeyOf(keyCode)));
    DrawMode2Screen(selectedPath(), state_.ViewOffset);
    // The mode-2 preview may have had no picture to zoom before.
    applyZoom();
    keyCode = 0;
}

}  // namespace tessel::ui
