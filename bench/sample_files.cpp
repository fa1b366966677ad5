#include "bench/sample_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "bench/sample_data.h"
#include "codec/snapshot_memory.h"
#include "tests/support/amsdos_file_builder.h"
#include "tests/support/random_bytes.h"
#include "tests/support/snapshot_builder.h"

namespace tessel::bench {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The 16 pen inks and the border, as hardware colour numbers.
constexpr test::SnaPalette kHardwareInks{0x04, 0x0A, 0x13, 0x0C, 0x0B, 0x14, 0x15, 0x0D, 0x06,
                                         0x1E, 0x1F, 0x07, 0x12, 0x19, 0x04, 0x17, 0x04};

// Memory outside the screen is pseudo-random too, so arrow-key views below the screen differ.
Bytes snapshotBytes(int mode) {
    const auto random = test::randomBytes(codec::kBaseMemorySize, 7 + mode);
    codec::BaseMemory memory{};
    std::copy(random.begin(), random.end(), memory.begin());
    codec::placeScreenInMemory(memory, sampleScreen());
    return test::SnapshotBuilder()
        .palette(kHardwareInks)
        .multiConfig(static_cast<std::uint8_t>(0x8C | mode))
        .dump(memory)
        .bytes();
}

// The screen and one more byte, as the CPC's 16 KB screen is saved.
Bytes amsdosScreenBytes() {
    return test::AmsdosFileBuilder(sampleScreen()).append(Bytes{0}).bytes();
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
