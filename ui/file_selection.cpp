// Selecting a file: the selection (selection/selection.h) gives its kind, mode, inks and screen;
// the window sets the mode, the view position and the inks from it, draws the screen, shows the
// one preview that fits and enables the tools that make sense. With "As the CPC shows it" checked
// a snapshot or screen file is shown as the machine shows it instead; a note says, in either view,
// why the file looks different in the other.

#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include "codec/decoders.h"
#include "codec/file_kind.h"
#include "platform/canvas.h"
#include "platform/error_text.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "selection/selection.h"
#include "ui/frm_main.h"
#include "ui/model/disk_browser.h"
#include "ui/model/shown_screen.h"
#include "ui/model/view_note.h"
#include "ui/selection_outcome.h"
#include "ui/widgets/colour_box.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/image_box.h"
#include "ui/window_pictures.h"

namespace tessel::ui {

namespace {

const QString kLoadErrorTitle = QStringLiteral("Load error:");

}  // namespace

void FrmMain::File1_Click() {
    const FileList::Remembered remembered = File1->remember();
    const std::uint64_t diskChanges = disk_->changes();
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
    selection::Selection selected = selection::select(platform::toFsPath(path), *pictures_,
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
    if (disk_->changes() != diskChanges) {
        resetShown();
        showNothing();
        return;
    }
    File1->selectAgain(remembered);
    applyZoom();
}

// The Fit button is on the panel, which only a shown picture shows, and fits only that picture.
void FrmMain::resetShown() {
    shown_->reset();
    setToolButtons({});
    Border->hide();
    PicturePanel->hide();
    showPenBoxes(codec::kWorkingPenCount);
}

// With nothing selected there is nothing to show again, and nothing to report.
void FrmMain::switchView() {
    if (File1->fileName().isEmpty()) return;
    File1_Click();
}

void FrmMain::showViewNote(const selection::Selection& selected) {
    note_->noteOn(selected);
    fitViewNote();
}

void FrmMain::fitViewNote() {
    const ViewNote::Line line = note_->lineOf(
        viewNote->fontMetrics().elidedText(note_->text(), Qt::ElideRight, viewNote->width()));
    viewNote->setText(line.text);
    viewNote->setToolTip(line.toolTip);
    viewNote->setVisible(line.shown);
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
    shown_->takeHardwareInks(selected);
    if (!selected.hardware->ok()) {
        showLoadError();
        return;
    }
    // Kept before the picture is shown: a tool command that runs while it is shown acts on it.
    shown_->showHardware(std::move(selected));
    const selection::Selection& kept = *shown_->hardware();
    ToolButtons buttons = toolButtonsFor(kept.kind, shown_->mode());
    buttons.bmpToBin = false;
    setToolButtons(buttons);
    showHardwarePicture(kept.hardware->value());
}

// Drawn, then a beep and one run of pending events, as the decoders do; `view` is not used after
// them, since a handler run there may select another file.
void FrmMain::showHardwarePicture(const selection::HardwareView& view) {
    const QImage picture = platform::imageOf(view.canvas, view.mode == 0 ? 2 : 1);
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
    shown_->showPicture(pictures_->picture(), selected);
    CPCImage->setPicture(shown_->fitSource());
    PicturePanel->show();
    enableToolButtons(toolButtonsFor(codec::FileKind::Picture, selected.screenMode()));
    showPreviewOf(shown_->mode());
}

void FrmMain::showSnapshot(const QString& path, const selection::Selection& selected) {
    if (!ReadSnaHeader(path, selected)) return;
    const std::uint8_t mode = selected.screenMode();
    shown_->showSnapshot(mode);
    if (codec::isDrawableMode(mode)) showScreen(mode, selected.screen);
    // Enabled after drawing, so they are on even when the screen was refused.
    enableToolButtons(toolButtonsFor(codec::FileKind::Snapshot, mode));
    Command1->setEnabled(false);
    if (mode == 1) Border->show();
    showPreviewOf(shown_->mode());
}

// Any file that is neither a picture nor a snapshot is an AMSDOS screen file. The buttons come
// before the drawing, so a refused file turns two of them off again.
void FrmMain::showScreenFile(const selection::Selection& selected) {
    shown_->showScreenFile(selected);
    setToolButtons(toolButtonsFor(codec::FileKind::Screen, shown_->mode()));
    showScreen(shown_->mode(), selected.screen);
    showPreviewOf(shown_->mode());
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
    Border->setBackColour(shown_->takeSnapshotHeader(selected));
    return true;
}

}  // namespace tessel::ui
