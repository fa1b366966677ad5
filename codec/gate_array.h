// The colours the Gate Array produces for its 32 hardware colour numbers. Unlike Get_GA_Color,
// which gives black for the five numbers that repeat another colour, this is what the machine
// shows: a stored number is read by its low five bits, and every one of the 32 is a colour.
#pragma once

#include <array>
#include <cstdint>

#include "codec/colour.h"
#include "codec/palette.h"

namespace tessel::codec {

// Index: hardware colour number 0..31; 1, 8, 9, 16 and 17 repeat 13, 7, 25, 1 and 19.
inline constexpr std::array<std::uint8_t, 32> kGateArrayFirmwareColour{
    13, 13, 19, 25, 1, 7, 10, 16,  //  0..7
    7,  25, 24, 26, 6, 8, 15, 17,  //  8..15
    1,  19, 18, 20, 0, 2, 9,  11,  // 16..23
    4,  22, 21, 23, 3, 5, 12, 14,  // 24..31
};

// True for the hardware numbers the designed rule shows as black but the Gate Array does not.
constexpr bool isRepeatedHardwareColour(std::uint8_t stored) {
    const int n = stored & 31;
    return n == 1 || n == 8 || n == 9 || n == 16 || n == 17;
}

// The firmware colour the Gate Array shows for a stored hardware colour byte.
constexpr std::uint8_t gateArrayFirmwareColour(std::uint8_t stored) {
    return kGateArrayFirmwareColour[stored & 31];
}

constexpr Rgb gateArrayRgb(std::uint8_t stored) {
    return firmwareColourRgb(gateArrayFirmwareColour(stored));
}

}  // namespace tessel::codec
