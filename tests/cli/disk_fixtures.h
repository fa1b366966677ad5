// Disk images for the command-line tests: DATA disks that Tessel's own DiskImage writes (so that a
// test of a command reads what a `dsk put` would leave), and the same with a damaged directory.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/disk_image.h"

namespace tessel::cli::testing {

struct StoredFile {
    std::string name;  // "NAME.EXT"
    QByteArray bytes;
    std::uint8_t user = 0;
};

// A screen file whose AMSDOS header counts every byte after it (16383), so that a disk gives it
// back exactly as it was put on it: a disk gives a file with a valid header cut to the header's
// length, and any other file as whole 128-byte records.
QByteArray screenFileForDisk(unsigned seed);

// A blank DATA disk with the files put on it in order.
QByteArray diskWith(const std::vector<StoredFile>& files);

// The disk read back; a test fails when it cannot be.
formats::DiskImage diskOf(const QByteArray& image);

// The bytes of the file of that name and user, read back through DiskImage; empty when the disk
// does not hold it.
QByteArray storedBytes(const QByteArray& image, const std::string& name, std::uint8_t user = 0);

}  // namespace tessel::cli::testing
