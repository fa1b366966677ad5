/*
 * Keeps at most one disk image open and turns positions among its files into names, files and
 * paths. Opening or leaving a disk raises the change count, and a position is a plain index, so it
 * holds only for the disk it was taken from. The path methods go from a list entry through copyOf
 * to the file's copy on the PC.
 */
#include "ui/model/disk_browser.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "platform/paths.h"
#include "selection/disk_folder.h"

namespace tessel::ui {

namespace {

QString qPathOf(const std::filesystem::path& path) {
    return platform::fromNativeString(path.string());
}

}  // namespace

// Defined here because destroying the unique_ptr needs the complete DiskFolder, which the header
// only forward-declares.
DiskBrowser::DiskBrowser() = default;
DiskBrowser::~DiskBrowser() = default;

std::optional<std::string> DiskBrowser::open(const std::filesystem::path& path) {
    auto opened = selection::DiskFolder::open(path);
    // Returning before the assignment keeps the earlier disk open and the count as it was.
    if (!opened) return opened.error().text;
    disk_ = std::move(opened).value();
    ++changes_;
    return std::nullopt;
}

bool DiskBrowser::leave() {
    if (!disk_) return false;
    disk_.reset();
    ++changes_;
    return true;
}

std::vector<DiskBrowser::Entry> DiskBrowser::entries() const {
    std::vector<Entry> entries;
    if (!disk_) return entries;
    const auto& files = disk_->image().files();
    for (std::size_t i = 0; i < files.size(); ++i)
        entries.push_back({selection::listedName(files[i]), static_cast<int>(i)});
    return entries;
}

const formats::DiskFile* DiskBrowser::file(int position) const {
    if (!disk_ || position < 0) return nullptr;
    const auto& files = disk_->image().files();
    if (static_cast<std::size_t>(position) >= files.size()) return nullptr;
    return &files[static_cast<std::size_t>(position)];
}

std::optional<int> DiskBrowser::find(const std::string& name,
                                     std::optional<std::uint8_t> user) const {
    if (!disk_) return std::nullopt;
    const formats::DiskFile* found = disk_->image().find(name, user);
    if (found == nullptr) return std::nullopt;
    // The found pointer lies in the files array itself, so its distance from the start is the
    // position: the third file gives 2.
    return static_cast<int>(found - disk_->image().files().data());
}

formats::DiskResult<std::filesystem::path> DiskBrowser::copyOf(int position) const {
    const formats::DiskFile* chosen = file(position);
    if (chosen == nullptr) return formats::DiskError{"no file of the disk is selected"};
    return disk_->copyOf(*chosen);
}

QString DiskBrowser::selectedPath(const ListedEntry& entry) const {
    if (!entry.insideDisk()) return entry.folder + u'/' + entry.fileName;
    if (entry.diskFile >= 0)
        if (const auto copy = copyOf(entry.diskFile)) return qPathOf(copy.value());
    return entry.folder + u'/';
}

QString DiskBrowser::outputPath(const ListedEntry& entry) const {
    if (!entry.insideDisk()) return selectedPath(entry);
    QString name;
    // Only the copy's file name is taken, so outputs land beside the disk and not among the
    // temporary copies, which go when it is left.
    if (entry.diskFile >= 0)
        if (const auto copy = copyOf(entry.diskFile)) name = qPathOf(copy->filename());
    return entry.folder + u'/' + name;
}

QString DiskBrowser::nameShown(const ListedEntry& entry, const QString& path) const {
    const formats::DiskFile* shown = entry.insideDisk() ? file(entry.diskFile) : nullptr;
    // Comparing with the selected path keeps the disk form for that one copy; any other path falls
    // through to native separators.
    if (shown != nullptr && path == selectedPath(entry)) {
        const QString user = shown->user == 0 ? QString() : QStringLiteral("%1:").arg(shown->user);
        return QDir::toNativeSeparators(entry.folder + u'/' + entry.diskName) + u':' + user +
               QFileInfo(path).fileName();
    }
    return QDir::toNativeSeparators(path);
}

bool DiskBrowser::opensDisk(const ListedEntry& entry) const {
    // Testing insideDisk first means selectedPath only joins folder and name here and never takes
    // a file out of the disk.
    return !entry.insideDisk() && !entry.fileName.isEmpty() &&
           selection::isDiskImageName(platform::toFsPath(selectedPath(entry)));
}

}  // namespace tessel::ui
