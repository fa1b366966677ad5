// ExportScreen: the mode-1 canvas ScreenCPC, matched exactly against the four working pen
// colours, handed to one of the three exports of selection/screen_export.h.

#include "formats/hex_listing.h"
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

}  // namespace tessel::ui
