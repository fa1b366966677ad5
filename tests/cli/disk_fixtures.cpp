/*
 * Builds disk images in memory from StoredFile lists and reads them back through the same
 * DiskImage class, so that tests can compare stored bytes.
 */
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

}  // namespace

QByteArray screenFileForDisk(unsigned seed) {
    const auto screen = randomScreen(seed);
    // The file has 128 + 16383 = 16511 bytes, one short of 129 records, so the header's length is
    // needed to drop the padding byte.
    QByteArray file =
        qBytes(formats::binaryFileHeader("SCREEN", "BIN", 0xC000, codec::kScreenByteCount, 0));
    file.append(qBytes(screen));
    return file;
}

QByteArray diskWith(const std::vector<StoredFile>& files) {
    formats::DiskImage image = formats::DiskImage::blankDataDisk();
    for (const StoredFile& file : files) {
        const auto added = image.add(file.name, file.user, spanOf(file.bytes), false);
        // The error text is read only when the check fails.
        EXPECT_TRUE(added.ok()) << file.name << ": " << added.error().text;
    }
    return qBytes(image.bytes());
}

formats::DiskImage diskOf(const QByteArray& image) {
    auto read = formats::DiskImage::read(std::vector<std::uint8_t>(image.begin(), image.end()));
    EXPECT_TRUE(read.ok()) << read.error().text;
    // After a failed read a blank disk is returned, so the caller can go on to its own checks.
    return read ? std::move(read).value() : formats::DiskImage::blankDataDisk();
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
