// What selecting a file means, wherever it is selected: the window's file list and every command
// of the command line take a file through select(). The kind comes from the name, never the
// content; everything else (mode, inks, header, memory layout, screen bytes, or the picture) comes
// from one opening and reading of the file, so nothing read later can disagree with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codec/file_kind.h"
#include "codec/palette.h"
#include "codec/result.h"
#include "codec/screen_layout.h"
#include "codec/snapshot_header.h"
#include "codec/snapshot_memory.h"
#include "formats/file_error.h"
#include "selection/hardware_view.h"
#include "selection/picture_reader.h"

namespace tessel::selection {

// The window's ScreenMode while a PC picture is shown.
inline constexpr std::uint8_t kPictureScreenMode = 255;

// Where a selection's screen bytes come from: a 1-based file position (129 behind an AMSDOS
// header, 49409 in a plain snapshot), or the base memory (MEM0) of a snapshot kept in chunks.
struct ScreenSource {
    enum class Place { FilePosition, BaseMemory };
    Place place = Place::FilePosition;
    std::int64_t position = codec::kAmsdosScreenPosition;  // FilePosition only

    bool operator==(const ScreenSource&) const = default;
};

struct SnapshotFacts {
    codec::SnaHeader header;
    std::uint8_t borderInk = 0;  // firmware colour
    codec::SnapshotMemoryKind memory = codec::SnapshotMemoryKind::Dump;
    // In file order: every chunk of a snapshot kept in chunks, or those after a dump.
    std::vector<std::string> chunkNames;
};

struct Selection {
    std::filesystem::path path;
    codec::FileKind kind = codec::FileKind::Screen;
    // The CPC mode the screen is drawn in; none for a PC picture, which is shown at its own size.
    std::optional<std::uint8_t> mode = 1;
    codec::PenInkTable penInks = codec::kDefaultPenInks;
    // Snapshots whose header could be read.
    std::optional<SnapshotFacts> snapshot;
    ScreenSource source;
    // Why the file could not be opened at all: a snapshot then has no header, a screen file no
    // screen.
    std::optional<formats::Error> unopened;
    // Screen files and snapshots: the 16383 bytes from the source, or why there are none.
    formats::Result<codec::ScreenBytes> screen = formats::FileError::ReadFailed;
    // PC pictures: the canvas selecting the picture leaves, or why there is none.
    PictureCanvas picture;
    // Selected in the hardware view: what the machine shows of a snapshot or screen file, or why
    // it shows nothing. None for a picture, or in the designed view.
    std::optional<formats::Result<HardwareView>> hardware;

    bool isPicture() const { return !mode.has_value(); }
    // ScreenMode as the window keeps it: the CPC mode, or 255 while a picture is shown.
    std::uint8_t screenMode() const { return mode.value_or(kPictureScreenMode); }
};

// The designed view, or the machine's own view as well (Selection::hardware).
enum class View { Designed, Hardware };

// The file at `path` taken as selecting it takes it. `screenAt` reads the screen bytes from that
// 1-based file position instead, whatever the kind (a picture is then not read as a picture). In
// the hardware view the same opening of the file also gives Selection::hardware; everything else
// is as in the designed view.
Selection select(const std::filesystem::path& path, PictureReader& pictures,
                 std::optional<std::int64_t> screenAt = std::nullopt, View view = View::Designed);

// 16383 bytes of any file from the 1-based `position`, as the decoders read them: where the file
// ends first the rest is 0; refused when the position is below 1 or beyond the end of the file.
formats::Result<codec::ScreenBytes> screenAt(const std::filesystem::path& path,
                                             std::int64_t position);

// A snapshot's screen memory at CPC address 0xC000, wherever the snapshot keeps it (a plain dump
// from position 49409, or its MEM0 chunk), whatever the file's name.
formats::Result<codec::ScreenBytes> snapshotScreen(const std::filesystem::path& path);

// InkRgb as InitPalette fills it.
const codec::InkRgbTable& inkRgb();

// PenRgb as selecting a file sets it: the colours of the inks of pens 0 to 3.
codec::PenRgbTable penColoursOf(const codec::PenInkTable& penInks);

}  // namespace tessel::selection
