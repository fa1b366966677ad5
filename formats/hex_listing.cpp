/*
 * Turns screen bytes into an assembler text listing and saves it beside the file they are named
 * after. The export step first resolves the path and takes the title from it, then builds the
 * whole text in memory and hands it over in one write. The path string carries state between the
 * steps: resolving it overwrites the caller's text, and an empty result means that nothing was
 * found.
 */
#include "formats/hex_listing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <span>

#include "formats/file_access.h"

namespace tessel::formats {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Byte 0xA5 gives "A5," and a zero; the zero pads the entry to four bytes, so that it can be
// copied with one fixed-size copy.
constexpr auto kHexAndComma = [] {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<std::array<char, 4>, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = {kDigits[b >> 4], kDigits[b & 0xF], ',', 0};
    return table;
}();

}  // namespace

std::string HexByte(std::int32_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    if (value > 255) return "FF";
    // With both ends clamped, the two digit indexes stay within 0 to 15: -5 gives "00" and 300
    // gives "FF".
    if (value < 0) value = 0;
    return {kDigits[value >> 4], kDigits[value & 0xF]};
}

std::string LongPathName(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec) ? path : std::string();
}

std::string FileTitleOf(std::string& path) {
    path = LongPathName(path);
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    std::string title = path.substr(slash + 1);
    const auto first = title.find_first_not_of(' ');
    // A path ending in "/" or a name made only of spaces gives an empty title, while `path` itself
    // stays set.
    if (first == std::string::npos) return {};
    const auto last = title.find_last_not_of(' ');
    return title.substr(first, last - first + 1);
}

std::string hexListingText(std::string_view title, const codec::ScreenBytes& screen) {
    constexpr std::string_view kLineEnd = "\\\r\n";
    std::string text;
    text.reserve(55366 + title.size());
    text += "## Binary Splash Screen form ";
    text += kCrLf;
    text += "## ";
    text += title;
    text += " Picture.";
    text += kCrLf;
    text += kCrLf;
    text += "  [ASM ORG(&hC000) HEX:\\";
    text += kCrLf;

    // Every byte as "XX," from a table, written in place: each entry is copied as four bytes,
    // whose fourth the next entry (or the line end) overwrites, and one byte of slack at the end.
    const std::size_t start = text.size();
    // For 16383 bytes: 49149 characters of hex, 2047 full lines with 3 characters of line end each
    // (6141), and the slack byte.
    text.resize(start + screen.size() * 3 + (screen.size() / 8) * kLineEnd.size() + 1);
    char* out = text.data() + start;
    const auto put = [&out](std::uint8_t byte) {
        std::memcpy(out, kHexAndComma[byte].data(), 4);
        out += 3;
    };
    std::size_t i = 0;
    for (; i + 8 <= screen.size(); i += 8) {
        for (std::size_t k = 0; k < 8; ++k) put(screen[i + k]);
        out = std::copy(kLineEnd.begin(), kLineEnd.end(), out);
    }
    for (; i < screen.size(); ++i) put(screen[i]);
    text.resize(static_cast<std::size_t>(out - text.data()));
    // The last 7 of 16383 bytes form a line without a line end, so the text ends in a comma here.
    if (text.back() == ',') text.pop_back();
    text += " ]";
    text += kCrLf;
    return text;
}

Status ExportHexText(std::string& path, const codec::ScreenBytes& screen) {
    const std::string title = FileTitleOf(path);
    // This test must follow FileTitleOf, which empties `path` when it names nothing.
    if (path.empty()) return FileError::NoLongPathName;
    const std::string text = hexListingText(title, screen);
    return replaceFile(path + ".txt",
                       std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace tessel::formats
