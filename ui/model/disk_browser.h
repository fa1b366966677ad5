// Browsing inside a disk image: the disk the file list shows while it shows one (its files taken
// out into a private temporary folder as they are selected, removed when the disk is left), the
// count of disks opened and left, and how the entries of the list name their files: a file of the
// disk is selected through its copy, the tools write beside the disk under the CPC file's name, and
// messages name it "DISK.dsk:NAME".
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/disk_image.h"

namespace tessel::selection {
class DiskFolder;
}

namespace tessel::ui {

// Where the file list stands: the folder listed and its selected entry, and inside a disk image
// of that folder the image's name and the position among its files of the selected entry's file.
struct ListedEntry {
    QString folder;
    QString fileName;   // the selected entry's text; empty when none is selected
    QString diskName;   // empty outside a disk
    int diskFile = -1;  // -1 for "..", for none, and outside a disk
    bool insideDisk() const { return !diskName.isEmpty(); }
};

class DiskBrowser {
public:
    DiskBrowser();
    ~DiskBrowser();
    DiskBrowser(const DiskBrowser&) = delete;
    DiskBrowser& operator=(const DiskBrowser&) = delete;

    bool isOpen() const { return disk_ != nullptr; }
    // Disks opened and left so far: a handler that let events through can tell that the list
    // changed under it.
    std::uint64_t changes() const { return changes_; }

    // The disk image at `path`, read and checked, in place of any disk open before; when it cannot
    // be read, the reason (a phrase in the user's words) and nothing changes.
    std::optional<std::string> open(const std::filesystem::path& path);
    // The disk left and its copies removed; false when none was open.
    bool leave();

    // The disk's files as the list shows them, in the image's order: "NAME.EXT", or
    // "NAME.EXT (user 3)" outside user 0, with each one's position.
    struct Entry {
        std::string name;
        int file = -1;
    };
    std::vector<Entry> entries() const;
    // The file at that position of the open disk; none for another position.
    const formats::DiskFile* file(int position) const;
    // The position of the file that DiskImage::find finds by that name (in `user`, or as it looks
    // for one); none when there is no such file.
    std::optional<int> find(const std::string& name, std::optional<std::uint8_t> user) const;
    // The copy on the PC's disk of the file at that position, made on first use, or why there is
    // none.
    formats::DiskResult<std::filesystem::path> copyOf(int position) const;

    // The path of the selected file: in a folder the file itself; inside a disk the copy of its
    // file, or the folder and "/" for ".." and a file that cannot be taken out.
    QString selectedPath(const ListedEntry& entry) const;
    // What the tool commands name their outputs after: the selected path, or inside a disk the CPC
    // file's name in the folder that holds the disk.
    QString outputPath(const ListedEntry& entry) const;
    // `path` as messages name it: the copy of the selected file inside a disk as
    // "DISK.dsk:NAME" ("DISK.dsk:3:NAME" for user 3), anything else in native separators.
    QString nameShown(const ListedEntry& entry, const QString& path) const;
    // Whether the entry is a disk image in a folder, which a double click opens.
    bool opensDisk(const ListedEntry& entry) const;

private:
    std::unique_ptr<selection::DiskFolder> disk_;
    std::uint64_t changes_ = 0;
};

}  // namespace tessel::ui
