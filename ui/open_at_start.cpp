// Opening the window on one file, as a file manager or the desktop entry asks with
// `tessel FILE`: the window lists the file's folder, and the file is selected as a click selects
// it. `tessel DISK.dsk:NAME` opens the window inside the disk with its file selected.

#include "ui/frm_main.h"
#include "ui/model/disk_browser.h"
#include "ui/widgets/file_list.h"

namespace tessel::ui {

bool FrmMain::selectFileAtStart(const QString& fileName) {
    const QList<QListWidgetItem*> found =
        File1->findItems(fileName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) return false;
    File1->selectIndex(File1->row(found.first()));
    File1->scrollToItem(found.first());
    File1_Click();
    return true;
}

bool FrmMain::selectDiskFileAtStart(const QString& diskName, const std::string& name,
                                    std::optional<std::uint8_t> user) {
    const QList<QListWidgetItem*> found =
        File1->findItems(diskName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) return false;
    File1->selectIndex(File1->row(found.first()));
    openDisk();
    if (!File1->insideDisk()) return false;
    if (const auto file = disk_->find(name, user)) File1->selectDiskFile(*file);
    if (File1->selectedIndex() < 0) return false;
    File1->scrollToItem(File1->currentItem());
    File1_Click();
    return true;
}

}  // namespace tessel::ui
