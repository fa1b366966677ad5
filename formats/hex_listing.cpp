#include "formats/hex_listing.h"

#include <filesystem>
#include <span>

#include "formats/file_access.h"

namespace tessel::formats {

namespace {

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

std::string HexByte(std::int32_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    if (value > 255) return "FF";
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
    if (first == std::string::npos) return {};
    const auto last = title.find_last_not_of(' ');
    return title.substr(first, last - first + 1);
}

std::string hexListingText(std::string_view title, const codec::ScreenBytes& screen) {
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
    int counter = 0;
    for (std::uint8_t byte : screen) {
        text += HexByte(byte);
        text += ',';
        if (++counter == 8) {
            counter = 0;
            text += '\\';
            text += kCrLf;
        }
    }
    if (!text.empty() && text.back() == ',') text.pop_back();
    text += " ]";
    text += kCrLf;
    return text;
}

codec::Status ExportHexText(std::string& path, const codec::ScreenBytes& screen) {
    const std::string title = FileTitleOf(path);
    if (path.empty()) return Error::NoLongPathName;
    const std::string text = hexListingText(title, screen);
    return replaceFile(path + ".txt",
                       std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace tessel::formats
