// The AMSDOS binary screen file: a fixed 128-byte header naming SCREEN.BIN, load address 0xC000,
// followed by the 16383 screen bytes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "codec/screen_layout.h"
#include "formats/file_error.h"

namespace tessel::formats {

inline constexpr std::size_t kAmsdosHeaderSize = 128;
inline constexpr std::size_t kAmsdosFileSize = kAmsdosHeaderSize + codec::kScreenByteCount;
using AmsdosHeader = std::array<std::uint8_t, kAmsdosHeaderSize>;

// Little-endian byte groups of a value: 2 bytes for 0..65535, 3 bytes for 0..16777215.
constexpr std::array<std::uint8_t, 2> WordBytes(std::int32_t value) {
    return {static_cast<std::uint8_t>(value & 0xFF),
            static_cast<std::uint8_t>((value >> 8) & 0xFF)};
}
constexpr std::array<std::uint8_t, 3> TripleBytes(std::int32_t value) {
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
            static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

// Sum of every byte, stored low byte first into `target`.
void HeaderChecksum(std::span<const std::uint8_t> bytes, std::span<std::uint8_t, 2> target);

// The header of a binary file (type 2) named NAME.EXT (padded with spaces, cut to 8 and 3
// characters), loaded at `load`, `length` bytes long, started at `entry` (0: not a program).
AmsdosHeader binaryFileHeader(std::string_view name, std::string_view extension, std::uint16_t load,
                              std::uint16_t length, std::uint16_t entry);

// The header every export writes: SCREEN.BIN loaded at &C000. Only the entry address may differ,
// for a screen that carries a routine of its own (0 otherwise); no field depends on the picture or
// the path.
AmsdosHeader makeAmsdosHeader(std::uint16_t entry = 0);

// Header and screen bytes, 16511 bytes in all.
std::vector<std::uint8_t> amsdosFileBytes(const codec::ScreenBytes& screen,
                                          std::uint16_t entry = 0);

// Where the screen file of a source goes: beside it, the source's file name upper-cased (ASCII
// letters) followed by ".BIN". photo.bmp gives PHOTO.BMP.BIN; the folder is kept as it is.
std::filesystem::path binOutputPath(const std::filesystem::path& source);

// Writes header and screen at the start of binOutputPath(source). An existing file is overwritten
// from its start and not shortened.
Status ExportBin(const std::filesystem::path& source, const codec::ScreenBytes& screen);

}  // namespace tessel::formats
