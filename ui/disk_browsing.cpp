// Browsing inside a disk image: a .dsk in the file list opens like a folder on a double click or
// Enter, and the list then shows the disk's files by their CPC names after an entry "..", which
// goes back. A file of the disk is shown through its copy on the PC's disk, so it looks exactly
// as the same file in a folder would; the tools that write put their outputs beside the disk
// under the CPC file's name, and nothing inside the disk is patched or deleted.

#include <QDir>
#include <QFileInfo>

#include "platform/paths.h"
#include "selection/screen_export.h"
#include "ui/frm_main.h"

namespace tessel::ui {

namespace {

const QString kLoadErrorTitle = QStringLiteral("Load error:");

QString qPathOf(const std::filesystem::path& path) {
    return platform::fromNativeString(path.string());
}

// The reasons come as phrases; the message is a sentence.
QString sentence(const std::string& reason) {
    QString text = QString::fromStdString(reason);
    if (!text.endsWith(u'.')) text += u'.';
    return text;
}

}  // namespace

QString FrmMain::selectedPath() const {
    if (!File1->insideDisk()) return File1->path() + u'/' + File1->fileName();
    if (File1->selectedDiskFile() >= 0)
        if (const auto copy = selectedDiskCopy()) return qPathOf(copy.value());
    return File1->path() + u'/';
}

formats::DiskResult<std::filesystem::path> FrmMain::selectedDiskCopy() const {
    const int file = File1->selectedDiskFile();
    const auto& files = disk_->image().files();
    if (file < 0 || static_cast<std::size_t>(file) >= files.size())
        return formats::DiskError{"no file of the disk is selected"};
    return disk_->copyOf(files[static_cast<std::size_t>(file)]);
}

QString FrmMain::outputPath() const {
    if (!File1->insideDisk()) return selectedPath();
    QString name;
    if (File1->selectedDiskFile() >= 0)
        if (const auto copy = selectedDiskCopy()) name = qPathOf(copy->filename());
    return File1->path() + u'/' + name;
}

QString FrmMain::nameShown(const QString& path) const {
    if (File1->insideDisk() && File1->selectedDiskFile() >= 0 && path == selectedPath()) {
        const formats::DiskFile& file =
            disk_->image().files()[static_cast<std::size_t>(File1->selectedDiskFile())];
        const QString user = file.user == 0 ? QString() : QStringLiteral("%1:").arg(file.user);
        return QDir::toNativeSeparators(File1->path() + u'/' + File1->diskName()) + u':' + user +
               QFileInfo(path).fileName();
    }
    return QDir::toNativeSeparators(path);
}

bool FrmMain::selectDiskEntry() {
    if (File1->selectedDiskFile() < 0) return false;
    const auto copy = selectedDiskCopy();
    if (copy) return true;
    const formats::DiskFile& file =
        disk_->image().files()[static_cast<std::size_t>(File1->selectedDiskFile())];
    platform_.showError(this,
                        QStringLiteral("Cannot take %1 out of the disk image \"%2\": %3")
                            .arg(QString::fromStdString(selection::listedName(file)),
                                 QDir::toNativeSeparators(File1->path() + u'/' + File1->diskName()),
                                 sentence(copy.error().text)),
                        kLoadErrorTitle);
    return false;
}

void FrmMain::File1_DblClick() {
    if (File1->insideDisk()) {
        if (File1->parentSelected()) leaveDisk();
        return;
    }
    if (!File1->fileName().isEmpty() &&
        selection::isDiskImageName(platform::toFsPath(selectedPath())))
        openDisk();
}

bool FrmMain::selectedOpensLikeFolder() const {
    if (File1->insideDisk()) return File1->parentSelected();
    return !File1->fileName().isEmpty() &&
           selection::isDiskImageName(platform::toFsPath(selectedPath()));
}

// The list stays on the folder when the image cannot be read.
void FrmMain::openDisk() {
    const QString path = selectedPath();
    auto opened = selection::DiskFolder::open(platform::toFsPath(path));
    if (!opened) {
        platform_.showError(this,
                            QStringLiteral("Cannot open the disk image \"%1\": %2")
                                .arg(QDir::toNativeSeparators(path), sentence(opened.error().text)),
                            kLoadErrorTitle);
        return;
    }
    disk_ = std::move(opened).value();
    ++diskChanges_;
    std::vector<FileList::DiskEntry> entries;
    const auto& files = disk_->image().files();
    for (std::size_t i = 0; i < files.size(); ++i)
        entries.push_back(
            {QString::fromStdString(selection::listedName(files[i])), static_cast<int>(i)});
    File1->listDisk(File1->fileName(), std::move(entries));
    File1->scrollToTop();
    Image3->setEnabled(false);
    resetShown();
    showNothing();
}

void FrmMain::leaveDisk() {
    const QString diskName = File1->diskName();
    forgetDisk();
    File1->setPath(File1->path());
    const auto found = File1->findItems(diskName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        File1->selectIndex(File1->row(found.first()));
        File1->scrollToItem(found.first());
    }
}

// What is shown came from the disk's copies, which go with it.
void FrmMain::forgetDisk() {
    if (!disk_) return;
    resetShown();
    showNothing();
    disk_.reset();
    ++diskChanges_;
    Image3->setEnabled(true);
}

void FrmMain::showNothing() {
    CPCImage0->hide();
    CPCImage->hide();
    CPCImage2->hide();
    hardwarePreview->hide();
    layOutFor({});
    viewNoteText_.clear();
    fitViewNote();
}

formats::Status FrmMain::writeExportOf(selection::ExportKind kind, const QString& path,
                                       std::int32_t position, const codec::ScreenBytes& screen) {
    if (kind == selection::ExportKind::HexListing && File1->insideDisk())
        return selection::writeHexListing(platform::toFsPath(selectedPath()), screen,
                                          platform::toFsPath(path + QStringLiteral(".txt")));
    return selection::writeExport(kind, platform::toFsPath(path), position, screen);
}

}  // namespace tessel::ui
