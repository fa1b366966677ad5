// Start-up: the command line runs headless; otherwise the window opens on the current folder, on
// the folder given as the only argument, or on the folder of the file given, with that file
// selected. The window and everything about pictures come from the window module, loaded only
// when needed, so commands on screens and snapshots start without Qt's GUI library.

#include <QCoreApplication>
#include <cstdio>

#include "app/module_loader.h"
#include "cli/command_line.h"
#include "cli/picture_access.h"

namespace {

const tessel::platform::PictureAccess* modulePictures(QString& problem) {
    const tessel::app::GuiModule* module = tessel::app::loadGuiModule(problem);
    return module == nullptr ? nullptr : module->pictures;
}

}  // namespace

int main(int argc, char** argv) {
    const tessel::cli::Pictures pictures(modulePictures);
    if (const std::optional<int> status = tessel::cli::runCommandLine(argc, argv, pictures))
        return *status;

    QString problem;
    const tessel::app::GuiModule* module = nullptr;
    {
        // Qt tells the program's folder, where the module is, once there is an application; the
        // window makes its own.
        const QCoreApplication locating(argc, argv);
        module = tessel::app::loadGuiModule(problem);
    }
    if (module == nullptr) {
        std::fprintf(stderr, "tessel: cannot open the window: %s\n", qUtf8Printable(problem));
        return 2;
    }
    return module->runWindow(argc, argv);
}
