// The module's entry point: the window and the picture functions on Qt's image plugins.
#include "app/gui_module.h"

#include "app/window_main.h"
#include "platform/qt_picture_access.h"

extern "C" __attribute__((visibility("default"))) const tessel::app::GuiModule*
tessel_gui_module() {
    static const tessel::app::GuiModule module{tessel::app::runWindow,
                                               &tessel::platform::qtPictureAccess()};
    return &module;
}
