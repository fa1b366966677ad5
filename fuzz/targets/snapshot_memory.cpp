// A snapshot's memory layout from arbitrary bytes: the whole input is the file.
// A dump never fails; a snapshot kept in chunks either fails as unreadable or gives chunks that lie
// back to back inside the file and a 64 KB MEM0. Replacing its screen and rebuilding gives a file
// that reads back with the new screen, the same chunk names, and every other chunk unchanged.
#include "codec/snapshot_memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "codec/snapshot_header.h"
#include "fuzz_check.h"

using namespace tessel;

namespace {

std::span<const std::uint8_t> dataOf(std::span<const std::uint8_t> file,
                                     const codec::SnapshotChunk& chunk) {
    return file.subspan(chunk.offset + codec::kChunkHeaderSize, chunk.dataLength);
}

void checkChunkTable(std::span<const std::uint8_t> file, const codec::SnapshotMemory& memory) {
    std::size_t end = codec::kSnaHeaderSize;
    for (const auto& chunk : memory.chunks) {
        FUZZ_CHECK(chunk.offset == end);
        FUZZ_CHECK(chunk.name.size() == codec::kChunkNameSize);
        FUZZ_CHECK(chunk.dataLength <= file.size() - chunk.offset - codec::kChunkHeaderSize);
        end = chunk.offset + codec::kChunkHeaderSize + chunk.dataLength;
    }
    FUZZ_CHECK(end == file.size());
    FUZZ_CHECK(memory.baseChunk < memory.chunks.size());
    FUZZ_CHECK(memory.chunks[memory.baseChunk].name == "MEM0");
}

void checkRebuild(std::span<const std::uint8_t> file, const codec::SnapshotMemory& memory) {
    codec::BaseMemory base = memory.base;
    codec::ScreenBytes screen = codec::screenInMemory(base);
    for (std::size_t i = 0; i < screen.size(); ++i)
        screen[i] ^= static_cast<std::uint8_t>(i * 7 + 1);
    codec::placeScreenInMemory(base, screen);

    const std::vector<std::uint8_t> rebuilt = codec::rebuildWithBaseMemory(file, memory, base);
    const auto reread = codec::parseSnapshotMemory(rebuilt);
    FUZZ_CHECK(reread.ok() && reread->kind == codec::SnapshotMemoryKind::Chunks);
    FUZZ_CHECK(reread->base == base);
    FUZZ_CHECK(codec::screenInMemory(reread->base) == screen);
    FUZZ_CHECK(reread->chunks.size() == memory.chunks.size());
    for (std::size_t i = 0; i < memory.chunks.size(); ++i) {
        FUZZ_CHECK(reread->chunks[i].name == memory.chunks[i].name);
        if (i == memory.baseChunk) {
            FUZZ_CHECK(reread->chunks[i].dataLength == codec::kBaseMemorySize);
            continue;
        }
        const auto before = dataOf(file, memory.chunks[i]);
        const auto after = dataOf(rebuilt, reread->chunks[i]);
        FUZZ_CHECK(std::equal(before.begin(), before.end(), after.begin(), after.end()));
    }
    FUZZ_CHECK(std::equal(file.begin(), file.begin() + codec::kSnaHeaderSize, rebuilt.begin()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const auto memory = codec::parseSnapshotMemory(file);
    if (!codec::isKeptInChunks(file)) {
        FUZZ_CHECK(memory.ok() && memory->kind == codec::SnapshotMemoryKind::Dump);
        return 0;
    }
    if (!memory) {
        FUZZ_CHECK(memory.error() == codec::Error::UnreadableSnapshot);
        return 0;
    }
    FUZZ_CHECK(memory->kind == codec::SnapshotMemoryKind::Chunks);
    checkChunkTable(file, memory.value());
    checkRebuild(file, memory.value());

    const auto expanded = codec::expandMemoryChunk(dataOf(file, memory->chunks[memory->baseChunk]));
    FUZZ_CHECK(expanded.ok() && expanded.value() == memory->base);
    return 0;
}
