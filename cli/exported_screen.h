// The screen that an export command writes for a file, as "BMP to BIN", "SNA to BIN" and
// "BIN/SNA to TXT" write it (selection/screen_export.h), with the command line's refusals.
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

}  // namespace tessel::cli
