// Files named on the command line that lie in a disk image: "GAMES.DSK:TITLE.SCR", or
// "GAMES.DSK:3:TITLE.SCR" for a file of user 3. Such a file is read through its copy on the PC's
// disk (selection::DiskFolder), so that every command takes it exactly as the same file beside the
// disk; messages keep naming it as it was given, and outputs go beside the disk, named after the
// CPC file.
#pragma once

#include <QString>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "cli/input_file.h"
#include "cli/outcome.h"
#include "formats/disk_image.h"
#include "selection/disk_folder.h"

namespace tessel::cli {

// No file of a disk image is larger: 64 directory entries of 16 blocks of 1 KB each.
inline constexpr std::size_t kLargestDiskFile = 64 * 16 * 1024;

// Why `image` has no file `name` (in `user`, when one is given), with the names it has: "no file
// X.SCR on the disk; the disk holds TITLE.SCR, NOTES.TXT (user 3)".
QString noSuchFile(const formats::DiskImage& image, const std::string& name,
                   std::optional<std::uint8_t> user);

// The disks a run of a command has opened, each read once and its copies removed when the run
// ends. Safe to use from the threads of a batch.
class DiskFiles {
public:
    DiskFiles();
    ~DiskFiles();
    DiskFiles(const DiskFiles&) = delete;
    DiskFiles& operator=(const DiskFiles&) = delete;

    // The file `argument` names: a file on the PC's disk as it stands, or a file in a disk image
    // copied out of it. Refused ("tessel: GAMES.DSK:TITLE.SCR: WHY") when the disk cannot be read,
    // holds no such file, or the file cannot be taken out of it.
    Outcome<InputFile> take(const QString& argument);

    // A file in a disk: the disk as it was read, the file, and its copy.
    struct Found {
        const selection::DiskFolder* folder = nullptr;
        const formats::DiskFile* file = nullptr;
        QString copy;
    };
    // The file in a disk that `argument` names; none when it names no file in a disk image.
    std::optional<Outcome<Found>> find(const QString& argument);

private:
    Outcome<selection::DiskFolder*> folderOf(const QString& argument,
                                             const std::filesystem::path& disk);

    std::mutex mutex_;
    std::map<std::filesystem::path, std::unique_ptr<selection::DiskFolder>> folders_;
};

}  // namespace tessel::cli
