// Browsing inside a disk image: a .dsk in the file list opens like a folder on a double click or
// Enter, and the list then shows the disk's files by their CPC names after an entry "..", which
// goes back. A file of the disk is shown through its copy on the PC's disk
// (ui/model/disk_browser.h), so it looks exactly as the same file in a folder would; the tools that
// write put their outputs beside the disk under the CPC file's name, and nothing inside the disk is
// patched or deleted.

#include <QDir>

#include "platform/paths.h"
#include "platform/platform.h"
#include "selection/screen_export.h"
#include "ui/frm_main.h"
#include "ui/model/disk_browser.h"
#include "ui/model/view_note.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/image_box.h"

namespace tessel::ui {

namespace {

const QString kLoadErrorTitle = QStringLiteral("Load error:");

// The reasons come as phrases; the message is a sentence.
QString sentence(const std::string& reason) {
    QString text = QString::fromStdString(reason);
    if (!text.endsWith(u'.')) text += u'.';
    return text;
}

}  // namespace

ListedEntry FrmMain::listedEntry() const {
    return {File1->path(), File1->fileName(), File1->diskName(), File1->selectedDiskFile()};
}

QString FrmMain::selectedPath() const { return disk_->selectedPath(listedEntry()); }

QString FrmMain::outputPath() const { return disk_->outputPath(listedEntry()); }

QString FrmMain::nameShown(const QString& path) const {
    return disk_->nameShown(listedEntry(), path);
}

bool FrmMain::selectDiskEntry() {
    const int file = File1->selectedDiskFile();
    if (file < 0) return false;
    const auto copy = disk_->copyOf(file);
    if (copy) return true;
    // The entry's text is the file's listed name.
    platform_.showError(this,
                        QStringLiteral("Cannot take %1 out of the disk image \"%2\": %3")
                            .arg(File1->fileName(),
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
    if (disk_->opensDisk(listedEntry())) openDisk();
}

bool FrmMain::selectedOpensLikeFolder() const {
    if (File1->insideDisk()) return File1->parentSelected();
    return disk_->opensDisk(listedEntry());
}

// The list stays on the folder when the image cannot be read.
void FrmMain::openDisk() {
    const QString path = selectedPath();
    if (const auto refused = disk_->open(platform::toFsPath(path))) {
        platform_.showError(this,
                            QStringLiteral("Cannot open the disk image \"%1\": %2")
                                .arg(QDir::toNativeSeparators(path), sentence(*refused)),
                            kLoadErrorTitle);
        return;
    }
    std::vector<FileList::DiskEntry> entries;
    for (const DiskBrowser::Entry& entry : disk_->entries())
        entries.push_back({QString::fromStdString(entry.name), entry.file});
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
    if (!disk_->isOpen()) return;
    resetShown();
    showNothing();
    disk_->leave();
    Image3->setEnabled(true);
}

void FrmMain::showNothing() {
    CPCImage0->hide();
    CPCImage->hide();
    CPCImage2->hide();
    hardwarePreview->hide();
    layOutFor({});
    note_->clear();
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
