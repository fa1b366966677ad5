// The one way the window writes CPC screen data: the mode-1 canvas ScreenCPC, matched exactly
// against the four working pen colours, handed to one of three writers.
#pragma once

#include <QString>
#include <cstdint>

namespace tessel::ui {

class FrmMain;

enum ExportKind : std::uint8_t {
    ExportBin = 0,      // a new AMSDOS screen file named from the path
    ExportPatch = 1,    // 16383 bytes over the file at the path, from `position`
    ExportHexText = 2,  // an assembler hex listing named from the path
};

// Encodes, beeps, lets pending events run once, then writes by `kind` (any other kind writes
// nothing). A failure shows "Not a legal CPC picture !" and disables "BIN to BMP" and
// "BIN/SNA to TXT"; the call always returns normally. Kind 2 leaves the long form of the path in
// `path`. A patch keeps the bytes the file holds in the gaps between the screen's blocks, and a
// snapshot patched at 49409 gets its screen memory replaced wherever the snapshot keeps it.
void ExportScreen(FrmMain& form, QString& path, std::int32_t position, std::uint8_t kind);

}  // namespace tessel::ui
