// The machine's own view of a snapshot or screen file: the area the CRTC displays, one pixel per
// CPC pixel, in the colours the Gate Array (or a Plus machine's ASIC) produces. Snapshots are read
// through their CRTC registers from their 64 KB; screen files from their first byte or after a
// valid AMSDOS header, their mode and inks from a palette file beside them, an embedded palette,
// or the defaults, always in the standard 40x25 layout at &C000.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/colour.h"
#include "codec/crtc.h"
#include "codec/pixel_buffer.h"
#include "codec/result.h"
#include "codec/snapshot_memory.h"

namespace tessel::selection {

// Where the pen colours and border come from.
enum class HardwarePalette {
    Header,    // a snapshot's inks through the Gate Array
    Asic,      // a Plus snapshot's ASIC palette
    PalFile,   // a palette file beside a screen file
    Embedded,  // the palette a screen keeps at &D7D0
    Default,   // mode 1 and the default inks
};

// "header", "asic", "pal-file", "embedded", "default".
std::string_view paletteName(HardwarePalette palette);

struct HardwareView {
    int mode = 1;  // 0, 1 or 2: mode 3 is shown as mode 0
    // The displayed area, codec::Rgb words.
    codec::Canvas canvas;
    // The bytes the CRTC fetches for the displayed area, line after line, each line
    // displayedWidthBytes long.
    std::vector<std::uint8_t> displayedBytes;
    int displayedWidthBytes = 0;
    std::array<codec::Rgb, 16> pens{};
    codec::Rgb border = 0;
    HardwarePalette palette = HardwarePalette::Default;
    // A snapshot's registers; a screen file has the standard ones.
    codec::CrtcRegisters crtc = codec::standardCrtcRegisters();
    // The CPU address of the first displayed byte.
    std::uint16_t screenAddress = 0xC000;
    // What was passed over on the way, for a note (a palette file that cannot be used).
    std::vector<std::string> notes;
    // Screen files: read from the first byte, for want of a valid AMSDOS header.
    bool fromFirstByte = false;
    // Screen files: the name of the palette file the colours came from (HardwarePalette::PalFile).
    std::string paletteFileName;
};

// The view of a snapshot from its bytes (the whole file, or its header and dump when it is too
// large to read whole), `layout` as parseSnapshotMemory gave it and its 64 KB base memory. Fails
// (NothingDisplayed) when R1 or R6 is 0.
codec::Result<HardwareView> snapshotHardwareView(std::span<const std::uint8_t> file,
                                                 const codec::SnapshotMemory& layout,
                                                 const codec::BaseMemory& memory);

// The view of the screen file at `path` whose first bytes (up to the end of its screen) are
// `file`: its screen from position 129 behind a valid AMSDOS header, otherwise from its first
// byte; bytes beyond the end read 0.
HardwareView screenFileHardwareView(const std::filesystem::path& path,
                                    std::span<const std::uint8_t> file);

}  // namespace tessel::selection
