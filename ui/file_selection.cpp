// Selecting a file: its kind comes from its name; it sets the mode, the view position and the
// inks, draws the file, shows the one preview that fits and enables the tools that make sense.

#include <QDir>

#include "codec/file_kind.h"
#include "codec/snapshot_header.h"
#include "formats/snapshot_file.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "platform/pictures.h"
#include "ui/frm_main.h"
#include "ui/screen_drawing.h"
#include "platform/error_text.h"

namespace tessel::ui {

namespace {

const QString kLoadErrorTitle = QStringLiteral("Load error:");

}  // namespace

void FrmMain::File1_Click() {
    const FileList::Remembered remembered = File1->remember();
    state_.ViewOffset = 0;
    setToolButtons({});
    Border->hide();
    PicturePanel->hide();
    fitSource_ = QImage();  // the Fit button is on the panel: only a shown picture is fitted

    const QString path = selectedPath();
    switch (codec::kindOfName(path.toStdString())) {
        case codec::FileKind::Picture:
            showPicture(path);
            break;
        case codec::FileKind::Snapshot:
            showSnapshot(path);
            break;
        case codec::FileKind::Screen:
            showScreenFile(path);
            break;
    }
    File1->selectAgain(remembered);
}

QImage FrmMain::loadPictureOrReport(const QString& path) {
    const platform::LoadedPicture loaded = platform::loadPicture(path);
    if (loaded.image.isNull())
        platform_.showError(this,
                            QStringLiteral("Cannot load the picture \"%1\": %2")
                                .arg(QDir::toNativeSeparators(path), loaded.problem),
                            kLoadErrorTitle);
    return loaded.image;
}

void FrmMain::showPicture(const QString& path) {
    const QImage picture = loadPictureOrReport(path);
    if (picture.isNull()) return;
    fitSource_ = picture;
    CPCImage->setPicture(picture);
    PicturePanel->show();
    platform::placePicture(ScreenCPC, picture);
    enableToolButtons(toolButtonsFor(codec::FileKind::Picture, 255));
    state_.ScreenMode = 255;
    showPreviewOf(state_.ScreenMode);
}

void FrmMain::showSnapshot(const QString& path) {
    const std::optional<std::uint8_t> mode = ReadSnaHeader(path);
    if (!mode) return;
    state_.ViewOffset = codec::kSnapshotScreenPosition;
    state_.ScreenMode = *mode;
    state_.PenRgb = codec::workingPensFromInks(state_.InkRgb, state_.PenInk);
    if (codec::isDrawableMode(*mode)) DrawSnapshotScreen(*this, *mode, path);
    // Enabled after drawing, so they are on even when the screen was refused.
    enableToolButtons(toolButtonsFor(codec::FileKind::Snapshot, *mode));
    Command1->setEnabled(false);
    if (*mode == 1) Border->show();
    showPreviewOf(state_.ScreenMode);
}

// Any file that is neither a picture nor a snapshot is an AMSDOS screen file. The buttons come
// before the drawing, so a refused file turns two of them off again.
void FrmMain::showScreenFile(const QString& path) {
    state_.ScreenMode = 1;
    codec::ResetPenInks(state_.PenInk);
    state_.PenRgb = codec::workingPensFromInks(state_.InkRgb, state_.PenInk);
    setToolButtons(toolButtonsFor(codec::FileKind::Screen, 1));
    DrawMode1Screen(*this, path, codec::kAmsdosScreenPosition);
    showPreviewOf(state_.ScreenMode);
}

// The mode may have been changed by a handler that ran while the decoder let events through.
void FrmMain::showPreviewOf(std::uint8_t screenMode) {
    CPCImage0->hide();
    CPCImage->hide();
    CPCImage2->hide();
    switch (previewFor(screenMode)) {
        case Preview::Mode0:
            CPCImage0->show();
            break;
        case Preview::Mode1:
            CPCImage->show();
            break;
        case Preview::Mode2:
            CPCImage2->show();
            break;
        case Preview::None:
            break;
    }
}

// Sets ScreenMode, the 16 pen inks and the border colour from the snapshot's header, after every
// field has been read. A file that cannot be read at all is reported and changes nothing.
std::optional<std::uint8_t> FrmMain::ReadSnaHeader(const QString& path) {
    const auto header = formats::readSnaHeader(platform::toFsPath(path));
    if (!header) {
        platform_.showError(this,
                            QStringLiteral("Cannot read the snapshot \"%1\": %2.")
                                .arg(QDir::toNativeSeparators(path),
                                     platform::errorText(header.error())),
                            kLoadErrorTitle);
        return std::nullopt;
    }
    state_.ScreenMode = codec::snaScreenMode(header.value());
    state_.PenInk = codec::snaPenInks(header.value());
    Border->setBackColour(state_.InkRgb[codec::snaBorderInk(header.value())]);
    return state_.ScreenMode;
}

}  // namespace tessel::ui
