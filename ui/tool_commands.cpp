// The five commands of the "Tools" frame: the shown preview saved as a BMP picture, the mode-1
// canvas exported as a screen file or a hex listing, and a snapshot's screen replaced by a picture
// or by the screen of another file. Each acts on the entry selected in the file list; in the
// hardware view on what is shown, through selection/hardware_export.h. Inside a disk image the
// outputs go beside the disk, and no snapshot is patched.

#include <QDir>
#include <QPushButton>
#include <memory>

#include "codec/decoders.h"
#include "codec/file_kind.h"
#include "codec/screen_layout.h"
#include "platform/canvas.h"
#include "platform/error_text.h"
#include "platform/paths.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "selection/hardware_patch.h"
#include "selection/screen_export.h"
#include "selection/selection.h"
#include "ui/cls_cdex.h"
#include "ui/dialog_frame.h"
#include "ui/frm_main.h"
#include "ui/mod_main.h"
#include "ui/model/shown_screen.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/fit_options_button.h"
#include "ui/widgets/image_box.h"
#include "ui/window_pictures.h"

namespace tessel::ui {

namespace {

const QString kPatchSourceTitle = QStringLiteral("Load a file to patch the SNA file...");
// PNG pictures are sources too, so *.PNG joins the other picture patterns.
const QString kPatchSourceFilter = QStringLiteral(
    "Input image files (*.BMP;*.GIF;*.JPG;*.PNG;*.BIN;*.SCR;*.SNA)|"
    "*.BMP;*.GIF;*.JPG;*.PNG;*.BIN;*.SCR;*.SNA|All files (*.*)|*.*");

// Lists a newly written file. Selecting from code runs no file selection, so the preview and the
// state stay as the command left them.
void rereadFileList(FileList& list, const FileList::Remembered& remembered) {
    list.refresh();
    list.selectAgain(remembered);
}

// What the hardware-view patch refuses, after the name of the file at fault.
QString hardwarePatchText(const selection::HardwarePatchRefusal& refused) {
    using Reason = selection::HardwarePatchReason;
    switch (refused.reason) {
        case Reason::NotStandardScreen:
            return platform::notStandardScreenText(selection::displayedSizeText(refused.crtc));
        case Reason::ModeDiffers:
            return platform::patchModeText(refused.sourceMode, refused.targetMode);
        case Reason::NoHardwareView:
            return QStringLiteral("not a snapshot");
        case Reason::TargetNotShown:
        case Reason::SourceNotShown:
            return platform::errorText(refused.error);
    }
    return QString();
}

}  // namespace

void FrmMain::connectToolCommands() {
    for (int index = 0; index < static_cast<int>(BinButton.size()); ++index)
        connect(BinButton[index], &QPushButton::clicked, this,
                [this, index] { BinButton_Click(index); });
    connect(Command1, &QPushButton::clicked, this, &FrmMain::Command1_Click);
    connect(SNAButton, &QPushButton::clicked, this, &FrmMain::SNAButton_Click);
}

void FrmMain::BinButton_Click(int index) {
    const FileList::Remembered remembered = File1->remember();
    QString path = outputPath();
    switch (index) {
        case 0:
            saveShownPreview(path + QStringLiteral(".bmp"));
            break;
        case 1:
            if (shown_->hardware())
                exportShownHardware(path, selection::ExportKind::HexListing);
            else
                ExportScreen(path, 0, selection::ExportKind::HexListing);
            break;
        case 2:
            if (shown_->hardware())
                exportShownHardware(path, selection::ExportKind::ScreenFile);
            else
                ExportScreen(path, codec::kSnapshotScreenPosition,
                             selection::ExportKind::ScreenFile);
            break;
        default:
            break;
    }
    rereadFileList(*File1, remembered);
}

void FrmMain::Command1_Click() {
    const FileList::Remembered remembered = File1->remember();
    QString path = outputPath();
    // ScreenCPC holds the selected picture and PenRgb the pen colours of the pen panel; a fit in
    // another mode or to show itself on a CPC also writes its palette and loader.
    if (shown_->writesFittedFiles(fitOptions->selfDisplaying()))
        exportFittedScreen(path);
    else
        ExportScreen(path, codec::kSnapshotScreenPosition, selection::ExportKind::ScreenFile);
    rereadFileList(*File1, remembered);
}

// The source of a patch, from the open dialog; empty when the user cancels.
QString FrmMain::askPatchSource() {
    auto frame = std::make_unique<Dialog_Frame>(this);
    clsCDEx dialog(platform_);
    dialog.setCancelError(true);
    dialog.setDialogTitle(kPatchSourceTitle);
    dialog.setFilename(QString());
    dialog.setInitDir(platform_.currentDirectory());
    dialog.setHOwner(frame->winId());
    dialog.setFilter(kPatchSourceFilter);
    dialog.setSelDir(platform_.currentDirectory());
    dialog.ShowOpen();
    frame.reset();
    return dialog.Filename();
}

// A picture chosen as the source of a patch, placed in ScreenCPC; false, after telling the user,
// when it cannot be read.
bool FrmMain::placePatchPicture(const QString& source) {
    const selection::PictureCanvas picture =
        pictures_->readScreenCanvas(platform::toFsPath(source));
    if (!picture.canvas) {
        reportUnloadablePicture(source, picture);
        return false;
    }
    shown_->placePicture(*picture.canvas);
    return true;
}

void FrmMain::SNAButton_Click() {
    if (File1->insideDisk()) return;
    if (shown_->hardware() && shown_->hardware()->kind == codec::FileKind::Snapshot) {
        patchShownHardware();
        return;
    }
    const QString source = askPatchSource();
    if (source.isEmpty()) return;
    // The snapshot selected when the command started: the dialog is modal.
    QString target = selectedPath();

    // A source that gives no screen is reported and leaves the snapshot as it was: patching the
    // canvas as it stands would write the previous screen over the user's file.
    constexpr auto kPatch = selection::ExportKind::Patch;
    switch (codec::sourceKindOfName(source.toStdString())) {
        case codec::SourceKind::Picture: {
            if (!placePatchPicture(source)) return;
            ExportScreen(target, codec::kSnapshotScreenPosition, kPatch);
            drawSnapshotScreen(1, selectedPath());
            break;
        }
        case codec::SourceKind::AmsdosScreen:
            if (!DrawMode1Screen(source, codec::kAmsdosScreenPosition)) return;
            ExportScreen(target, codec::kSnapshotScreenPosition, kPatch);
            break;
        case codec::SourceKind::Snapshot:
            if (!drawSnapshotScreen(1, source)) return;
            ExportScreen(target, codec::kSnapshotScreenPosition, kPatch);
            break;
        case codec::SourceKind::None:
            break;
    }
}

// In the hardware view every byte of a standard screen needs its place in what the target
// displays, so a target that does not display 40x25 characters of 8 lines is refused before a
// source is asked for. A screen file or snapshot is taken as the machine shows it, in the
// target's mode; a picture is matched against the pen colours as in the designed view. Afterwards
// the snapshot is shown again as it now is.
void FrmMain::patchShownHardware() {
    const QString target = selectedPath();
    const auto nameOf = [](const QString& path) { return QDir::toNativeSeparators(path); };
    const auto place = selection::hardwarePatchTarget(*shown_->hardware());
    if (!place) {
        showLoadError(nameOf(target) + QStringLiteral(": ") + hardwarePatchText(place.error()));
        return;
    }
    const QString source = askPatchSource();
    if (source.isEmpty()) return;

    codec::ScreenBytes screen{};
    std::optional<std::string> warning;
    switch (codec::sourceKindOfName(source.toStdString())) {
        case codec::SourceKind::Picture: {
            if (!placePatchPicture(source)) return;
            screen = shown_->designedScreen();
            break;
        }
        case codec::SourceKind::AmsdosScreen:
        case codec::SourceKind::Snapshot: {
            const selection::Selection shown = selection::select(
                platform::toFsPath(source), *pictures_, std::nullopt, selection::View::Hardware);
            const auto patch = selection::hardwarePatchScreen(shown, place.value());
            if (!patch) {
                showLoadError(nameOf(source) + QStringLiteral(": ") +
                              hardwarePatchText(patch.error()));
                return;
            }
            screen = patch->screen;
            warning = patch->warning;
            break;
        }
        case codec::SourceKind::None:
            return;
    }
    platform_.beep();
    platform_.processPendingEvents();

    const formats::Status written =
        selection::patchScreenThroughCrtc(platform::toFsPath(target), screen);
    if (!written) {
        showLoadError(nameOf(target) + QStringLiteral(": ") + platform::errorText(written.error()));
        return;
    }
    if (warning)
        platform_.showWarning(
            this, nameOf(source) + QStringLiteral(": ") + QString::fromStdString(*warning),
            QStringLiteral("Save warning:"));
    File1_Click();
}

void FrmMain::saveShownPreview(const QString& bmpPath) {
    if (!codec::isDrawableMode(shown_->mode())) return;
    // The bitmap the decoder made at the canvas's size, not the stretched display; in the
    // hardware view the displayed area, one pixel per CPC pixel, as `tessel render --hardware`.
    const selection::Selection* hardware = shown_->hardware();
    const QImage picture = hardware != nullptr
                               ? platform::imageOf(hardware->hardware->value().canvas)
                               : previewOfMode(shown_->mode())->picture();
    const QString problem = platform::writePicture(picture, bmpPath, "BMP");
    if (!problem.isEmpty())
        platform_.showError(this,
                            QStringLiteral("Cannot write the picture \"%1\": %2")
                                .arg(QDir::toNativeSeparators(bmpPath), problem),
                            QStringLiteral("Save error:"));
}

}  // namespace tessel::ui
