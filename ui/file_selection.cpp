// Selecting a file: the selection (selection/selection.h) gives its kind, mode, inks and screen;
// the window sets the mode, the view position and the inks from it, draws the screen, shows the
// one preview that fits and enables the tools that make sense. With "As the CPC shows it" checked
// a snapshot or screen file is shown as the machine shows it instead; a note says, in either view,
// why the file looks different in the other.

#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>

#include "codec/file_kind.h"
#include "codec/snapshot_header.h"
#include "platform/canvas.h"
#include "platform/error_text.h"
#include "platform/paths.h"
#include "selection/view_difference.h"
#include "ui/frm_main.h"

namespace tessel::ui {

namespace {

const QString kLoadErrorTitle = QStringLiteral("Load error:");

}  // namespace

void FrmMain::File1_Click() {
    const FileList::Remembered remembered = File1->remember();
    const std::uint64_t diskChanges = diskChanges_;
    resetShown();
    // Inside a disk image the file shown is its copy; ".." and a file that cannot be taken out of
    // the disk show nothing.
    if (File1->insideDisk() && !selectDiskEntry()) {
        showNothing();
        File1->selectAgain(remembered);
        return;
    }

    const QString path = selectedPath();
    // The machine's view comes with every selection: the note tells in both views whether it
    // differs. A picture has none and is shown as designed in either view.
    selection::Selection selected = selection::select(platform::toFsPath(path), pictures_,
                                                      std::nullopt, selection::View::Hardware);
    showViewNote(selected);
    if (hardwareBox->isChecked() && selected.hardware) {
        showHardwareView(path, std::move(selected));
    } else {
        hardwarePreview->hide();
        layOutFor({});
        switch (selected.kind) {
            case codec::FileKind::Picture:
                showPicture(path, selected);
                break;
            case codec::FileKind::Snapshot:
                showSnapshot(path, selected);
                break;
            case codec::FileKind::Screen:
                showScreenFile(selected);
                break;
        }
    }
    // A double click or Enter run while the decoder let events through opened or left a disk:
    // what was drawn belongs to a list that is gone.
    if (diskChanges_ != diskChanges) {
        resetShown();
        showNothing();
        return;
    }
    File1->selectAgain(remembered);
    applyZoom();
}

void FrmMain::resetShown() {
    state_.ViewOffset = 0;
    setToolButtons({});
    Border->hide();
    PicturePanel->hide();
    fitSource_ = QImage();  // the Fit button is on the panel: only a shown picture is fitted
    shownFit_.reset();
    showPenBoxes(codec::kWorkingPenCount);
    shownHardware_.reset();
}

// With nothing selected there is nothing to show again, and nothing to report.
void FrmMain::switchView() {
    if (File1->fileName().isEmpty()) return;
    File1_Click();
}

void FrmMain::showViewNote(const selection::Selection& selected) {
    viewNoteText_ = QString::fromStdString(selection::viewDifferenceNote(selected));
    fitViewNote();
}

// One line: what does not fit the note's width is in the tool tip.
void FrmMain::fitViewNote() {
    const QString shown =
        viewNote->fontMetrics().elidedText(viewNoteText_, Qt::ElideRight, viewNote->width());
    viewNote->setText(shown);
    viewNote->setToolTip(shown == viewNoteText_ ? QString() : viewNoteText_);
    viewNote->setVisible(!viewNoteText_.isEmpty());
}

// The mode, the pens and the border are the machine's; the buttons are those of the designed view
// of the kind and mode. A snapshot that cannot be read at all is reported as designed; a view
// that displays nothing takes the decoders' failure path.
void FrmMain::showHardwareView(const QString& path, selection::Selection selected) {
    CPCImage0->hide();
    CPCImage->hide();
    CPCImage2->hide();
    hardwarePreview->hide();
    layOutFor({});
    const bool snapshot = selected.kind == codec::FileKind::Snapshot;
    if (snapshot && !ReadSnaHeader(path, selected)) return;
    state_.ScreenMode = selected.screenMode();
    state_.PenInk = selected.penInks;
    if (snapshot) state_.ViewOffset = codec::kSnapshotScreenPosition;
    if (!selected.hardware->ok()) {
        showLoadError();
        return;
    }
    // Kept before the picture is shown: a tool command that runs while it is shown acts on it.
    shownHardware_ = std::move(selected);
    const selection::HardwareView& view = shownHardware_->hardware->value();
    state_.ScreenMode = static_cast<std::uint8_t>(view.mode);
    // The working pens stay those of the inks, as designed: a picture patched into the snapshot
    // is matched against them in both views.
    state_.PenRgb = codec::workingPensFromInks(state_.InkRgb, state_.PenInk);
    ToolButtons buttons = toolButtonsFor(shownHardware_->kind, state_.ScreenMode);
    buttons.bmpToBin = false;
    setToolButtons(buttons);
    showHardwarePicture(view);
}

// Drawn, then a beep and one run of pending events, as the decoders do; `view` is not used after
// them, since a handler run there may select another file.
void FrmMain::showHardwarePicture(const selection::HardwareView& view) {
    const QImage picture = platform::imageOf(view.canvas, view.mode == 0 ? 2 : 1);
    hardwareMode_ = view.mode;
    layOutFor(picture.size());
    Border->setBackColour(view.border);
    Border->show();
    hardwarePreview->setPicture(picture);
    hardwarePreview->show();
    platform_.beep();
    platform_.processPendingEvents();
}

void FrmMain::reportUnloadablePicture(const QString& path,
                                      const selection::PictureCanvas& picture) {
    platform_.showError(this,
                        QStringLiteral("Cannot load the picture \"%1\": %2")
                            .arg(nameShown(path), QString::fromStdString(picture.problem)),
                        kLoadErrorTitle);
}

void FrmMain::showPicture(const QString& path, const selection::Selection& selected) {
    if (!selected.picture.canvas) {
        reportUnloadablePicture(path, selected.picture);
        return;
    }
    fitSource_ = pictures_.picture();
    CPCImage->setPicture(fitSource_);
    PicturePanel->show();
    platform::placePicture(ScreenCPC, platform::imageOf(*selected.picture.canvas));
    enableToolButtons(toolButtonsFor(codec::FileKind::Picture, selected.screenMode()));
    state_.ScreenMode = selected.screenMode();
    showPreviewOf(state_.ScreenMode);
}

void FrmMain::showSnapshot(const QString& path, const selection::Selection& selected) {
    if (!ReadSnaHeader(path, selected)) return;
    const std::uint8_t mode = selected.screenMode();
    state_.ViewOffset = codec::kSnapshotScreenPosition;
    state_.ScreenMode = mode;
    state_.PenRgb = codec::workingPensFromInks(state_.InkRgb, state_.PenInk);
    if (codec::isDrawableMode(mode)) showScreen(mode, selected.screen);
    // Enabled after drawing, so they are on even when the screen was refused.
    enableToolButtons(toolButtonsFor(codec::FileKind::Snapshot, mode));
    Command1->setEnabled(false);
    if (mode == 1) Border->show();
    showPreviewOf(state_.ScreenMode);
}

// Any file that is neither a picture nor a snapshot is an AMSDOS screen file. The buttons come
// before the drawing, so a refused file turns two of them off again.
void FrmMain::showScreenFile(const selection::Selection& selected) {
    state_.ScreenMode = selected.screenMode();
    state_.PenInk = selected.penInks;
    state_.PenRgb = codec::workingPensFromInks(state_.InkRgb, state_.PenInk);
    setToolButtons(toolButtonsFor(codec::FileKind::Screen, state_.ScreenMode));
    showScreen(state_.ScreenMode, selected.screen);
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

// Every field was read before anything is set. A file that cannot be read at all is reported and
// changes nothing.
bool FrmMain::ReadSnaHeader(const QString& path, const selection::Selection& selected) {
    if (!selected.snapshot) {
        const formats::Error why = selected.unopened.value_or(formats::FileError::ReadFailed);
        platform_.showError(this,
                            QStringLiteral("Cannot read the snapshot \"%1\": %2.")
                                .arg(nameShown(path), platform::errorText(why)),
                            kLoadErrorTitle);
        return false;
    }
    state_.ScreenMode = selected.screenMode();
    state_.PenInk = selected.penInks;
    Border->setBackColour(state_.InkRgb[selected.snapshot->borderInk]);
    return true;
}

}  // namespace tessel::ui
