// Small snapshots kept in memory chunks, built by the tests that need them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "codec/snapshot_memory.h"

namespace tessel::test {

using Bytes = std::vector<std::uint8_t>;

// A version-3 header, mode 1, with the given dump size in KB.
inline Bytes snapshotHeader(std::uint16_t dumpSizeKb = 0) {
    Bytes header(0x100, 0);
    const std::string_view signature = "MV - SNA";
    std::copy(signature.begin(), signature.end(), header.begin());
    header[0x10] = 3;
    header[0x40] = 0x8D;
    header[0x6B] = static_cast<std::uint8_t>(dumpSizeKb & 0xFF);
    header[0x6C] = static_cast<std::uint8_t>(dumpSizeKb >> 8);
    return header;
}

inline void appendBytes(Bytes& out, std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A chunk whose length field says `length` (the data's own size by default).
inline void appendChunk(Bytes& out, std::string_view name, std::span<const std::uint8_t> data,
                        std::uint64_t length = ~std::uint64_t{0}) {
    const auto field =
        static_cast<std::uint32_t>(length == ~std::uint64_t{0} ? data.size() : length);
    out.insert(out.end(), name.begin(), name.end());
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((field >> shift) & 0xFF));
    appendBytes(out, data);
}

// Run-length data for `memory`: runs of three or more equal bytes, and every 0xE5, are escaped.
inline Bytes compressMemory(std::span<const std::uint8_t> memory) {
    Bytes out;
    for (std::size_t i = 0; i < memory.size();) {
        std::size_t run = 1;
        while (i + run < memory.size() && run < 255 && memory[i + run] == memory[i]) ++run;
        if (run >= 3 || (memory[i] == codec::kRunLengthMarker && run > 1)) {
            out.insert(out.end(),
                       {codec::kRunLengthMarker, static_cast<std::uint8_t>(run), memory[i]});
            i += run;
        } else if (memory[i] == codec::kRunLengthMarker) {
            out.insert(out.end(), {codec::kRunLengthMarker, 0});
            ++i;
        } else {
            out.push_back(memory[i++]);
        }
    }
    return out;
}

// 64 KB with a byte pattern that differs at every address of the screen, runs of equal bytes and
// a few 0xE5, so the compressed form uses every kind of token.
inline codec::BaseMemory patternedMemory(std::uint8_t seed = 0) {
    codec::BaseMemory memory{};
    for (std::size_t a = 0; a < memory.size(); ++a)
        memory[a] = a < 0x4000 ? static_cast<std::uint8_t>((a / 64) & 0xFF)
                               : static_cast<std::uint8_t>((a * 7 + a / 256 + seed) & 0xFF);
    memory[0x1000] = codec::kRunLengthMarker;
    memory[0xC001] = codec::kRunLengthMarker;
    memory[0xFFFF] = 0xA5;
    return memory;
}

}  // namespace tessel::test
