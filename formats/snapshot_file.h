// Reading a snapshot file: its header fields and its screen memory at CPC address 0xC000, from a
// plain memory dump or from the MEM0 chunk of a snapshot kept in chunks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "codec/screen_layout.h"
#include "codec/snapshot_header.h"
#include "codec/snapshot_memory.h"
#include "formats/file_access.h"
#include "formats/file_error.h"

namespace tessel::formats {

// A snapshot kept in chunks is read whole. A machine with 576 KB of memory (nine 64 KB chunks)
// gives about 600 KB; 8 MB of chunks is far above anything real, and a larger file is refused as
// unreadable instead of being loaded.
inline constexpr std::uint64_t kMaxChunkedSnapshotSize = 8 * 1024 * 1024 + codec::kSnaHeaderSize;

// The header fields; a file shorter than a field reads it as 0. Fails only when the file cannot
// be read at all (missing, not a regular file).
Result<codec::SnaHeader> readSnaHeader(const std::filesystem::path& path);

// The 16383 screen bytes from CPC address 0xC000. A plain dump is read as the decoders read any
// file (from file position 49409), with the same failures. A snapshot kept in chunks gives MEM0
// from 0xC000, or UnreadableSnapshot when its chunks cannot be parsed or it is too large.
Result<codec::ScreenBytes> readSnapshotScreen(const std::filesystem::path& path);

// Puts a new screen into the snapshot at CPC address 0xC000; the gap bytes keep their values. A
// plain dump is patched in place at position 49409. A snapshot kept in chunks is rewritten whole
// through a temporary file, its MEM0 stored uncompressed and everything else byte-identical; one
// that cannot be parsed, or written, is refused and left as it was, and one whose memory the
// screen does not change is not written at all.
Status patchSnapshotScreen(const std::filesystem::path& path, const codec::ScreenBytes& screen);

struct SnapshotMemoryInfo {
    codec::SnapshotMemoryKind kind = codec::SnapshotMemoryKind::Dump;
    // Every chunk of a snapshot kept in chunks; for a dump, the chunks that follow it (version-3
    // extras) when they run cleanly to the end of the file.
    std::vector<std::string> chunkNames;
};

// Everything a snapshot gives from one reading of it.
struct SnapshotContents {
    codec::SnaHeader header;
    SnapshotMemoryInfo memory;
    // As readSnapshotScreen gives it.
    Result<codec::ScreenBytes> screen = FileError::ReadFailed;
};

// Header, memory layout and screen of a snapshot already opened, each as the functions of this
// file read it; a snapshot kept in chunks that cannot be parsed lists the chunks it names only
// when their table itself is sound. The file is read whole when it is no larger than
// kMaxChunkedSnapshotSize, otherwise only its head and its screen.
[[nodiscard]] SnapshotContents readSnapshot(const ReadableFile& file);

// How the snapshot keeps its memory. Fails when the file cannot be read, and (UnreadableSnapshot)
// for a snapshot kept in chunks that readSnapshotScreen would refuse. A dump larger than
// kMaxChunkedSnapshotSize is not read beyond its header and lists no chunks.
Result<SnapshotMemoryInfo> describeSnapshotMemory(const std::filesystem::path& path);

}  // namespace tessel::formats
