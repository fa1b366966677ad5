// The four inks of a fitted screen as a CPC programmer pastes them into a program: BASIC INK
// statements, and assembler bytes in firmware and in hardware colour numbers.
#pragma once

#include <string>

#include "codec/ink_search.h"

namespace tessel::formats {

// Text with LF line ends: "INK p,n" for pens 0 to 3, then a "db" line of the firmware numbers
// and one of the hardware numbers with bit 6 set, each byte section after a ";" comment line.
std::string inkListingText(const codec::InkSet& inks);

}  // namespace tessel::formats
