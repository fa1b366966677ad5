// Snapshots made by the tests: a 256-byte header with the fields the program reads, then the
// memory as a plain dump or as chunks (MEM0 stored whole or run-length compressed), cut short or
// spoilt where a test needs it. The bytes are built here, never by the code under test, so that a
// test states the file it means.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "codec/snapshot_memory.h"

namespace tessel::test {

using Bytes = std::vector<std::uint8_t>;

inline void appendBytes(Bytes& out, std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Run-length data for `memory`: runs of three or more equal bytes, and every run of 0xE5, become
// 0xE5 nn bb; a single 0xE5 becomes 0xE5 0x00; other bytes stay as they are.
Bytes compressMemory(std::span<const std::uint8_t> memory);

// 64 KB with a byte pattern that differs at every address of the screen, runs of equal bytes and
// a few 0xE5, so the compressed form uses every kind of token.
codec::BaseMemory patternedMemory(std::uint8_t seed = 0);

// One chunk: four-character name, 32-bit little-endian length field, data. The length field says
// the data's own length unless one is given.
Bytes chunkBytes(std::string_view name, std::span<const std::uint8_t> data,
                 std::optional<std::uint32_t> lengthField = std::nullopt);

// The 17 palette bytes of a header: hardware colours of pens 0 to 15, then the border.
using SnaPalette = std::array<std::uint8_t, 17>;

enum class Mem0 { Compressed, Stored };

// The CRTC registers that shape the displayed screen; those of a standard screen by default.
struct DisplayRegisters {
    int r1 = 40, r6 = 25, r9 = 7, r12 = 0x30, r13 = 0x00;
};

class SnapshotBuilder {
public:
    // The signature, version 3, multi-configuration 0x8D (mode 1), every ink hardware colour 0,
    // dump size 0; nothing after the header.
    SnapshotBuilder();

    SnapshotBuilder& version(std::uint8_t value);
    SnapshotBuilder& multiConfig(std::uint8_t value);
    SnapshotBuilder& modeByte(std::uint8_t value);
    SnapshotBuilder& palette(const SnaPalette& hardwareColours);
    SnapshotBuilder& dumpSizeKb(std::uint16_t kb);
    // Any other byte of the header.
    SnapshotBuilder& headerByte(std::size_t offset, std::uint8_t value);
    // R0 to R17 of a standard screen, then R1, R6, R9, R12 and R13 as given (each cut to a byte).
    SnapshotBuilder& crtc(const DisplayRegisters& shown = {});

    // A plain memory dump after the header; the dump size becomes its length in whole KB.
    SnapshotBuilder& dump(std::span<const std::uint8_t> memory);
    // A chunk, as chunkBytes() makes it.
    SnapshotBuilder& chunk(std::string_view name, std::span<const std::uint8_t> data,
                           std::optional<std::uint32_t> lengthField = std::nullopt);
    // MEM0 holding `memory`, compressed or stored whole (length field 65536).
    SnapshotBuilder& mem0(const codec::BaseMemory& memory, Mem0 form = Mem0::Compressed);
    // Bytes after everything so far, as they are.
    SnapshotBuilder& append(std::span<const std::uint8_t> bytes);

    // The whole file; with `size`, cut to it (or filled up with zeros).
    Bytes bytes() const { return file_; }
    Bytes bytes(std::size_t size) const;

private:
    Bytes file_;
};

}  // namespace tessel::test
