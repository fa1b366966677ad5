#include "formats/palette_file.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "formats/amsdos_header.h"
#include "formats/file_access.h"

namespace tessel::formats {

namespace {

bool isPalExtension(const std::filesystem::path& extension) {
    const std::string text = extension.string();
    constexpr std::string_view kPal = ".pal";
    return text.size() == kPal.size() &&
           std::equal(text.begin(), text.end(), kPal.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace

PaletteReading parsePaletteFile(std::span<const std::uint8_t> file) {
    const auto body = amsdosData(file);
    if (body.size() < kPaletteBodySize) return PaletteIgnored::TooShort;
    if (body[0] > 2) return PaletteIgnored::ModeAboveTwo;
    PaletteFile palette;
    palette.mode = body[0];
    // The Gate Array reads a colour by its low five bits.
    for (std::size_t pen = 0; pen < palette.pens.size(); ++pen)
        palette.pens[pen] = body[3 + pen * kPaletteBytesPerPen] & 31;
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
        if (path.stem() != stem || !isPalExtension(path.extension())) continue;
        std::error_code kindError;
        if (entry.is_regular_file(kindError)) return path;
    }
    return std::nullopt;
}

PaletteReading readPaletteFile(const std::filesystem::path& path) {
    const auto bytes = readAt(path, 1, kPaletteFileMaxSize + 1);
    if (!bytes || bytes->size() > kPaletteFileMaxSize) return PaletteIgnored::Unreadable;
    return parsePaletteFile(bytes.value());
}

}  // namespace tessel::formats
