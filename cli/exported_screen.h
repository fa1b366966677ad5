// The screen that an export command writes for a file, as "BMP to BIN", "SNA to BIN" and
// "BIN/SNA to TXT" write it (selection/screen_export.h, selection/hardware_export.h), with the
// command line's refusals.
#pragma once

#include <QString>
#include <optional>

#include "cli/outcome.h"
#include "cli/selected_file.h"
#include "codec/palette.h"
#include "codec/screen_layout.h"

namespace tessel::cli {

// A picture is matched against `pens` (the default pen colours when none are given); a mode-1
// snapshot or a screen file is decoded with its inks and matched against their colours. A
// snapshot in another mode is refused, naming `snapshotCaption`, the window's command for it.
Outcome<codec::ScreenBytes> exportedScreen(const SelectedFile& file,
                                           const std::optional<codec::PenRgbTable>& pens,
                                           const QString& snapshotCaption);

// The screen an export writes for a file selected in the hardware view: the displayed area laid
// out as a standard screen, in any mode, with the warning ("PATH: WHAT") when the area is not the
// standard size; refused as an undecodable screen when the machine shows nothing. A file without a
// hardware view (a picture) is exported as above.
Outcome<codec::ScreenBytes> hardwareExportedScreen(const SelectedFile& file,
                                                   const std::optional<codec::PenRgbTable>& pens,
                                                   const QString& snapshotCaption);

}  // namespace tessel::cli
