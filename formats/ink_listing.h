// The inks of a fitted screen (four in mode 1, 16 or 2 in mode 0 or 2) as a CPC programmer pastes
// them into a program: BASIC INK statements, and assembler bytes in firmware and in hardware colour
// numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessel::formats {

// Text with LF line ends: "INK p,n" for each pen from pen 0, then a "db" line of the firmware
// numbers and one of the hardware numbers with bit 6 set, each byte section after a ";" comment
// line.
std::string inkListingText(std::span<const std::uint8_t> inks);

}  // namespace tessel::formats
