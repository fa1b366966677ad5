/*
 * Makes a one-line BASIC program that loads a screen file and calls its routine. cpcNameOf reduces
 * a path to a name the disc accepts, or to nothing; that name then goes into both the LOAD command
 * and the loader's own file name.
 */
#include "formats/basic_loader.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace tessel::formats {

namespace {

// Lower-case letters are refused, so names must go through upperCased first.
bool isDiscNameCharacter(char c) {
    constexpr std::string_view kOthers = "-_!#$%&'()@^{}~";
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kOthers.find(c) != kOthers.npos;
}

// ASCII letters only, by hand: std::toupper follows the user's locale.
std::string upperCased(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

std::optional<CpcName> cpcNameOf(const std::filesystem::path& file) {
    const std::string fileName = upperCased(file.filename().string());
    const auto firstDot = fileName.find('.');
    const auto lastDot = fileName.rfind('.');
    CpcName cpc;
    // The name ends at the first dot and the extension starts after the last: picture.old.scr
    // gives PICTURE and SCR. Without a dot, npos loses to 8 in the minimum.
    cpc.name = fileName.substr(0, std::min<std::size_t>(firstDot, 8));
    if (lastDot != std::string::npos) cpc.extension = fileName.substr(lastDot + 1, 3);
    // A file such as .scr has nothing before its dot. This needs its own test because the
    // character check below accepts an empty part.
    if (cpc.name.empty()) return std::nullopt;
    const auto valid = [](const std::string& part) {
        return std::all_of(part.begin(), part.end(), isDiscNameCharacter);
    };
    if (!valid(cpc.name) || !valid(cpc.extension)) return std::nullopt;
    return cpc;
}

std::string cpcFileName(const CpcName& name) {
    return name.extension.empty() ? name.name : name.name + "." + name.extension;
}

std::vector<std::uint8_t> basicLoaderBytes(const CpcName& screen, std::uint16_t entry) {
    // "&C7D0" takes five characters and a terminator, and 16 bits never need more than four
    // digits.
    char address[8];
    std::snprintf(address, sizeof address, "&%04X", static_cast<unsigned>(entry));
    const std::string line =
        "10 LOAD\"" + cpcFileName(screen) + "\":CALL " + std::string(address) + "\r\n";
    return {line.begin(), line.end()};
}

std::filesystem::path basicLoaderPathFor(const std::filesystem::path& screen,
                                         const CpcName& screenName) {
    // Uses the shortened CPC name, not the path's: photo-long.scr gives PHOTO-LO.BAS.
    return screen.parent_path() / (screenName.name + ".BAS");
}

}  // namespace tessel::formats
