// Where a snapshot keeps the CPC's memory: a plain dump after the 256-byte header, or chunks
// (a four-character name, a 32-bit little-endian data length, the data) whose MEM0 holds the
// base 64 KB, run-length compressed (pack/run_length.h) unless it is exactly 65536 bytes long.
// Bytes in, bytes out.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/result.h"
#include "codec/screen_layout.h"

namespace tessel::codec {

inline constexpr std::size_t kBaseMemorySize = 0x10000;
using BaseMemory = std::array<std::uint8_t, kBaseMemorySize>;

inline constexpr std::size_t kChunkNameSize = 4;
inline constexpr std::size_t kChunkHeaderSize = 8;  // name, then the data length
inline constexpr std::size_t kScreenAddress = 0xC000;

enum class SnapshotMemoryKind { Dump, Chunks };

// "dump" or "chunks", as reports name them.
std::string_view memoryKindName(SnapshotMemoryKind kind);

struct SnapshotChunk {
    std::string name;
    std::size_t offset = 0;      // of the chunk's name, from the start of the file
    std::size_t dataLength = 0;  // what the length field says, checked against the file
};

struct SnapshotMemory {
    SnapshotMemoryKind kind = SnapshotMemoryKind::Dump;
    // Chunks: every chunk from offset 0x100 on. Dump: the chunks that follow the dump when they
    // run cleanly to the end of the file (version-3 extras), otherwise none.
    std::vector<SnapshotChunk> chunks;
    std::size_t baseChunk = 0;  // chunks only: index of MEM0
    BaseMemory base{};          // chunks only: MEM0 expanded; all zero for a dump
};

// Four printable ASCII characters (0x20 to 0x7E), either letter case.
bool isChunkName(std::span<const std::uint8_t> name);

// Dump size 0 and a chunk name at offset 0x100. `head` needs the first 0x104 bytes of the file;
// fewer give false.
bool isKeptInChunks(std::span<const std::uint8_t> head);

// The chunks from `offset` to the end of `file`, back to back (none when `offset` is the end).
// Fails (UnreadableSnapshot) on a name that is not a chunk name, a header or data running past the
// end, or an offset beyond the end.
Result<std::vector<SnapshotChunk>> parseChunkTable(std::span<const std::uint8_t> file,
                                                   std::size_t offset);

// A MEM chunk's data as 64 KB: copied when exactly 65536 bytes long, otherwise run-length
// expanded (0xE5 nn bb is bb repeated nn times, 0xE5 0x00 one 0xE5). Fails (UnreadableSnapshot)
// unless the expansion gives exactly 65536 bytes.
Result<BaseMemory> expandMemoryChunk(std::span<const std::uint8_t> data);

// The memory layout of a whole snapshot. A snapshot kept in chunks fails (UnreadableSnapshot)
// when its chunk table is malformed or it holds no MEM0, or several, or one that does not expand
// to 64 KB. A dump never fails here: its screen is read from its file positions.
Result<SnapshotMemory> parseSnapshotMemory(std::span<const std::uint8_t> file);

// The 16383 screen bytes from address 0xC000, and their replacement (the byte at 0xFFFF stays).
ScreenBytes screenInMemory(const BaseMemory& memory);
void placeScreenInMemory(BaseMemory& memory, const ScreenBytes& screen);

// The file of a snapshot kept in chunks with `base` as its MEM0, stored uncompressed (length
// field 65536); the header and every other chunk byte-identical and in their order. `memory`
// must come from parseSnapshotMemory(file) with kind Chunks.
std::vector<std::uint8_t> rebuildWithBaseMemory(std::span<const std::uint8_t> file,
                                                const SnapshotMemory& memory,
                                                const BaseMemory& base);

}  // namespace tessel::codec
