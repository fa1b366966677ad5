// Start-up: the command line runs headless; otherwise the window opens on the current folder, or
// on the folder given as the only argument.

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "cli/command_line.h"
#include "codec/palette.h"
#include "platform/qt_platform.h"
#include "ui/frm_main.h"
#include "ui/key_preview.h"
#include "ui/mod_main.h"

namespace {

using tessel::ui::FrmMain;
using tessel::ui::ModMain;

int Main(ModMain& state, tessel::platform::Platform& platform) {
    FrmMain form(state, platform);  // runs Form_Load
    tessel::ui::KeyPreview keyPreview(form);
    QApplication::instance()->installEventFilter(&keyPreview);
    tessel::codec::InitPalette(state.InkRgb, state.PenInk);
    form.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = tessel::cli::runCommandLine(argc, argv)) return *status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessel"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    tessel::platform::QtPlatform platform;

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1 && !platform.setCurrentDirectory(arguments.at(1))) {
        std::fprintf(stderr, "tessel: cannot open the folder %s\n",
                     qUtf8Printable(QDir::toNativeSeparators(arguments.at(1))));
        return 2;
    }
    ModMain state;
    return Main(state, platform);
}
