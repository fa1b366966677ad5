/*
 * Fills the ink and pen tables and translates between Gate Array numbers and firmware colours. The
 * reverse table is computed from the forward one at compile time, so a change to the forward table
 * carries over to both directions.
 */
#include "codec/palette.h"

namespace tessel::codec {

namespace {

// Index: hardware colour number 0..31. The five numbers 1, 8, 9, 16, 17 that repeat other colours
// on the CPC are deliberately left at 0.
constexpr std::array<std::uint8_t, 32> kHardwareToFirmware{
    13, 0,  19, 25, 1, 7, 10, 16,  //  0..7
    0,  0,  24, 26, 6, 8, 15, 17,  //  8..15
    0,  0,  18, 20, 0, 2, 9,  11,  // 16..23
    4,  22, 21, 23, 3, 5, 12, 14,  // 24..31
};

// Repeats are told by number because a table value of 0 is ambiguous: number 20 really means
// colour 0.
constexpr bool isRepeatedHardwareNumber(std::size_t hardware) {
    return hardware == 1 || hardware == 8 || hardware == 9 || hardware == 16 || hardware == 17;
}

constexpr std::array<std::uint8_t, kInkCount> kFirmwareToHardware = [] {
    std::array<std::uint8_t, kInkCount> inverse{};
    for (std::size_t hardware = 0; hardware < kHardwareToFirmware.size(); ++hardware)
        if (!isRepeatedHardwareNumber(hardware))
            inverse[kHardwareToFirmware[hardware]] = static_cast<std::uint8_t>(hardware);
    // The 27 numbers that are not repeats carry 27 different colours, so every entry is written
    // exactly once; colour 0 gets 20.
    return inverse;
}();

}  // namespace

void InitPalette(InkRgbTable& inkRgb, PenInkTable& penInk) {
    for (int n = 0; n < kInkCount; ++n) inkRgb[n] = firmwareColourRgb(n);
    penInk = kDefaultPenInks;
}

void ResetPenInks(PenInkTable& penInk) { penInk = kDefaultPenInks; }

PenRgbTable workingPensFromInks(const InkRgbTable& inkRgb, const PenInkTable& penInk) {
    PenRgbTable pens{};
    // The remainder keeps the index inside the table: an ink number of 27 reads ink 0.
    for (int i = 0; i < kWorkingPenCount; ++i) pens[i] = inkRgb[penInk[i] % kInkCount];
    return pens;
}

std::uint8_t Get_GA_Color(std::uint8_t hardware) {
    return hardware < kHardwareToFirmware.size() ? kHardwareToFirmware[hardware] : 0;
}

std::uint8_t hardwareColourOf(int firmware) {
    return kFirmwareToHardware[static_cast<std::size_t>(firmware) % kInkCount];
}

}  // namespace tessel::codec
