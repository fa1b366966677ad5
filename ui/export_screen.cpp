// ExportScreen: the mode-1 canvas ScreenCPC, matched exactly against the four working pen
// colours, handed to one of the three exports of selection/screen_export.h. In the hardware view
// the exports take the displayed area instead (selection/hardware_export.h). After a fit in mode 0
// or 2, or one that is to show itself on a CPC, "BMP to BIN" writes the files of
// selection/self_display.h.

#include <QDir>
#include <filesystem>
#include <span>

#include "codec/encoder.h"
#include "formats/hex_listing.h"
#include "platform/canvas.h"
#include "platform/error_text.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/screen_canvas.h"
#include "selection/hardware_export.h"
#include "selection/screen_export.h"
#include "selection/self_display.h"
#include "ui/frm_main.h"
#include "ui/mod_main.h"
#include "ui/model/shown_screen.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/fit_options_button.h"

namespace tessel::ui {

void FrmMain::ExportScreen(QString& path, std::int32_t position, selection::ExportKind kind) {
    // Complete before anything queued can run, so a nested handler cannot change what is written.
    const codec::ScreenBytes screen = shown_->designedScreen();
    platform_.beep();
    platform_.processPendingEvents();

    const formats::Status written = writeExportOf(kind, path, position, screen);
    if (kind == selection::ExportKind::HexListing && !File1->insideDisk()) {
        path = platform::fromNativeString(formats::LongPathName(platform::toNativeString(path)));
        if (written) platform_.processPendingEvents();
    }
    if (!written) showLoadError();
}

// The same steps as ExportScreen, from the shown view rather than the canvas; refusals name the
// file and say why, and a warning follows the written file.
void FrmMain::exportShownHardware(QString& path, selection::ExportKind kind) {
    // Complete before anything queued can run: a nested selection replaces the shown view.
    const auto exported = selection::hardwareExportedScreen(*shown_->hardware());
    if (!exported) {
        showLoadError(QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                      platform::errorText(exported.error()));
        return;
    }
    platform_.beep();
    platform_.processPendingEvents();

    const formats::Status written =
        writeExportOf(kind, path, codec::kSnapshotScreenPosition, exported->screen);
    if (kind == selection::ExportKind::HexListing && !File1->insideDisk()) {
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

// A mode-1 or mode-2 fit is matched against the pen colours, which the picker may have changed
// since (mode 1 as the designed export does); mode 0, whose pens cannot be picked, in the fitted
// inks. Everything is worked out and every name checked before a file is written.
void FrmMain::exportFittedScreen(const QString& path) {
    const fit::FittedScreen& fit = *shown_->fit();
    const bool selfDisplaying = fitOptions->selfDisplaying();
    codec::ScreenBytes screen{};
    selection::ScreenPalette palette;
    if (fit.mode == 0) {
        screen = selection::fittedScreenBytes(fit);
        palette = selection::fittedPalette(0, fit.inks);
    } else if (fit.mode == 1) {
        screen = shown_->designedScreen();
        palette = selection::penPalette(1, state_.PenRgb);
    } else {
        const std::span<const codec::Rgb> pens = std::span(state_.PenRgb).first(2);
        screen = codec::encodeScreen(2, platform::rgbCanvasOf(shown_->canvasOfMode(2)).span(),
                                     codec::PenPixels{pens[0], pens[1]});
        palette = selection::penPalette(2, pens);
    }
    selection::SelfDisplayRequest request;
    request.source = platform::toFsPath(path);
    request.screenFile = selection::screenFileNameFor(request.source);
    request.screen = screen;
    request.palette = palette;
    request.paletteFile = true;
    request.loader = selfDisplaying;
    const auto nameOf = [](const std::filesystem::path& file) {
        return QDir::toNativeSeparators(platform::fromNativeString(file.string()));
    };
    const auto files = selection::selfDisplayFiles(request);
    if (!files) {
        const selection::SelfDisplayRefusal& refused = files.error();
        showLoadError(
            refused.reason == selection::SelfDisplayReason::NoDiscName
                ? nameOf(request.screenFile) +
                      QStringLiteral(": a self-displaying screen needs a name a CPC "
                                     "disc can hold: letters, digits and "
                                     "-_!#$%&'()@^{}~ only")
                : nameOf(refused.extra) +
                      QStringLiteral(": would be written over the picture or its screen"));
        return;
    }
    platform_.beep();
    platform_.processPendingEvents();

    const auto written = selection::writeSelfDisplayFiles(files.value());
    if (!written) {
        const selection::SelfDisplayRefusal& refused = written.error();
        const bool screenFile =
            refused.reason == selection::SelfDisplayReason::ScreenFileNotWritten;
        showLoadError(nameOf(screenFile ? request.screenFile : refused.extra) +
                      QStringLiteral(": ") + platform::errorText(refused.error));
        return;
    }
    if (const auto& warning = files->warning)
        platform_.showWarning(
            this,
            platform::discNameWarningText(
                nameOf(request.screenFile), QString::fromStdString(warning->discName),
                platform::fromNativeString(warning->loader.filename().string())),
            QStringLiteral("Save warning:"));
}

}  // namespace tessel::ui
