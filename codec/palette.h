// The CPC colour model: the 27 firmware colours, the inks of the 16 pens, the four working pen
// colours, and the Gate Array hardware colour numbers.
#pragma once

#include <array>
#include <cstdint>

#include "codec/colour.h"

namespace tessel::codec {

inline constexpr int kInkCount = 27;
inline constexpr int kPenCount = 16;
inline constexpr int kWorkingPenCount = 4;

using InkRgbTable = std::array<Rgb, kInkCount>;           // firmware colour -> RGB
using PenInkTable = std::array<std::uint8_t, kPenCount>;  // pen -> firmware colour
using PenRgbTable = std::array<Rgb, kWorkingPenCount>;    // mode-1 pen -> working colour

inline constexpr PenInkTable kDefaultPenInks{1,  24, 20, 6,  26, 0,  2, 8,
                                             10, 12, 14, 16, 18, 22, 3, 4};

// Firmware colour n = 9*G + 3*R + B in base 3; each digit is a level of 0, 127 or 255.
constexpr Rgb firmwareColourRgb(int n) {
    constexpr std::uint32_t kLevel[3] = {0, 127, 255};
    return makeRgb(kLevel[(n / 3) % 3], kLevel[n / 9], kLevel[n % 3]);
}

// Fills InkRgb by the base-3 rule and puts the default inks into PenInk.
void InitPalette(InkRgbTable& inkRgb, PenInkTable& penInk);

// Puts the 16 default inks back; nothing else changes.
void ResetPenInks(PenInkTable& penInk);

// PenRgb(i) = InkRgb(PenInk(i)) for the four mode-1 pens.
PenRgbTable workingPensFromInks(const InkRgbTable& inkRgb, const PenInkTable& penInk);

// Gate Array hardware colour number -> firmware colour number; 0 for every number not in the
// table (1, 8, 9, 16, 17 and 32 to 255).
std::uint8_t Get_GA_Color(std::uint8_t hardware);

// The hardware colour number (0 to 31, bit 6 not set) of a firmware colour below 27: the one
// Get_GA_Color gives the colour for, never one of the repeats 1, 8, 9, 16, 17.
std::uint8_t hardwareColourOf(int firmware);

}  // namespace tessel::codec
