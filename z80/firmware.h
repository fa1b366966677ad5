// The entries of the CPC firmware that the project's routines call, and what each takes.
#pragma once

#include <cstdint>

namespace tessel::z80 {

inline constexpr std::uint16_t kMcSetMode = 0xBD1C;     // A = mode
inline constexpr std::uint16_t kScrSetInk = 0xBC32;     // A = pen, B and C = its two colours
inline constexpr std::uint16_t kScrSetBorder = 0xBC38;  // B and C = the two colours
inline constexpr std::uint16_t kKmWaitChar = 0xBB06;    // returns the key in A

}  // namespace tessel::z80
