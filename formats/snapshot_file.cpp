#include "formats/snapshot_file.h"

#include "formats/file_access.h"
#include "formats/screen_file.h"

namespace tessel::formats {

codec::Result<codec::SnaHeader> readSnaHeader(const std::filesystem::path& path) {
    auto head = readAt(path, 1, codec::kSnaHeaderSize);
    if (!head) return head.error();
    return codec::parseSnaHeader(head.value());
}

codec::Result<codec::ScreenBytes> readSnapshotScreen(const std::filesystem::path& path) {
    return readScreenAt(path, codec::kSnapshotScreenPosition);
}

codec::Status patchSnapshotScreen(const std::filesystem::path& path, const codec::ScreenBytes& screen) {
    return patchScreenKeepingGaps(path, codec::kSnapshotScreenPosition, screen);
}

}  // namespace tessel::formats
