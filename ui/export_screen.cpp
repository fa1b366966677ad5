// ExportScreen: the mode-1 canvas ScreenCPC, matched exactly against the four working pen
// colours, handed to one of the three exports of selection/screen_export.h. In the hardware view
// the exports take the displayed area instead (selection/hardware_export.h).

#include <QDir>

#include "formats/hex_listing.h"
#include "platform/error_text.h"
#include "platform/paths.h"
#include "platform/screen_canvas.h"
#include "ui/frm_main.h"

namespace tessel::ui {

void FrmMain::ExportScreen(QString& path, std::int32_t position, selection::ExportKind kind) {
    // Complete before anything queued can run, so a nested handler cannot change what is written.
    const codec::ScreenBytes screen = platform::encodeCanvas(ScreenCPC, state_.PenRgb);
    platform_.beep();
    platform_.processPendingEvents();

    const formats::Status written =
        selection::writeExport(kind, platform::toFsPath(path), position, screen);
    if (kind == selection::ExportKind::HexListing) {
        path = platform::fromNativeString(formats::LongPathName(platform::toNativeString(path)));
        if (written) platform_.processPendingEvents();
    }
    if (!written) showLoadError();
}

// The same steps as ExportScreen, from the shown view rather than the canvas; refusals name the
// file and say why, and a warning follows the written file.
void FrmMain::exportShownHardware(QString& path, selection::ExportKind kind) {
    // Complete before anything queued can run: a nested selection replaces the shown view.
    const auto exported = selection::hardwareExportedScreen(*shownHardware_);
    if (!exported) {
        showLoadError(QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                      platform::errorText(exported.error()));
        return;
    }
    platform_.beep();
    platform_.processPendingEvents();

    const formats::Status written = selection::writeExport(
        kind, platform::toFsPath(path), codec::kSnapshotScreenPosition, exported->screen);
    if (kind == selection::ExportKind::HexListing) {
        path = platform::fromNativeString(formats::LongPathName(platform::toNativeString(path)));
        if (written) platform_.processPendingEvents();
    }
    if (!written) {
        showLoadError(QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                      platform::errorText(written.error()));
        return;
    }
    if (exported->warning)
        platform_.showWarning(this,
                              QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                                  QString::fromStdString(*exported->warning),
                              QStringLiteral("Save warning:"));
}

}  // namespace tessel::ui
