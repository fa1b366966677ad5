#include "ui/open_at_start.h"

namespace tessel::ui {

bool selectFileAtStart(FrmMain& form, const QString& fileName) {
    const QList<QListWidgetItem*> found =
        form.File1->findItems(fileName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) return false;
    form.File1->selectIndex(form.File1->row(found.first()));
    form.File1->scrollToItem(found.first());
    form.File1_Click();
    return true;
}

}  // namespace tessel::ui
