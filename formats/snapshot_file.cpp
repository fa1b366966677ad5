/*
 * Reads and replaces the screen held in a snapshot file, and reports how the snapshot stores its
 * memory. The first bytes of the file decide between two routes: a plain dump is handled at a
 * fixed file position, while a snapshot kept in chunks is loaded whole, parsed into base memory
 * and, for a patch, rebuilt and replaced. A size limit guards each whole read. One function works
 * on an already opened file and collects header, layout and screen together, so that a failure in
 * one part can leave the others filled in.
 */
#include "formats/snapshot_file.h"

#include <algorithm>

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
    // The same error stands for "too large" as for "cannot be parsed"; describeSnapshotMemory
    // relies on this to recognise an oversized dump.
    if (length.value() > limit) return codec::Error::UnreadableSnapshot;
    return readAt(path, 1, static_cast<std::size_t>(length.value()));
}

struct LoadedSnapshot {
    // The original bytes stay beside the parsed memory because patchSnapshotScreen passes both to
    // the rebuild.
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

// The screen from a snapshot held whole in memory, as readSnapshotScreen reads it from the file.
Result<codec::ScreenBytes> screenOfWhole(std::span<const std::uint8_t> file,
                                         const codec::Result<codec::SnapshotMemory>& memory) {
    if (!codec::isKeptInChunks(file)) {
        // Positions count from 1, so position 49409 is offset 49408. A file of exactly 49409 bytes
        // is accepted and gives one screen byte followed by zeros.
        if (file.size() < codec::kSnapshotScreenPosition) return FileError::FileTooShort;
        codec::ScreenBytes screen{};
        const auto from = file.subspan(codec::kSnapshotScreenPosition - 1);
        std::copy_n(from.begin(), std::min(from.size(), screen.size()), screen.begin());
        return screen;
    }
    // The parse result matters only on this route; a plain dump gives its screen even when
    // `memory` holds an error.
    if (!memory) return memory.error();
    return codec::screenInMemory(memory->base);
}

}  // namespace

SnapshotContents readSnapshot(const ReadableFile& file) {
    SnapshotContents contents;
    // Above the limit only the head and the screen are read. A plain dump still gives its screen,
    // with the layout left at its default of a dump without chunk names; a snapshot kept in chunks
    // is refused, but its header and kind are already filled in.
    if (file.length() > kMaxChunkedSnapshotSize) {
        auto head = file.readAt(1, kHeadSize);
        if (!head) {
            contents.screen = head.error();
            return contents;
        }
        contents.header = codec::parseSnaHeader(head.value());
        if (codec::isKeptInChunks(head.value())) {
            contents.memory.kind = SnapshotMemoryKind::Chunks;
            contents.screen = codec::Error::UnreadableSnapshot;
            return contents;
        }
        auto screen = file.readReaching(codec::kSnapshotScreenPosition, codec::kScreenByteCount);
        if (!screen) {
            contents.screen = screen.error();
            return contents;
        }
        codec::ScreenBytes bytes{};
        std::copy(screen->begin(), screen->end(), bytes.begin());
        contents.screen = bytes;
        return contents;
    }

    auto whole = file.readAt(1, static_cast<std::size_t>(file.length()));
    if (!whole) {
        contents.screen = whole.error();
        return contents;
    }
    const Bytes& bytes = whole.value();
    contents.header = codec::parseSnaHeader(bytes);
    const auto memory = codec::parseSnapshotMemory(bytes);
    if (memory) {
        contents.memory = {memory->kind, namesOf(memory.value())};
    } else {
        // Parsing the memory failed, but the chunk table may still be readable by itself, so the
        // names can be listed although the screen will carry the error.
        contents.memory.kind = SnapshotMemoryKind::Chunks;
        if (auto table = codec::parseChunkTable(bytes, codec::kSnaHeaderSize))
            for (const auto& chunk : table.value())
                contents.memory.chunkNames.push_back(chunk.name);
    }
    contents.screen = screenOfWhole(bytes, memory);
    return contents;
}

Result<codec::SnaHeader> readSnaHeader(const std::filesystem::path& path) {
    auto head = readAt(path, 1, codec::kSnaHeaderSize);
    if (!head) return head.error();
    return codec::parseSnaHeader(head.value());
}

Result<codec::ScreenBytes> readSnapshotScreen(const std::filesystem::path& path) {
    // An unreadable head also takes this route, so the error the caller sees comes from
    // readScreenAt.
    if (!isKeptInChunks(path)) return readScreenAt(path, codec::kSnapshotScreenPosition);
    auto loaded = loadChunked(path);
    if (!loaded) return loaded.error();
    return codec::screenInMemory(loaded->memory.base);
}

Status patchSnapshotScreen(const std::filesystem::path& path, const codec::ScreenBytes& screen) {
    if (!isKeptInChunks(path))
        return patchScreenKeepingGaps(path, codec::kSnapshotScreenPosition, screen);
    auto loaded = loadChunked(path);
    if (!loaded) return loaded.error();
    codec::BaseMemory base = loaded->memory.base;
    // The old screen is taken out of `base` before the new one goes in, so the gap bytes come from
    // the snapshot itself. `base` is a copy, which leaves the loaded memory unchanged for the
    // comparison below.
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
    // Unlike isKeptInChunks, this reports a failed read of the head at once, as no later step
    // would name the cause.
    auto head = readAt(path, 1, kHeadSize);
    if (!head) return head.error();
    if (codec::isKeptInChunks(head.value())) {
        auto loaded = loadChunked(path);
        if (!loaded) return loaded.error();
        return SnapshotMemoryInfo{SnapshotMemoryKind::Chunks, namesOf(loaded->memory)};
    }
    auto file = readWholeUpTo(path, kMaxChunkedSnapshotSize);
    // The head has already ruled out chunks, so a file over the limit is described as a dump
    // without chunk names. This test has to come before the general error return, which would turn
    // a large dump into a failure.
    if (!file && file.error() == codec::Error::UnreadableSnapshot) return SnapshotMemoryInfo{};
    if (!file) return file.error();
    auto memory = codec::parseSnapshotMemory(file.value());
    if (!memory) return memory.error();
    return SnapshotMemoryInfo{memory->kind, namesOf(memory.value())};
}

}  // namespace tessel::formats
