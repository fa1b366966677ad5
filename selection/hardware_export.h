// The exports of a selection made in the machine's own view: what is shown is what is written.
// The screen file and the hex listing get the displayed area laid out as a standard 40x25 screen
// at &C000; a patch writes a standard screen through the target snapshot's own CRTC addresses.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "codec/crtc.h"
#include "codec/screen_layout.h"
#include "formats/file_error.h"
#include "selection/selection.h"

namespace tessel::selection {

// The screen the exports write for a selection made in the hardware view.
struct HardwareExport {
    codec::ScreenBytes screen{};  // the standard &C000 layout; the gap bytes are 0
    // Set when the displayed area is not 320x200 (in mode 1; 160x200 in mode 0, 640x200 in
    // mode 2): only its top-left part is written, or the rest of the screen is zero bytes.
    std::optional<std::string> warning;
};

// The top-left 80 bytes by 200 lines of what the machine displays. A mode-1 view is matched
// exactly against its pens 0 to 3, as encodeCanvas matches (so with the standard registers and no
// repeated colour it is the designed export); a mode-0 or mode-2 view gives its displayed bytes as
// they are, which show the same picture on a machine with the standard registers in that mode.
// Fails with the view's own failure (nothing displayed, an unreadable snapshot). A selection
// without a hardware view (a picture, or one made in the designed view) gives the designed export.
formats::Result<HardwareExport> hardwareExportedScreen(const Selection& selected);

// `screen` (standard layout) written into the snapshot `target` through its CRTC address rule:
// the byte of line y and column x goes to where the CRTC fetches character x/2 of character row
// y/8 on raster line y%8. Exactly the 16000 displayed bytes may change, in a plain dump or in the
// MEM0 chunk (which is then stored uncompressed); the file is replaced through a temporary file,
// and not written at all when nothing changes. A dump too short for the addresses grows with zero
// bytes as the patch at &C000 grows it, so for the standard registers this is that patch. Refused
// (NotStandardScreenSize), the file left byte-identical, when the displayed screen is not 40x25
// characters of 8 lines.
formats::Status patchScreenThroughCrtc(const std::filesystem::path& target,
                                       const codec::ScreenBytes& screen);

// True when a standard screen has a place in what `registers` display: 40x25 characters of 8
// lines (R1 = 40, R6 = 25 and R9 = 7 as the CRTC keeps them), wherever they start.
bool holdsStandardScreen(const codec::CrtcRegisters& registers);

// The displayed size that registers set, for a message: "48x34 characters", or
// "40x25 characters of 16 lines" when the rows do not have 8 lines.
std::string displayedSizeText(const codec::CrtcRegisters& registers);

}  // namespace tessel::selection
