/*
 * Reports the failure through the form's platform, then disables tool buttons 0 and 1; button 2
 * keeps its state.
 */
#include "ui/load_error.h"

#include "ui/frm_main.h"

namespace tessel::ui {

void showLoadError(FrmMain& form) {
    form.platform().showError(&form, QStringLiteral("Not a legal CPC picture !"),
                              QStringLiteral("Load error:"));
    form.BinButton[0]->setEnabled(false);
    form.BinButton[1]->setEnabled(false);
}

}  // namespace tessel::ui
