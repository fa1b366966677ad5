#include "bench/sample_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "bench/sample_data.h"
#include "codec/snapshot_header.h"

namespace tessel::bench {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kScreenOffset = 0xC000;  // in the memory dump

// The 16 pen inks and the border, as hardware colour numbers.
constexpr std::uint8_t kHardwareInks[17] = {0x04, 0x0A, 0x13, 0x0C, 0x0B, 0x14, 0x15, 0x0D, 0x06,
                                            0x1E, 0x1F, 0x07, 0x12, 0x19, 0x04, 0x17, 0x04};

// Memory outside the screen is pseudo-random too, so arrow-key views below the screen differ.
Bytes snapshotBytes(int mode) {
    Bytes file(codec::kSnaHeaderSize + 0x10000);
    std::minstd_rand random(7 + mode);
    std::generate(file.begin() + codec::kSnaHeaderSize, file.end(),
                  [&] { return static_cast<std::uint8_t>(random() >> 8); });
    std::fill(file.begin(), file.begin() + codec::kSnaHeaderSize, 0);
    std::memcpy(file.data(), "MV - SNA", 8);
    file[codec::kSnaVersionOffset] = 3;
    std::copy(std::begin(kHardwareInks), std::end(kHardwareInks),
              file.begin() + codec::kSnaPaletteOffset);
    file[codec::kSnaMultiConfigOffset] = static_cast<std::uint8_t>(0x8C | mode);
    file[codec::kSnaDumpSizeOffset] = 64;
    const codec::ScreenBytes screen = sampleScreen();
    std::copy(screen.begin(), screen.end(), file.begin() + codec::kSnaHeaderSize + kScreenOffset);
    return file;
}

Bytes amsdosScreenBytes() {
    Bytes file(128 + 16384, 0);
    const codec::ScreenBytes screen = sampleScreen();
    std::copy(screen.begin(), screen.end(), file.begin() + 128);
    return file;
}

bool write(const QString& path, const Bytes& bytes) {
    QFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

QString writeSampleFiles(const QTemporaryDir& folder) {
    if (!folder.isValid()) return {};
    for (int mode = 0; mode < 3; ++mode)
        if (!write(folder.filePath(sampleSnapshotName(mode)), snapshotBytes(mode))) return {};
    if (!write(folder.filePath(kSampleScreenFileName), amsdosScreenBytes())) return {};
    return folder.path();
}

}  // namespace

QString sampleSnapshotName(int mode) { return QStringLiteral("mode%1.sna").arg(mode); }

QString sampleFilesFolder() {
    static const QTemporaryDir folder;
    static const QString path = writeSampleFiles(folder);
    return path;
}

}  // namespace tessel::bench
