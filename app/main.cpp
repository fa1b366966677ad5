// Start-up: the command line runs headless; otherwise the window opens on the current folder, on
// the folder given as the only argument, or on the folder of the file given, with that file
// selected.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "cli/command_line.h"
#include "codec/palette.h"
#include "platform/qt_platform.h"
#include "ui/frm_main.h"
#include "ui/key_preview.h"
#include "ui/mod_main.h"
#include "ui/open_at_start.h"

namespace {

using tessel::ui::FrmMain;
using tessel::ui::ModMain;

int Main(ModMain& state, tessel::platform::Platform& platform, const QString& startFile) {
    FrmMain form(state, platform);  // runs Form_Load
    tessel::ui::KeyPreview keyPreview(form);
    QApplication::instance()->installEventFilter(&keyPreview);
    tessel::codec::InitPalette(state.InkRgb, state.PenInk);
    form.show();
    if (!startFile.isEmpty()) tessel::ui::selectFileAtStart(form, startFile);
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = tessel::cli::runCommandLine(argc, argv)) return *status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessel"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("tessel"));
    tessel::platform::QtPlatform platform;

    const QStringList arguments = QApplication::arguments();
    QString startFile;
    if (arguments.size() > 1) {
        const QFileInfo given(arguments.at(1));
        const QString folder = given.isDir() ? given.filePath() : given.absolutePath();
        if (!given.isDir()) startFile = given.fileName();
        if (!platform.setCurrentDirectory(folder)) {
            std::fprintf(stderr, "tessel: cannot open the folder %s\n",
                         qUtf8Printable(QDir::toNativeSeparators(folder)));
            return 2;
        }
    }
    ModMain state;
    return Main(state, platform, startFile);
}
