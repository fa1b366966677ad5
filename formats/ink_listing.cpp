#include "formats/ink_listing.h"

#include "codec/palette.h"
#include "formats/hex_listing.h"

namespace tessel::formats {

namespace {

// Bits 7 and 6 of a byte written to the Gate Array (port &7Fxx) choose its function: 01 sets the
// colour of the pen chosen before, so the byte a program sends is 0x40 | hardware number.
constexpr int kGateArraySetColour = 0x40;

template <class Each>
std::string joined(std::span<const std::uint8_t> inks, Each each) {
    std::string text;
    for (const std::uint8_t ink : inks) {
        if (!text.empty()) text += ',';
        text += each(ink);
    }
    return text;
}

std::string amstradHex(int value) {
    std::string text = "&";
    text += HexByte(value);
    return text;
}

}  // namespace

std::string inkListingText(std::span<const std::uint8_t> inks) {
    std::string text;
    if (inks.empty()) return text;
    for (std::size_t pen = 0; pen < inks.size(); ++pen)
        text += "INK " + std::to_string(pen) + "," + std::to_string(inks[pen]) + "\n";
    text += "; firmware colour numbers of pens 0 to " + std::to_string(inks.size() - 1) +
            ", as INK and SCR SET INK (&BC32) take them\n";
    text += "        db " + joined(inks, [](int ink) { return std::to_string(ink); }) + "\n";
    text += "; hardware colour numbers " +
            joined(inks, [](int ink) { return amstradHex(codec::hardwareColourOf(ink)); }) +
            " with bit 6 set: the byte to OUT to &7Fxx after selecting the pen\n";
    text += "        db " +
            joined(inks,
                   [](int ink) {
                       return amstradHex(kGateArraySetColour | codec::hardwareColourOf(ink));
                   }) +
            "\n";
    return text;
}

}  // namespace tessel::formats
