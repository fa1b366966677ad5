// The palette file a paint program saves beside a screen (NAME.PAL): maybe an AMSDOS header,
// then the mode byte, two colour-animation bytes, 12 bytes for each of pens 0 to 15 (the first
// is the pen's colour, the others its animation), then 12 border bytes. Colours are hardware
// numbers with bit 6 set. A palette file that cannot be used is ignored, never a failure: the
// reader says why, for a note.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace tessel::formats {

inline constexpr std::size_t kPaletteBytesPerPen = 12;
// Mode, animation, 16 pens, border.
inline constexpr std::size_t kPaletteBodySize = 3 + 16 * kPaletteBytesPerPen + kPaletteBytesPerPen;
// A palette file is read whole only up to this size; more is not a palette.
inline constexpr std::size_t kPaletteFileMaxSize = 4096;
// The body a paint program saves: the parts above, then 32 bytes of further colour animation.
inline constexpr std::size_t kPaletteSavedBodySize = 239;
// Where the paint program keeps the palette, as the headers of its palette files say.
inline constexpr std::uint16_t kPaletteLoadAddress = 0x8809;

struct PaletteFile {
    int mode = 1;
    std::array<std::uint8_t, 16> pens{};  // hardware colour numbers 0 to 31
    std::uint8_t border = 0;              // hardware colour number 0 to 31

    friend bool operator==(const PaletteFile&, const PaletteFile&) = default;
};

enum class PaletteIgnored {
    TooShort,      // ends before the border
    ModeAboveTwo,  // no such screen mode
    Unreadable,    // cannot be opened or read, or far too large
};

constexpr std::string_view describe(PaletteIgnored reason) {
    switch (reason) {
        case PaletteIgnored::TooShort:
            return "the palette file is too short";
        case PaletteIgnored::ModeAboveTwo:
            return "the palette file's mode is above 2";
        case PaletteIgnored::Unreadable:
            return "the palette file cannot be read";
    }
    return "the palette file is not used";
}

using PaletteReading = std::variant<PaletteFile, PaletteIgnored>;

// The palette in a palette file's bytes.
[[nodiscard]] PaletteReading parsePaletteFile(std::span<const std::uint8_t> file);

// The palette file beside `screen`: same folder and base name, extension .PAL in any letter
// case. None when there is none (or only something that is not a regular file).
std::optional<std::filesystem::path> paletteFileBeside(const std::filesystem::path& screen);

// Reads and parses a palette file.
[[nodiscard]] PaletteReading readPaletteFile(const std::filesystem::path& path);

// The whole palette file of a screen in `mode`: an AMSDOS header (SCREEN.PAL, binary, 239 bytes),
// then the mode, colour animation off (0, 0), each pen's hardware colour number (low five bits)
// with bit 6 set in all 12 of its bytes, the border likewise, and 32 zero bytes.
std::vector<std::uint8_t> paletteFileBytes(int mode,
                                           const std::array<std::uint8_t, 16>& penHardware,
                                           std::uint8_t borderHardware);

// The palette file written beside `screen`: its name with the extension .PAL, or .pal when the
// screen's extension has a lower-case letter.
std::filesystem::path paletteFilePathFor(const std::filesystem::path& screen);

}  // namespace tessel::formats
