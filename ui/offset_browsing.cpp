// Offset browsing: the arrow keys move the file position from which the mode-2 view is drawn
// (ui/model/offset_browsing.h), and every key press draws it again from there and is consumed;
// Enter on a disk image opens it instead.

#include "ui/model/offset_browsing.h"

#include "ui/frm_main.h"
#include "ui/mod_main.h"
#include "ui/model/shown_screen.h"

namespace tessel::ui {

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
    shown_->moveView(viewOffsetChangeOf(keyCode));
    DrawMode2Screen(selectedPath(), state_.ViewOffset);
    // The mode-2 preview may have had no picture to zoom before.
    applyZoom();
    keyCode = 0;
}

}  // namespace tessel::ui
