// The screen that an export command writes for a file: the mode-1 canvas that selecting the file
// leaves, encoded against the pen colours that selecting it sets, as "BMP to BIN", "SNA to BIN"
// and "BIN/SNA to TXT" encode it.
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
                                           const QString& snapshotCaption,
                                           const Pictures& pictures);

}  // namespace tessel::cli
