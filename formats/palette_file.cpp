/*
 * Finds, reads and builds the palette file that belongs to a screen file. Reading goes from a
 * search in the screen's folder, through a size-limited read, to a parser that returns either a
 * palette or the reason for ignoring it. Writing is the reverse: one function builds all the bytes
 * and another chooses the name, using one of the two spellings that the search tries first.
 * Nothing is kept between calls.
 */
#include "formats/palette_file.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "formats/amsdos_file.h"
#include "formats/amsdos_header.h"
#include "formats/file_access.h"

namespace tessel::formats {

namespace {

bool isPalExtension(const std::filesystem::path& extension) {
    const std::string text = extension.string();
    constexpr std::string_view kPal = ".pal";
    // The lengths are compared first because std::equal takes the length from the first range
    // alone and would run past the end of ".pal" on a longer extension.
    return text.size() == kPal.size() &&
           std::equal(text.begin(), text.end(), kPal.begin(), [](char a, char b) {
               // The cast matters for bytes above 127: a negative char other than EOF is outside
               // what std::tolower accepts.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace

PaletteReading parsePaletteFile(std::span<const std::uint8_t> file) {
    const auto body = amsdosData(file);
    // The smallest body is 3 + 16 * 12 + 12 = 207 bytes; this check makes every index used below
    // valid.
    if (body.size() < kPaletteBodySize) return PaletteIgnored::TooShort;
    if (body[0] > 2) return PaletteIgnored::ModeAboveTwo;
    PaletteFile palette;
    palette.mode = body[0];
    // The Gate Array reads a colour by its low five bits.
    for (std::size_t pen = 0; pen < palette.pens.size(); ++pen)
        palette.pens[pen] = body[3 + pen * kPaletteBytesPerPen] & 31;
    // The border follows the 16 pens, at offset 3 + 192 = 195. A stored 0x54 becomes 20, as the
    // mask drops bit 6.
    palette.border = body[3 + 16 * kPaletteBytesPerPen] & 31;
    return palette;
}

std::optional<std::filesystem::path> paletteFileBeside(const std::filesystem::path& screen) {
    const auto folder =
        screen.has_parent_path() ? screen.parent_path() : std::filesystem::path(".");
    const auto stem = screen.stem();
    // The exact upper- and lower-case names first, so that the usual case needs no listing.
    for (const char* extension : {".PAL", ".pal"}) {
        auto candidate = screen;
        candidate.replace_extension(extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return std::nullopt;
    for (const auto& entry : entries) {
        const auto& path = entry.path();
        // The base name must match in exact letter case; only the extension may vary, as in
        // ".Pal".
        if (path.stem() != stem || !isPalExtension(path.extension())) continue;
        std::error_code kindError;
        if (entry.is_regular_file(kindError)) return path;
    }
    return std::nullopt;
}

PaletteReading readPaletteFile(const std::filesystem::path& path) {
    // Asking for one byte more than the limit shows that a file is too large without reading all
    // of it: 4097 bytes back means it is refused.
    const auto bytes = readAt(path, 1, kPaletteFileMaxSize + 1);
    if (!bytes || bytes->size() > kPaletteFileMaxSize) return PaletteIgnored::Unreadable;
    return parsePaletteFile(bytes.value());
}

std::vector<std::uint8_t> paletteFileBytes(int mode,
                                           const std::array<std::uint8_t, 16>& penHardware,
                                           std::uint8_t borderHardware) {
    const AmsdosHeader header =
        binaryFileHeader("SCREEN", "PAL", kPaletteLoadAddress, kPaletteSavedBodySize, 0);
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.reserve(kAmsdosHeaderSize + kPaletteSavedBodySize);
    bytes.push_back(static_cast<std::uint8_t>(mode));
    bytes.push_back(0);  // colour animation off
    bytes.push_back(0);
    const auto slots = [&bytes](std::uint8_t hardware) {
        // Hardware colour 20 is stored as twelve bytes of 0x54.
        bytes.insert(bytes.end(), kPaletteBytesPerPen,
                     static_cast<std::uint8_t>(0x40 | (hardware & 31)));
    };
    for (const std::uint8_t pen : penHardware) slots(pen);
    slots(borderHardware);
    // Mode, animation, pens and border fill 207 bytes of the body; growing it to 239 adds the 32
    // zero bytes.
    bytes.resize(kAmsdosHeaderSize + kPaletteSavedBodySize, 0);
    return bytes;
}

std::filesystem::path paletteFilePathFor(const std::filesystem::path& screen) {
    // The extension's letter case, or the name's when the extension has no letter.
    const auto hasLetter = [](const std::string& text, char from, char to) {
        return std::any_of(text.begin(), text.end(), [&](char c) { return c >= from && c <= to; });
    };
    std::string cased = screen.extension().string();
    if (!hasLetter(cased, 'a', 'z') && !hasLetter(cased, 'A', 'Z'))
        cased = screen.filename().string();
    // One lower-case letter is enough: "PIC.Scr" gives "PIC.pal". "PIC.123" is judged by its whole
    // name and gives "PIC.PAL", as does a name without letters.
    const bool lower = hasLetter(cased, 'a', 'z');
    auto path = screen;
    path.replace_extension(lower ? ".pal" : ".PAL");
    return path;
}

}  // namespace tessel::formats
