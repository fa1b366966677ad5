// The five commands of the "Tools" frame: the shown preview saved as a BMP picture, the mode-1
// canvas exported as a screen file or a hex listing, and a snapshot's screen replaced by a picture
// or by the screen of another file. Each acts on the entry selected in the file list.

#include <QDir>
#include <memory>

#include "codec/decoders.h"
#include "codec/file_kind.h"
#include "codec/screen_layout.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "platform/pictures.h"
#include "ui/cls_cdex.h"
#include "ui/dialog_frame.h"
#include "ui/frm_main.h"

namespace tessel::ui {

namespace {

const QString kPatchSourceTitle = QStringLiteral("Load a file to patch the SNA file...");
// PNG pictures are sources too, so *.PNG joins the other picture patterns.
const QString kPatchSourceFilter = QStringLiteral(
    "Input image files (*.BMP;*.GIF;*.JPG;*.PNG;*.BIN;*.SCR;*.SNA)|"
    "*.BMP;*.GIF;*.JPG;*.PNG;*.BIN;*.SCR;*.SNA|All files (*.*)|*.*");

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
    QString path = selectedPath();
    switch (index) {
        case 0:
            saveShownPreview(path + QStringLiteral(".bmp"));
            break;
        case 1:
            ExportScreen(path, 0, selection::ExportKind::HexListing);
            break;
        case 2:
            ExportScreen(path, codec::kSnapshotScreenPosition, selection::ExportKind::ScreenFile);
            break;
        default:
            break;
    }
    rereadFileList(remembered);
}

void FrmMain::Command1_Click() {
    const FileList::Remembered remembered = File1->remember();
    QString path = selectedPath();
    // ScreenCPC holds the selected picture and PenRgb the pen colours of the pen panel.
    ExportScreen(path, codec::kSnapshotScreenPosition, selection::ExportKind::ScreenFile);
    rereadFileList(remembered);
}

void FrmMain::SNAButton_Click() {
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

    const QString source = dialog.Filename();
    if (source.isEmpty()) return;
    // The snapshot selected when the command started: the dialog is modal.
    QString target = selectedPath();

    // A source that gives no screen is reported and leaves the snapshot as it was: patching the
    // canvas as it stands would write the previous screen over the user's file.
    constexpr auto kPatch = selection::ExportKind::Patch;
    switch (codec::sourceKindOfName(source.toStdString())) {
        case codec::SourceKind::Picture: {
            const selection::PictureCanvas picture =
                pictures_.readScreenCanvas(platform::toFsPath(source));
            if (!picture.canvas) {
                reportUnloadablePicture(source, picture);
                return;
            }
            platform::placePicture(ScreenCPC, platform::imageOf(*picture.canvas));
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

void FrmMain::saveShownPreview(const QString& bmpPath) {
    if (!codec::isDrawableMode(state_.ScreenMode)) return;
    // The bitmap the decoder made at the canvas's size, not the stretched display; in the
    // hardware view the displayed area, one pixel per CPC pixel, as `tessel render --hardware`.
    const QImage picture = shownHardware_
                               ? platform::imageOf(shownHardware_->hardware->value().canvas)
                               : previewOfMode(state_.ScreenMode)->picture();
    const QString problem = platform::writePicture(picture, bmpPath, "BMP");
    if (!problem.isEmpty())
        platform_.showError(this,
                            QStringLiteral("Cannot write the picture \"%1\": %2")
                                .arg(QDir::toNativeSeparators(bmpPath), problem),
                            QStringLiteral("Save error:"));
}

// Lists a newly written file. Selecting from code runs no file selection, so the preview and the
// state stay as the command left them.
void FrmMain::rereadFileList(const FileList::Remembered& remembered) {
    File1->refresh();
    File1->selectAgain(remembered);
}

}  // namespace tessel::ui
