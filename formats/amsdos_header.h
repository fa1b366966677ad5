// Whether a file starts with a real AMSDOS header, and so where its data begins. Headerless
// dumps often start with 128 zero bytes, whose sum matches their zero checksum, so a header also
// needs a file length that is not 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessel::formats {

inline constexpr std::size_t kAmsdosChecksumOffset = 67;  // of bytes 0 to 66, low byte first
inline constexpr std::size_t kAmsdosLengthOffset = 64;    // 24-bit file length

// The sum of bytes 0 to 66 is the word at 67-68 and the length at 64-66 is not 0. Needs the first
// 128 bytes; fewer give false.
bool hasAmsdosHeader(std::span<const std::uint8_t> file);

// The data of a file: after the 128-byte header when it has one, otherwise from its first byte.
std::span<const std::uint8_t> amsdosData(std::span<const std::uint8_t> file);

}  // namespace tessel::formats
