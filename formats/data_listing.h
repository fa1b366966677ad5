// A screen as data in a program's source: assembler "db" lines for the Z80 cross-assemblers and a
// C array. Both hold the whole 16 KB of screen memory from &C000 to &FFFF, 16 bytes a line: the
// 16383 screen bytes, then 0 for &FFFF, which is a gap byte (no pixel) as those the encoder
// writes as 0. LF line ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "codec/screen_layout.h"

namespace tessel::formats {

// The listed bytes: screen memory from &C000 to &FFFF.
inline constexpr std::size_t kListedByteCount = 16384;

// A name both assemblers and C compilers take for the listed bytes, made from a file name: ASCII
// letters lower-cased and digits kept, every run of other bytes (dots, spaces, each byte of a
// non-ASCII letter) one "_". A name that would not start with a letter, or that is a word the
// assemblers or C keep for themselves ("hl", "org", "int"), gets "screen_" in front; an empty one
// is "screen".
std::string listingNameOf(std::string_view fileName);

// "org $C000", the label "NAME:", then 1024 lines "        db $XX,...,$XX" of 16 bytes, upper-case
// hex after "$": the form of hexadecimal numbers that both pasmo and z80asm read (z80asm takes
// "&B0" for a binary number and refuses "&C000").
std::string dbListingText(std::string_view label, const codec::ScreenBytes& screen);

// "const unsigned char NAME[16384] = {", 1024 lines of 16 "0xXX" separated by ", ", then "};":
// C99 that compiles without a warning.
std::string cArrayText(std::string_view name, const codec::ScreenBytes& screen);

}  // namespace tessel::formats
