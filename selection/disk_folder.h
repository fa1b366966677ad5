// The files of a disk image, each readable as the same file on the PC's disk: a file taken out of
// the image is copied into a private temporary folder (made for this DiskFolder only, removed with
// it) under its CPC name, so that selecting it, and everything that reads a file beside it (a
// screen's .PAL), reads the same bytes the CPC would load. Files of user N are copied into a
// subfolder of their own, so that names of different users never meet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "formats/disk_image.h"

namespace tessel::selection {

// "GAMES.DSK:TITLE.SCR" or "GAMES.DSK:3:TITLE.SCR" split into the disk and the file in it. An
// argument that names an existing file as it stands is a file, never a file in a disk; otherwise
// it is split after the first path part that ends in ".dsk" (any case) and names an existing
// file. None when it is not a file in a disk.
struct DiskFileArgument {
    std::filesystem::path disk;
    std::string name;                  // as given, without the user
    std::optional<std::uint8_t> user;  // when given
};
std::optional<DiskFileArgument> diskFileArgument(std::string_view argument);

// Whether `path` is named like a disk image (".dsk", any case).
bool isDiskImageName(const std::filesystem::path& path);

// A CPC name as a file name on the PC: unchanged when it is already safe; otherwise each path
// separator and control character becomes '_', and "", "." and ".." get a '_' in front. What a
// copy, and a file taken out of a disk, is named.
std::string safeFileName(std::string_view cpcName);

// How the window lists a file of a disk: "NAME.EXT", or "NAME.EXT (user 3)" outside user 0.
std::string listedName(const formats::DiskFile& file);

class DiskFolder {
public:
    // Reads and checks the image; nothing is copied yet. Refused with the reason in the user's
    // words when the file cannot be read or is not a disk image Tessel can read.
    static formats::DiskResult<std::unique_ptr<DiskFolder>> open(const std::filesystem::path& disk);
    ~DiskFolder();  // removes the temporary folder and everything in it
    DiskFolder(const DiskFolder&) = delete;
    DiskFolder& operator=(const DiskFolder&) = delete;

    const std::filesystem::path& disk() const { return disk_; }
    const formats::DiskImage& image() const { return image_; }

    // The copy of `file` on the PC's disk, made on first use together with the files of the same
    // user that share its name before the dot (its .PAL); refused when the file cannot be taken
    // out of the image (DiskFile::problem) or the copy cannot be written.
    formats::DiskResult<std::filesystem::path> copyOf(const formats::DiskFile& file);

private:
    DiskFolder(std::filesystem::path disk, formats::DiskImage image, std::filesystem::path folder);

    std::filesystem::path disk_;
    formats::DiskImage image_;
    std::filesystem::path folder_;  // the private temporary folder, made for the first copy
    // The copies made so far, by file (its user and name), and the folder of each user.
    std::map<std::pair<int, std::string>, std::filesystem::path> copies_;
    std::map<int, std::filesystem::path> userFolders_;

    formats::DiskResult<std::filesystem::path> copyOne(const formats::DiskFile& file);
    formats::DiskResult<codec::Done> makeFolder();
};

}  // namespace tessel::selection
