#include "cli/exported_screen.h"

#include "selection/screen_export.h"

namespace tessel::cli {

Outcome<codec::ScreenBytes> exportedScreen(const SelectedFile& file,
                                           const std::optional<codec::PenRgbTable>& pens,
                                           const QString& snapshotCaption) {
    const selection::Selection& selected = file.selected;
    if (selected.kind == codec::FileKind::Snapshot && selected.mode != 1)
        return notModeOneSnapshot(file, snapshotCaption);
    if (selected.isPicture() && !selected.picture.canvas) return pictureRefusal(file);
    auto screen = selection::exportedScreen(selected, pens);
    if (!screen) return notALegalPicture(file.path, screen.error());
    return screen.value();
}

}  // namespace tessel::cli
