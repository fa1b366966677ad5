#include "disk_fixtures.h"

#include <gtest/gtest.h>

#include <span>

#include "cli_fixtures.h"
#include "formats/amsdos_file.h"

namespace tessel::cli::testing {

namespace {

std::span<const std::uint8_t> spanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()),
            static_cast<std::size_t>(bytes.size())};
}

// The standard container: a 256-byte disk information block, then each track as a 256-byte track
// information block and its sectors in the order its sector list gives.
constexpr qsizetype kDiskInfoSize = 0x100;
constexpr qsizetype kTrackInfoSize = 0x100;
constexpr qsizetype kSectorCountAt = 0x15;
constexpr qsizetype kSectorListAt = 0x18;
constexpr qsizetype kSectorSize = 512;
constexpr std::uint8_t kFirstDataSector = 0xC1;  // the directory's first sector on a DATA disc
constexpr qsizetype kFirstBlockAt = 16;          // in a 32-byte directory entry

}  // namespace

QByteArray screenFileForDisk(unsigned seed) {
    const auto screen = randomScreen(seed);
    QByteArray file =
        qBytes(formats::binaryFileHeader("SCREEN", "BIN", 0xC000, codec::kScreenByteCount, 0));
    file.append(qBytes(screen));
    return file;
}

QByteArray diskWith(const std::vector<StoredFile>& files) {
    formats::DiskImage image = formats::DiskImage::blankDataDisk();
    for (const StoredFile& file : files) {
        const auto added = image.add(file.name, file.user, spanOf(file.bytes), false);
        EXPECT_TRUE(added.ok()) << file.name << ": " << added.error().text;
    }
    return qBytes(image.bytes());
}

formats::DiskImage diskOf(const QByteArray& image) {
    auto read = formats::DiskImage::read(std::vector<std::uint8_t>(image.begin(), image.end()));
    EXPECT_TRUE(read.ok()) << read.error().text;
    return read ? std::move(read).value() : formats::DiskImage::blankDataDisk();
}

QByteArray withBlockOutsideTheDisc(QByteArray image) {
    const qsizetype track = kDiskInfoSize;
    const int sectors = static_cast<std::uint8_t>(image[track + kSectorCountAt]);
    for (int i = 0; i < sectors; ++i) {
        const qsizetype id = track + kSectorListAt + 8 * i + 2;  // C, H, then R
        if (static_cast<std::uint8_t>(image[id]) != kFirstDataSector) continue;
        const qsizetype directory = track + kTrackInfoSize + i * kSectorSize;
        image[directory + kFirstBlockAt] = static_cast<char>(0xFF);
        return image;
    }
    ADD_FAILURE() << "no directory sector on track 0";
    return image;
}

QByteArray storedBytes(const QByteArray& image, const std::string& name, std::uint8_t user) {
    const formats::DiskImage disk = diskOf(image);
    const formats::DiskFile* file = disk.find(name, user);
    if (file == nullptr) return {};
    const auto bytes = disk.fileBytes(*file);
    EXPECT_TRUE(bytes.ok()) << name;
    return bytes ? qBytes(bytes.value()) : QByteArray();
}

}  // namespace tessel::cli::testing
