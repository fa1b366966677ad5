#include "app/module_loader.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <QFile>
#include <filesystem>
#include <string>
#include <system_error>

namespace tessel::app {

namespace {

namespace fs = std::filesystem;

struct Loaded {
    const GuiModule* module = nullptr;
    QString problem;
};

// The running program's file, links resolved. Where /proc is not mounted (a bare chroot), the
// name the program was started by, which the kernel keeps for it.
fs::path programFile(std::error_code& ec) {
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return program;
    const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    if (started == nullptr) return {};
    ec.clear();
    program = fs::absolute(started, ec);
    if (ec) return {};
    return fs::weakly_canonical(program, ec);
}

Loaded load() {
    std::error_code ec;
    const fs::path program = programFile(ec);
    if (ec || program.empty())
        return {nullptr, QStringLiteral("cannot tell where the program is: ") +
                             QString::fromStdString(ec.message())};
    const fs::path folder = program.parent_path();
    const fs::path candidates[] = {folder / kGuiModuleFile,
                                   folder / TESSEL_MODULE_DIR_FROM_PROGRAM / kGuiModuleFile};
    QString tried;
    for (const fs::path& candidate : candidates) {
        if (!fs::exists(candidate, ec)) {
            tried += QStringLiteral("\n  ") + QFile::decodeName(candidate.c_str());
            continue;
        }
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return {nullptr, QStringLiteral("cannot load %1: %2")
                                 .arg(QFile::decodeName(candidate.c_str()),
                                      QString::fromLocal8Bit(::dlerror()))};
        using Entry = const GuiModule* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kGuiModuleEntry));
        if (entry == nullptr)
            return {nullptr, QStringLiteral("%1 is not this program's window module")
                                 .arg(QFile::decodeName(candidate.c_str()))};
        return {entry(), {}};
    }
    return {nullptr, QStringLiteral("the window module %1 is missing; looked for:%2")
                         .arg(QString::fromLatin1(kGuiModuleFile), tried)};
}

}  // namespace

const GuiModule* loadGuiModule(QString& problem) {
    static const Loaded loaded = load();
    if (loaded.module == nullptr) problem = loaded.problem;
    return loaded.module;
}

}  // namespace tessel::app
