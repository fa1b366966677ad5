// Opening the window on one file, as a file manager or the desktop entry asks with
// `tessel FILE`: the window lists the file's folder, and the file is selected as a click selects
// it.
#pragma once

#include <QString>

#include "ui/frm_main.h"

namespace tessel::ui {

// Selects `fileName` in File1 and runs File1_Click; false, with nothing selected, when the list
// holds no entry of exactly that name.
bool selectFileAtStart(FrmMain& form, const QString& fileName);

}  // namespace tessel::ui
