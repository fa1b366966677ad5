#include "ui/export_screen.h"

#include "codec/file_kind.h"
#include "formats/amsdos_file.h"
#include "formats/hex_listing.h"
#include "formats/screen_file.h"
#include "formats/snapshot_file.h"
#include "platform/paths.h"
#include "platform/screen_canvas.h"
#include "ui/frm_main.h"
#include "ui/load_error.h"

namespace tessel::ui {

namespace {

formats::Status patch(const QString& path, std::int32_t position, const codec::ScreenBytes& screen) {
    const auto file = platform::toFsPath(path);
    const bool snapshotScreen =
        position == codec::kSnapshotScreenPosition &&
        codec::kindOfName(file.filename().string()) == codec::FileKind::Snapshot;
    return snapshotScreen ? formats::patchSnapshotScreen(file, screen)
                          : formats::patchScreenKeepingGaps(file, position, screen);
}

formats::Status exportHexText(FrmMain& form, QString& path, const codec::ScreenBytes& screen) {
    std::string longPath = platform::toNativeString(path);
    const formats::Status written = formats::ExportHexText(longPath, screen);
    path = platform::fromNativeString(longPath);
    if (written) form.platform().processPendingEvents();
    return written;
}

}  // namespace

void ExportScreen(FrmMain& form, QString& path, std::int32_t position, std::uint8_t kind) {
    // Complete before anything queued can run, so a nested handler cannot change what is written.
    const codec::ScreenBytes screen = platform::encodeCanvas(form.ScreenCPC, form.state().PenRgb);
    form.platform().beep();
    form.platform().processPendingEvents();

    formats::Status written = formats::success();
    switch (kind) {
        case ExportBin:
            written = formats::ExportBin(platform::toFsPath(path), screen);
            break;
        case ExportPatch:
            written = patch(path, position, screen);
            break;
        case ExportHexText:
            written = exportHexText(form, path, screen);
            break;
        default:
            break;
    }
    if (!written) showLoadError(form);
}

}  // namespace tessel::ui
