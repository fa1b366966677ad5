/*
 * Moves one screen's worth of bytes between a file and memory at a given position. Reading pads a
 * short tail with zeros. The plain patch writes all bytes as given, while the gap-keeping patch
 * first reads the old bytes, merges them in and then uses the plain patch.
 */
#include "formats/screen_file.h"

#include <algorithm>

#include "formats/file_access.h"

namespace tessel::formats {

Result<codec::ScreenBytes> readScreenAt(const std::filesystem::path& path, std::int64_t position) {
    auto bytes = readReaching(path, position, codec::kScreenByteCount);
    if (!bytes) return bytes.error();
    codec::ScreenBytes screen{};
    std::copy(bytes->begin(), bytes->end(), screen.begin());
    return screen;
}

Status ExportPatch(const std::filesystem::path& path, std::int64_t position,
                   const codec::ScreenBytes& screen) {
    return writeAt(path, position, screen);
}

Status patchScreenKeepingGaps(const std::filesystem::path& path, std::int64_t position,
                              const codec::ScreenBytes& screen) {
    // Checked before the file is looked at, so a bad position gives the same error whether or not
    // the file exists.
    if (position < 1) return FileError::PositionTooSmall;
    codec::ScreenBytes kept{};
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto existing = readAt(path, position, codec::kScreenByteCount);
        if (!existing) return existing.error();
        // Where the file is missing or ends early, `kept` stays zero, and so do those gap bytes.
        std::copy(existing->begin(), existing->end(), kept.begin());
    }
    return ExportPatch(path, position, codec::withGapBytesOf(screen, kept));
}

}  // namespace tessel::formats
