// The few SNA snapshot header fields that give the screen mode, the 16 pen inks and the border.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "codec/palette.h"

namespace tessel::codec {

// Offsets from the start of the file (positions are these plus 1).
inline constexpr std::size_t kSnaVersionOffset = 0x10;
inline constexpr std::size_t kSnaPaletteOffset = 0x2F;  // 16 pen inks, then the border ink
inline constexpr std::size_t kSnaMultiConfigOffset = 0x40;
inline constexpr std::size_t kSnaDumpSizeOffset = 0x6B;  // 16-bit memory dump size in KB
inline constexpr std::size_t kSnaModeByteOffset = 0x6F;
inline constexpr std::size_t kSnaHeaderSize = 0x100;

struct SnaHeader {
    std::uint8_t version = 0;
    std::uint8_t multiConfig = 0;
    std::array<std::uint8_t, 17> palette{};  // hardware colour numbers
    std::uint8_t modeByte = 0;
    std::uint16_t dumpSizeKb = 0;
};

// Reads the fields from the first bytes of a snapshot; a field beyond the end of `head` reads 0.
SnaHeader parseSnaHeader(std::span<const std::uint8_t> head);

// The screen mode of a snapshot: the Gate Array multi-configuration AND 3, with 3 giving 0. Real
// snapshots of every version keep the mode there; the byte at 0x6F is not used.
std::uint8_t snaScreenMode(const SnaHeader& header);

// Firmware colours of the 16 pens, and of the border.
PenInkTable snaPenInks(const SnaHeader& header);
std::uint8_t snaBorderInk(const SnaHeader& header);

}  // namespace tessel::codec
