// Opening the window on one file, as a file manager or the desktop entry asks with
// `tessel FILE`: the window lists the file's folder, and the file is selected as a click selects
// it.

#include "ui/frm_main.h"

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

}  // namespace tessel::ui
