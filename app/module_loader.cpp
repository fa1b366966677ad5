#include "app/module_loader.h"

#include <sys/auxv.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace tessel::app {

namespace {

struct Loaded {
    const GuiModule* module = nullptr;
    QString problem;
};

// The folder of the file the kernel started, by the name it was started by (AT_EXECFN), links
// resolved. Qt finds the program through /proc/self/exe; where /proc is not mounted (a bare
// chroot) it would go by argv[0], which whoever starts the program chooses, and look a bare name
// up on PATH.
QString startedFolder() {
    const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    if (started == nullptr) return {};
    const QString program = QFileInfo(QFile::decodeName(started)).canonicalFilePath();
    return program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
}

QString programFolder() {
    if (QFileInfo::exists(QStringLiteral("/proc/self/exe")))
        return QCoreApplication::applicationDirPath();
    return startedFolder();
}

Loaded load() {
    const QString folder = programFolder();
    if (folder.isEmpty()) return {nullptr, QStringLiteral("cannot tell where the program is")};
    const QString file = QString::fromLatin1(kGuiModuleFile);
    const QString candidates[] = {folder + QLatin1Char('/') + file,
                                  folder + QLatin1Char('/') +
                                      QStringLiteral(TESSEL_MODULE_DIR_FROM_PROGRAM) +
                                      QLatin1Char('/') + file};
    QString tried;
    for (const QString& candidate : candidates) {
        if (!QFileInfo::exists(candidate)) {
            tried += QStringLiteral("\n  ") + candidate;
            continue;
        }
        // An absolute name: QLibrary searches no other folder for it. The module stays loaded
        // until the program ends.
        QLibrary library(candidate);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load())
            return {nullptr,
                    QStringLiteral("cannot load %1: %2").arg(candidate, library.errorString())};
        using Entry = const GuiModule* (*)();
        const auto entry = reinterpret_cast<Entry>(library.resolve(kGuiModuleEntry));
        if (entry == nullptr)
            return {nullptr,
                    QStringLiteral("%1 is not this program's window module").arg(candidate)};
        return {entry(), {}};
    }
    return {nullptr,
            QStringLiteral("the window module %1 is missing; looked for:%2").arg(file, tried)};
}

}  // namespace

const GuiModule* loadGuiModule(QString& problem) {
    static const Loaded loaded = load();
    if (loaded.module == nullptr) problem = loaded.problem;
    return loaded.module;
}

}  // namespace tessel::app
