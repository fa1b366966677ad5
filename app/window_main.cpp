#include "app/window_main.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "codec/palette.h"
#include "platform/paths.h"
#include "platform/qt_platform.h"
#include "selection/disk_folder.h"
#include "ui/frm_main.h"
#include "ui/key_preview.h"
#include "ui/mod_main.h"

namespace tessel::app {

namespace {

using ui::FrmMain;
using ui::ModMain;

// Qt's own text for a platform that cannot start advises reinstalling, which is beside the point:
// there is no display, and the commands need none.
constexpr char kNoDisplay[] =
    "tessel: no display found; the commands work without one (tessel --help lists them)\n";

[[noreturn]] void exitForNoDisplay() {
    std::fputs(kNoDisplay, stderr);
    std::fflush(stderr);
    std::_Exit(2);
}

bool variableSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

// A platform chosen by name, or a display to connect to.
bool displayNamed() {
    return variableSet("QT_QPA_PLATFORM") || variableSet("DISPLAY") ||
           variableSet("WAYLAND_DISPLAY");
}

QtMessageHandler previousHandler = nullptr;
bool displayUnreachable = false;

// While the application starts: when no platform plugin can start because there is no display
// (none named, or the one named cannot be reached), Qt's fatal message becomes the line above;
// Qt's warnings before it, which say why, still go out. Any other failure keeps Qt's own text.
void stopWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("could not connect to display"))) displayUnreachable = true;
    if (type == QtFatalMsg &&
        text.contains(QLatin1String("no Qt platform plugin could be initialized")) &&
        (displayUnreachable || (!variableSet("DISPLAY") && !variableSet("WAYLAND_DISPLAY"))))
        exitForNoDisplay();
    if (previousHandler != nullptr) previousHandler(type, context, text);
}

// Without XDG_RUNTIME_DIR Qt makes the private folder /tmp/runtime-USER on its own and warns that
// it did, each time the window starts. Made here the same way, the folder keeps the start quiet;
// a folder of that name that is not private to the user is left to Qt, which warns about it.
void providePrivateRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const passwd* user = ::getpwuid(::geteuid());
    const QByteArray name =
        user != nullptr ? QByteArray(user->pw_name) : QByteArray::number(::geteuid());
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-" + name;
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) return;
    struct stat status {};
    if (::lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid() || (status.st_mode & 0777) != 0700)
        return;
    qputenv("XDG_RUNTIME_DIR", folder);
}

// What the window opens on: a file of the current folder, or a file inside a disk image of it.
struct StartFile {
    QString name;
    std::optional<selection::DiskFileArgument> inDisk;
};

int Main(ModMain& state, platform::Platform& platform, bool folderGiven,
         const StartFile& startFile) {
    FrmMain form(state, platform);  // runs Form_Load
    ui::KeyPreview keyPreview(form);
    QApplication::instance()->installEventFilter(&keyPreview);
    codec::InitPalette(state.InkRgb, state.PenInk);
    form.show();
    if (startFile.inDisk)
        form.selectDiskFileAtStart(startFile.name, startFile.inDisk->name, startFile.inDisk->user);
    else
        form.openAtStart(folderGiven, startFile.name);
    return QApplication::exec();
}

}  // namespace

int runWindow(int argc, char** argv) {
    if (!displayNamed()) exitForNoDisplay();
    providePrivateRuntimeFolder();
    previousHandler = qInstallMessageHandler(stopWithoutDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    QApplication::setApplicationName(QStringLiteral("tessel"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("tessel"));
    platform::QtPlatform platform;

    const QStringList arguments = QApplication::arguments();
    StartFile startFile;
    if (arguments.size() > 1) {
        startFile.inDisk = selection::diskFileArgument(platform::toNativeString(arguments.at(1)));
        const QFileInfo given(startFile.inDisk
                                  ? platform::fromNativeString(startFile.inDisk->disk.string())
                                  : arguments.at(1));
        const QString folder = given.isDir() ? given.filePath() : given.absolutePath();
        if (!given.isDir()) startFile.name = given.fileName();
        if (!platform.setCurrentDirectory(folder)) {
            std::fprintf(stderr, "tessel: cannot open the folder %s\n",
                         qUtf8Printable(QDir::toNativeSeparators(folder)));
            return 2;
        }
    }
    ModMain state;
    return Main(state, platform, arguments.size() > 1, startFile);
}

}  // namespace tessel::app
