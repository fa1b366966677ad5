/*
 * Resolves a command-line argument that points into a disk image to a copy on the PC's disk, and
 * passes other arguments through as they stand. take() asks find(), which splits the argument,
 * gets the opened disk from folderOf() and looks the file up in it. The map of opened disks owns
 * what a Found points to, so a Found must not outlive its DiskFiles.
 */
#include "cli/disk_files.h"

#include <QStringList>

#include "platform/paths.h"

namespace tessel::cli {

namespace {

QString shown(const std::string& cpcName) {
    return QString::fromStdString(selection::safeFileName(cpcName));
}

// Two spellings of one path share a map entry: in the folder /d, a/../X.DSK and X.DSK both become
// /d/X.DSK. Links are not resolved, so a link to a disk is opened as another disk.
std::filesystem::path keyOf(const std::filesystem::path& disk) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(disk, error);
    return error ? disk.lexically_normal() : absolute.lexically_normal();
}

}  // namespace

QString noSuchFile(const formats::DiskImage& image, const std::string& name,
                   std::optional<std::uint8_t> user) {
    QStringList names;
    for (const formats::DiskFile& file : image.files())
        names << QString::fromStdString(selection::listedName(file));
    const QString where =
        user ? QStringLiteral("in user %1").arg(*user) : QStringLiteral("on the disk");
    const QString holds =
        names.isEmpty() ? QStringLiteral("the disk holds no file")
                        : QStringLiteral("the disk holds ") + names.join(QStringLiteral(", "));
    return QStringLiteral("no file %1 %2; %3").arg(shown(name), where, holds);
}

DiskFiles::DiskFiles() = default;
DiskFiles::~DiskFiles() = default;

// The caller must hold mutex_, since folders_ is searched and filled here. A disk that fails to
// open is not remembered.
Outcome<selection::DiskFolder*> DiskFiles::folderOf(const QString& argument,
                                                    const std::filesystem::path& disk) {
    const auto key = keyOf(disk);
    if (const auto known = folders_.find(key); known != folders_.end()) return known->second.get();
    auto opened = selection::DiskFolder::open(disk);
    if (!opened) return refusal(argument, QString::fromStdString(opened.error().text));
    selection::DiskFolder* folder = opened.value().get();
    folders_.emplace(key, std::move(opened).value());
    return folder;
}

std::optional<Outcome<DiskFiles::Found>> DiskFiles::find(const QString& argument) {
    const auto inDisk = selection::diskFileArgument(platform::toNativeString(argument));
    if (!inDisk) return std::nullopt;
    const std::lock_guard lock(mutex_);
    const auto folder = folderOf(argument, inDisk->disk);
    if (!folder) return Outcome<Found>(folder.refusal());
    const formats::DiskFile* file = (*folder)->image().find(inDisk->name, inDisk->user);
    if (file == nullptr)
        return Outcome<Found>(
            refusal(argument, noSuchFile((*folder)->image(), inDisk->name, inDisk->user)));
    const auto copy = (*folder)->copyOf(*file);
    if (!copy)  // its text names the file
        return Outcome<Found>(refusal(argument, QString::fromStdString(copy.error().text)));
    return Outcome<Found>(Found{*folder, file, platform::fromNativeString(copy.value().string())});
}

Outcome<InputFile> DiskFiles::take(const QString& argument) {
    auto found = find(argument);
    if (!found) return InputFile(argument);
    if (!*found) return found->refusal();
    // The namesake lies beside the disk, not beside the copy: games/A.DSK:TITLE.SCR gives
    // games/TITLE.SCR.
    const std::filesystem::path beside =
        (*found)->folder->disk().parent_path() / selection::safeFileName((*found)->file->name);
    return InputFile(argument, (*found)->copy, platform::fromNativeString(beside.string()));
}

}  // namespace tessel::cli
