// Offset browsing with the arrow keys. Until it is built, every key passes on to the focused
// control unchanged.

#include "ui/frm_main.h"

namespace tessel::ui {

void FrmMain::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) {
    (void)keyCode;
    (void)shift;
}

}  // namespace tessel::ui
