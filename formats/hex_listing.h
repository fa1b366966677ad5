// The assembler hex listing of one screen: two "## " lines, an empty line, an ORG &C000 HEX block
// of eight bytes a line, CR LF line ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "codec/screen_layout.h"
#include "formats/file_error.h"

namespace tessel::formats {

// "00".."FF" in upper case; 256 and above give "FF".
std::string HexByte(std::int32_t value);

// The long form of a path: on this platform an existing path is its own long form; a path that
// names nothing gives empty text.
std::string LongPathName(const std::string& path);

// Replaces `path` by its long form and returns the part after the last "/", without leading and
// trailing spaces (the whole path when it has no "/").
std::string FileTitleOf(std::string& path);

// The whole listing, built in memory: 55366 characters plus the title's length.
std::string hexListingText(std::string_view title, const codec::ScreenBytes& screen);

// Writes the listing of `screen` as `path` followed by ".txt" and leaves the long form in `path`.
// A path that names nothing writes nothing and fails.
Status ExportHexText(std::string& path, const codec::ScreenBytes& screen);

}  // namespace tessel::formats
