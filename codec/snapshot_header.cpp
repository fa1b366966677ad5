/*
 * Copies a handful of header bytes into an SnaHeader and derives the screen mode, pen inks and
 * border from that copy, without returning to the file. Colours stay hardware numbers until they
 * are asked for as inks.
 */
#include "codec/snapshot_header.h"

namespace tessel::codec {

namespace {

std::uint8_t byteAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return offset < bytes.size() ? bytes[offset] : 0;
}

}  // namespace

SnaHeader parseSnaHeader(std::span<const std::uint8_t> head) {
    SnaHeader header;
    header.version = byteAt(head, kSnaVersionOffset);
    header.multiConfig = byteAt(head, kSnaMultiConfigOffset);
    for (std::size_t i = 0; i < header.palette.size(); ++i)
        header.palette[i] = byteAt(head, kSnaPaletteOffset + i);
    header.modeByte = byteAt(head, kSnaModeByteOffset);
    // Low byte first: 0x80 then 0x00 gives 128.
    header.dumpSizeKb = static_cast<std::uint16_t>(byteAt(head, kSnaDumpSizeOffset) |
                                                   byteAt(head, kSnaDumpSizeOffset + 1) << 8);
    return header;
}

std::uint8_t snaScreenMode(const SnaHeader& header) {
    // 0x8D gives mode 1; 0x8F gives 3, which becomes mode 0.
    const std::uint8_t mode = header.multiConfig & 3;
    return mode == 3 ? 0 : mode;
}

PenInkTable snaPenInks(const SnaHeader& header) {
    PenInkTable inks{};
    for (int i = 0; i < kPenCount; ++i) inks[i] = Get_GA_Color(header.palette[i]);
    return inks;
}

std::uint8_t snaBorderInk(const SnaHeader& header) { return Get_GA_Color(header.palette[16]); }

}  // namespace tessel::codec
