// The window and the picture functions live in a module of their own, loaded when a command
// needs them: Qt's GUI library, which they link, takes longer to load than a screen takes to
// convert. Shared by the program and the module; only the entry point's name is looked up.
#pragma once

#include "platform/picture_access.h"

namespace tessel::app {

struct GuiModule {
    // Runs the window as the program does without a command, until it is closed.
    int (*runWindow)(int argc, char** argv);
    const platform::PictureAccess* pictures;
};

// The module's one exported function, `extern "C" const GuiModule* tessel_gui_module()`.
inline constexpr char kGuiModuleEntry[] = "tessel_gui_module";
inline constexpr char kGuiModuleFile[] = "libtessel-gui.so";

}  // namespace tessel::app
