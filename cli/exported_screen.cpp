/*
 * Turns a selected file into the screen bytes of an export, or into a refusal worded for the
 * command line. hardwareExportedScreen() serves files with a hardware view and hands the others to
 * exportedScreen(). The latter rules out unfit snapshots and pictures before it converts.
 */
#include "cli/exported_screen.h"

#include "selection/hardware_export.h"
#include "selection/screen_export.h"

namespace tessel::cli {

Outcome<codec::ScreenBytes> exportedScreen(const SelectedFile& file,
                                           const std::optional<codec::PenRgbTable>& pens,
                                           const QString& snapshotCaption) {
    const selection::Selection& selected = file.selected;
    // The mode counts for snapshots alone; a screen file in another mode goes on.
    if (selected.kind == codec::FileKind::Snapshot && selected.mode != 1)
        return notModeOneSnapshot(file, snapshotCaption);
    if (selected.isPicture() && !selected.picture.canvas) return pictureRefusal(file);
    auto screen = selection::exportedScreen(selected, pens);
    if (!screen) return notALegalPicture(file.path, screen.error());
    return screen.value();
}

Outcome<codec::ScreenBytes> hardwareExportedScreen(const SelectedFile& file,
                                                   const std::optional<codec::PenRgbTable>& pens,
                                                   const QString& snapshotCaption) {
    if (!file.selected.hardware) return exportedScreen(file, pens, snapshotCaption);
    auto exported = selection::hardwareExportedScreen(file.selected);
    if (!exported) return notALegalPicture(file.path, exported.error());
    Outcome<codec::ScreenBytes> screen(exported->screen);
    // A warning does not stop the export: it travels with the screen, for the caller to print.
    if (exported->warning)
        screen.warn(
            {file.path + QStringLiteral(": ") + QString::fromStdString(*exported->warning)});
    return screen;
}

}  // namespace tessel::cli
