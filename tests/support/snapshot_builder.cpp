/*
 * Builds snapshot files in one growing vector that starts as a zeroed header with the signature,
 * version and configuration set. Setters overwrite header bytes in place, while dumps and chunks
 * go on the end, so the order of the appending calls is the order in the file. Compressed memory
 * is packed first and then wrapped as a chunk.
 */
#include "tests/support/snapshot_builder.h"

#include <algorithm>
#include <utility>

#include "codec/crtc.h"
#include "codec/snapshot_header.h"
#include "pack/run_length.h"

namespace tessel::test {

Bytes compressMemory(std::span<const std::uint8_t> memory) {
    Bytes out;
    for (std::size_t i = 0; i < memory.size();) {
        // The count has to fit one byte, so a run stops at 255: 300 equal bytes become a token of
        // 255 and another of 45.
        std::size_t run = 1;
        while (i + run < memory.size() && run < 255 && memory[i + run] == memory[i]) ++run;
        // Two equal bytes stay literal because a token takes three, but two 0xE5 must become one:
        // written plainly, the first would read as the start of a token.
        if (run >= 3 || (memory[i] == pack::kRunLengthMarker && run > 1)) {
            out.insert(out.end(),
                       {pack::kRunLengthMarker, static_cast<std::uint8_t>(run), memory[i]});
            i += run;
        } else if (memory[i] == pack::kRunLengthMarker) {
            out.insert(out.end(), {pack::kRunLengthMarker, 0});
            ++i;
        } else {
            out.push_back(memory[i++]);
        }
    }
    return out;
}

codec::BaseMemory patternedMemory(std::uint8_t seed) {
    // Before the fixed bytes go in, addresses below 0x4000 hold runs of 64 equal bytes and those
    // above differ from their neighbours by 7 or 8. The seed changes the upper part only.
    codec::BaseMemory memory{};
    for (std::size_t a = 0; a < memory.size(); ++a)
        memory[a] = a < 0x4000 ? static_cast<std::uint8_t>((a / 64) & 0xFF)
                               : static_cast<std::uint8_t>((a * 7 + a / 256 + seed) & 0xFF);
    // Replaces the first of 64 bytes of 0x40, which leaves a lone marker followed by a run of 63.
    memory[0x1000] = pack::kRunLengthMarker;
    memory[0xC001] = pack::kRunLengthMarker;
    memory[0xFFFF] = 0xA5;
    return memory;
}

Bytes chunkBytes(std::string_view name, std::span<const std::uint8_t> data,
                 std::optional<std::uint32_t> lengthField) {
    // A given length leaves the data alone, so the two can disagree. 65536 is written as 00 00 01
    // 00.
    const auto field = lengthField.value_or(static_cast<std::uint32_t>(data.size()));
    Bytes out(name.begin(), name.end());
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((field >> shift) & 0xFF));
    appendBytes(out, data);
    return out;
}

SnapshotBuilder::SnapshotBuilder() : file_(codec::kSnaHeaderSize, 0) {
    const std::string_view signature = "MV - SNA";
    std::copy(signature.begin(), signature.end(), file_.begin());
    version(3);
    multiConfig(0x8D);
}

SnapshotBuilder& SnapshotBuilder::headerByte(std::size_t offset, std::uint8_t value) {
    // An offset past the bytes built so far throws std::out_of_range.
    file_.at(offset) = value;
    return *this;
}

SnapshotBuilder& SnapshotBuilder::crtc(const DisplayRegisters& shown) {
    const codec::CrtcRegisters standard = codec::standardCrtcRegisters();
    // The standard values overwrite registers set earlier through headerByte(); the five given
    // ones then go over them.
    for (std::size_t r = 0; r < standard.size(); ++r)
        headerByte(codec::kSnaCrtcRegistersOffset + r, standard[r]);
    for (const auto& [r, value] :
         {std::pair{1, shown.r1}, {6, shown.r6}, {9, shown.r9}, {12, shown.r12}, {13, shown.r13}})
        headerByte(codec::kSnaCrtcRegistersOffset + static_cast<std::size_t>(r),
                   static_cast<std::uint8_t>(value));
    return *this;
}

SnapshotBuilder& SnapshotBuilder::version(std::uint8_t value) {
    return headerByte(codec::kSnaVersionOffset, value);
}

SnapshotBuilder& SnapshotBuilder::multiConfig(std::uint8_t value) {
    return headerByte(codec::kSnaMultiConfigOffset, value);
}

SnapshotBuilder& SnapshotBuilder::modeByte(std::uint8_t value) {
    return headerByte(codec::kSnaModeByteOffset, value);
}

SnapshotBuilder& SnapshotBuilder::palette(const SnaPalette& hardwareColours) {
    std::copy(hardwareColours.begin(), hardwareColours.end(),
              file_.begin() + codec::kSnaPaletteOffset);
    return *this;
}

SnapshotBuilder& SnapshotBuilder::dumpSizeKb(std::uint16_t kb) {
    headerByte(codec::kSnaDumpSizeOffset, static_cast<std::uint8_t>(kb & 0xFF));
    return headerByte(codec::kSnaDumpSizeOffset + 1, static_cast<std::uint8_t>(kb >> 8));
}

SnapshotBuilder& SnapshotBuilder::dump(std::span<const std::uint8_t> memory) {
    // A part of a KB is dropped: 65536 bytes give 64, 1500 give 1.
    dumpSizeKb(static_cast<std::uint16_t>(memory.size() / 1024));
    return append(memory);
}

SnapshotBuilder& SnapshotBuilder::chunk(std::string_view name, std::span<const std::uint8_t> data,
                                        std::optional<std::uint32_t> lengthField) {
    return append(chunkBytes(name, data, lengthField));
}

SnapshotBuilder& SnapshotBuilder::mem0(const codec::BaseMemory& memory, Mem0 form) {
    if (form == Mem0::Stored) return chunk("MEM0", memory);
    return chunk("MEM0", compressMemory(memory));
}

SnapshotBuilder& SnapshotBuilder::append(std::span<const std::uint8_t> bytes) {
    appendBytes(file_, bytes);
    return *this;
}

Bytes SnapshotBuilder::bytes(std::size_t size) const {
    Bytes file = file_;
    file.resize(size);
    return file;
}

}  // namespace tessel::test
