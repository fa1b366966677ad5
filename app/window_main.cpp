#include "app/window_main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "codec/palette.h"
#include "platform/qt_platform.h"
#include "ui/frm_main.h"
#include "ui/key_preview.h"
#include "ui/mod_main.h"

namespace tessel::app {

namespace {

using ui::FrmMain;
using ui::ModMain;

int Main(ModMain& state, platform::Platform& platform, const QString& startFile) {
    FrmMain form(state, platform);  // runs Form_Load
    ui::KeyPreview keyPreview(form);
    QApplication::instance()->installEventFilter(&keyPreview);
    codec::InitPalette(state.InkRgb, state.PenInk);
    form.show();
    if (!startFile.isEmpty()) form.selectFileAtStart(startFile);
    return QApplication::exec();
}

}  // namespace

int runWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessel"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("tessel"));
    platform::QtPlatform platform;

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

}  // namespace tessel::app
