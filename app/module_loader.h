// Finds and loads the window module: beside the program (in the build folder), or where it is
// installed relative to the program's folder, as Qt tells that folder. Never from a folder that
// the environment or the current folder names.
#pragma once

#include <QString>

#include "app/gui_module.h"

namespace tessel::app {

// Loaded on the first call, from any thread, while a QCoreApplication exists; null, with `problem`
// set, when it cannot be.
const GuiModule* loadGuiModule(QString& problem);

}  // namespace tessel::app
