#include "formats/snapshot_file.h"

#include "formats/file_access.h"
#include "formats/screen_file.h"

namespace tessel::formats {

namespace {

using codec::SnapshotMemoryKind;

constexpr std::size_t kHeadSize = codec::kSnaHeaderSize + codec::kChunkNameSize;

// Only the head decides; a head that cannot be read leaves the designed path to report it.
bool isKeptInChunks(const std::filesystem::path& path) {
    auto head = readAt(path, 1, kHeadSize);
    return head && codec::isKeptInChunks(head.value());
}

Result<Bytes> readWholeUpTo(const std::filesystem::path& path, std::uint64_t limit) {
    auto length = fileLength(path);
    if (!length) return length.error();
    if (length.value() > limit) return codec::Error::UnreadableSnapshot;
    return readAt(path, 1, static_cast<std::size_t>(length.value()));
}

struct LoadedSnapshot {
    Bytes file;
    codec::SnapshotMemory memory;
};

Result<LoadedSnapshot> loadChunked(const std::filesystem::path& path) {
    auto file = readWholeUpTo(path, kMaxChunkedSnapshotSize);
    if (!file) return file.error();
    auto memory = codec::parseSnapshotMemory(file.value());
    if (!memory) return memory.error();
    // The file changed between reading its head and reading it whole.
    if (memory->kind != SnapshotMemoryKind::Chunks) return codec::Error::UnreadableSnapshot;
    return LoadedSnapshot{std::move(file).value(), std::move(memory).value()};
}

std::vector<std::string> namesOf(const codec::SnapshotMemory& memory) {
    std::vector<std::string> names;
    for (const auto& chunk : memory.chunks) names.push_back(chunk.name);
    return names;
}

}  // namespace

Result<codec::SnaHeader> readSnaHeader(const std::filesystem::path& path) {
    auto head = readAt(path, 1, codec::kSnaHeaderSize);
    if (!head) return head.error();
    return codec::parseSnaHeader(head.value());
}

Result<codec::ScreenBytes> readSnapshotScreen(const std::filesystem::path& path) {
    if (!isKeptInChunks(path)) return readScreenAt(path, codec::kSnapshotScreenPosition);
    auto loaded = loadChunked(path);
    if (!loaded) return loaded.error();
    return codec::screenInMemory(loaded->memory.base);
}

Status patchSnapshotScreen(const std::filesystem::path& path,
                                  const codec::ScreenBytes& screen) {
    if (!isKeptInChunks(path))
        return patchScreenKeepingGaps(path, codec::kSnapshotScreenPosition, screen);
    auto loaded = loadChunked(path);
    if (!loaded) return loaded.error();
    codec::BaseMemory base = loaded->memory.base;
    codec::placeScreenInMemory(base, codec::withGapBytesOf(screen, codec::screenInMemory(base)));
    // Nothing changes, so the file stays as it is, compressed MEM0 included (a snapshot chosen as
    // its own source, for one).
    if (base == loaded->memory.base) return success();
    const Bytes rebuilt = codec::rebuildWithBaseMemory(loaded->file, loaded->memory, base);
    // The rename would replace a file that its owner made read-only: refuse, as a plain patch does.
    if (auto writable = checkWritable(path); !writable) return writable.error();
    return replaceFile(path, rebuilt);
}

Result<SnapshotMemoryInfo> describeSnapshotMemory(const std::filesystem::path& path) {
    auto head = readAt(path, 1, kHeadSize);
    if (!head) return head.error();
    if (codec::isKeptInChunks(head.value())) {
        auto loaded = loadChunked(path);
        if (!loaded) return loaded.error();
        return SnapshotMemoryInfo{SnapshotMemoryKind::Chunks, namesOf(loaded->memory)};
    }
    auto file = readWholeUpTo(path, kMaxChunkedSnapshotSize);
    if (!file && file.error() == codec::Error::UnreadableSnapshot) return SnapshotMemoryInfo{};
    if (!file) return file.error();
    auto memory = codec::parseSnapshotMemory(file.value());
    if (!memory) return memory.error();
    return SnapshotMemoryInfo{memory->kind, namesOf(memory.value())};
}

}  // namespace tessel::formats
