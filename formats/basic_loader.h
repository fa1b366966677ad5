// The BASIC program that shows a self-displaying screen file on a CPC (RUN"NAME"): one line,
// plain text without an AMSDOS header, that loads the screen and calls its routine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessel::formats {

// A file's name as it is written on a CPC disc: up to 8 characters before the dot, up to 3 after.
struct CpcName {
    std::string name;
    std::string extension;

    friend bool operator==(const CpcName&, const CpcName&) = default;
};

// The name `file` has on a CPC disc: its file name up to the first dot and after the last dot,
// ASCII letters upper-cased, cut to 8 and 3 characters. None when the name part is empty or
// either part holds a character a disc name cannot (only letters, digits and -_!#$%&'()@^{}~ can).
std::optional<CpcName> cpcNameOf(const std::filesystem::path& file);

// NAME.EXT, or NAME without an extension.
std::string cpcFileName(const CpcName& name);

// `10 LOAD"NAME.EXT":CALL &xxxx` and CR LF: loads the screen and calls the routine at `entry`.
std::vector<std::uint8_t> basicLoaderBytes(const CpcName& screen, std::uint16_t entry);

// Where the loader of `screen` goes: beside it, named NAME.BAS after the screen's disc name.
std::filesystem::path basicLoaderPathFor(const std::filesystem::path& screen,
                                         const CpcName& screenName);

}  // namespace tessel::formats
