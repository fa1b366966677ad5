/*
 * Finds the base 64 KB in a snapshot and puts a changed copy back. The header test picks between
 * two paths: a plain dump, where only trailing chunks are listed, and a chunk file, where the
 * table is walked, its single MEM0 located and then expanded. The table records offsets into the
 * file instead of copying data, so rebuilding needs the same file bytes that were parsed. In
 * between, a caller can read or replace the screen inside the expanded memory.
 */
#include "codec/snapshot_memory.h"

#include <algorithm>

#include "codec/snapshot_header.h"
#include "pack/run_length.h"

namespace tessel::codec {

namespace {

constexpr std::string_view kBaseChunkName = "MEM0";

// Needs at least four bytes; nothing here checks. Each byte is widened before its shift, since a
// plain uint8_t becomes a signed int, and 0x80 or more shifted by 24 would reach the sign bit. The
// bytes 00 00 01 00 give 65536.
std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// 65536, little-endian.
constexpr std::array<std::uint8_t, 4> kBaseLengthField = {0x00, 0x00, 0x01, 0x00};

// Printable ASCII: emulators name their own chunks freely, in either letter case ("FloP").
bool isChunkNameCharacter(std::uint8_t c) { return c >= 0x20 && c <= 0x7E; }

}  // namespace

std::string_view memoryKindName(SnapshotMemoryKind kind) {
    return kind == SnapshotMemoryKind::Chunks ? "chunks" : "dump";
}

bool isChunkName(std::span<const std::uint8_t> name) {
    // The size test also rejects an empty span, for which all_of alone would be true.
    return name.size() == kChunkNameSize &&
           std::all_of(name.begin(), name.end(), isChunkNameCharacter);
}

bool isKeptInChunks(std::span<const std::uint8_t> head) {
    // This comes first because the subspan below is undefined on a shorter file.
    if (head.size() < kSnaHeaderSize + kChunkNameSize) return false;
    return parseSnaHeader(head).dumpSizeKb == 0 &&
           isChunkName(head.subspan(kSnaHeaderSize, kChunkNameSize));
}

Result<std::vector<SnapshotChunk>> parseChunkTable(std::span<const std::uint8_t> file,
                                                   std::size_t offset) {
    if (offset > file.size()) return Error::UnreadableSnapshot;
    std::vector<SnapshotChunk> chunks;
    while (offset < file.size()) {
        // Every subtraction below is from a size already known to be at least as large.
        const std::size_t left = file.size() - offset;
        // One to seven stray bytes after the last chunk fail the whole table.
        if (left < kChunkHeaderSize) return Error::UnreadableSnapshot;
        const auto header = file.subspan(offset, kChunkHeaderSize);
        if (!isChunkName(header.first(kChunkNameSize))) return Error::UnreadableSnapshot;
        const std::uint64_t length = littleEndian32(header.subspan(kChunkNameSize));
        // Compared with what is left instead of adding to the offset, so a length near 4 GB cannot
        // wrap around where size_t has 32 bits.
        if (length > left - kChunkHeaderSize) return Error::UnreadableSnapshot;
        chunks.push_back({std::string(header.begin(), header.begin() + kChunkNameSize), offset,
                          static_cast<std::size_t>(length)});
        // Moves on by at least 8 bytes, so the loop ends even when chunks are empty, and never
        // past the end of the file.
        offset += kChunkHeaderSize + static_cast<std::size_t>(length);
    }
    return chunks;
}

Result<BaseMemory> expandMemoryChunk(std::span<const std::uint8_t> data) {
    BaseMemory memory{};
    // The length alone tells stored data from compressed data, so 0xE5 bytes in a block of this
    // size are copied as they are.
    if (data.size() == kBaseMemorySize) {
        std::copy(data.begin(), data.end(), memory.begin());
        return memory;
    }
    // Runs that do not add up to exactly 64 KB leave the memory unknown, whatever their fault.
    const auto expanded = pack::expandRunLength(data, kBaseMemorySize);
    if (!expanded || expanded->size() != kBaseMemorySize) return Error::UnreadableSnapshot;
    std::copy(expanded->begin(), expanded->end(), memory.begin());
    return memory;
}

Result<SnapshotMemory> parseSnapshotMemory(std::span<const std::uint8_t> file) {
    SnapshotMemory memory;
    // A file too short for the test also takes this path, where missing header fields read as 0. A
    // 64 KB dump ends at 256 + 65536 = 65792.
    if (!isKeptInChunks(file)) {
        const std::size_t dumpEnd =
            kSnaHeaderSize + std::size_t{parseSnaHeader(file).dumpSizeKb} * 1024;
        if (dumpEnd < file.size()) {
            auto extras = parseChunkTable(file, dumpEnd);
            // Trailing bytes that form no clean table are no error for a dump; the list just stays
            // empty.
            if (extras) memory.chunks = std::move(extras).value();
        }
        return memory;
    }

    auto chunks = parseChunkTable(file, kSnaHeaderSize);
    if (!chunks) return chunks.error();
    memory.kind = SnapshotMemoryKind::Chunks;
    memory.chunks = std::move(chunks).value();
    const auto isBase = [](const SnapshotChunk& chunk) { return chunk.name == kBaseChunkName; };
    const auto base = std::find_if(memory.chunks.begin(), memory.chunks.end(), isBase);
    // Two MEM0 chunks leave it open which one a machine would load: refuse rather than guess.
    if (base == memory.chunks.end() || std::count_if(base, memory.chunks.end(), isBase) != 1)
        return Error::UnreadableSnapshot;
    // Kept as an index, which stays valid when the structure is copied or moved.
    memory.baseChunk = static_cast<std::size_t>(base - memory.chunks.begin());
    auto expanded =
        expandMemoryChunk(file.subspan(base->offset + kChunkHeaderSize, base->dataLength));
    if (!expanded) return expanded.error();
    memory.base = expanded.value();
    return memory;
}

ScreenBytes screenInMemory(const BaseMemory& memory) {
    ScreenBytes screen{};
    // 0xC000 + 16383 = 0xFFFF, so the copy stops just before the last byte of memory.
    std::copy_n(memory.begin() + kScreenAddress, screen.size(), screen.begin());
    return screen;
}

void placeScreenInMemory(BaseMemory& memory, const ScreenBytes& screen) {
    std::copy(screen.begin(), screen.end(), memory.begin() + kScreenAddress);
}

std::vector<std::uint8_t> rebuildWithBaseMemory(std::span<const std::uint8_t> file,
                                                const SnapshotMemory& memory,
                                                const BaseMemory& base) {
    const auto& old = memory.chunks[memory.baseChunk];
    // The chunks cover the file from 0x100 to its end without gaps, so only MEM0's data changes
    // the size. With a lone MEM0 of 1000 bytes, 1264 becomes 1264 - 1000 + 65536 = 65800.
    std::vector<std::uint8_t> out(file.size() - old.dataLength + kBaseMemorySize);
    auto at = std::copy_n(file.begin(), kSnaHeaderSize, out.begin());
    for (const auto& chunk : memory.chunks) {
        // Compares addresses, so the loop variable must stay a reference; a copy would never
        // match.
        if (&chunk == &old) {
            at = std::copy(chunk.name.begin(), chunk.name.end(), at);
            at = std::copy(kBaseLengthField.begin(), kBaseLengthField.end(), at);
            at = std::copy(base.begin(), base.end(), at);
        } else {
            // The offset points at the name, so header and data are copied in one piece.
            at = std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(chunk.offset),
                             kChunkHeaderSize + chunk.dataLength, at);
        }
    }
    return out;
}

}  // namespace tessel::codec
