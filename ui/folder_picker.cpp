// The folder picker: the folder icon opens the folder list over the file list, every change of
// folder there is followed at once by the process's current folder and the file list, and "OK"
// closes it. A folder that cannot be entered or listed is reported and the picker stays where it
// was. Changing the folder leaves a disk image that the list shows.

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>

#include "platform/platform.h"
#include "ui/frm_main.h"
#include "ui/widgets/click_label.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/folder_list.h"
#include "ui/widgets/image_box.h"

namespace tessel::ui {

namespace {

const QString kFolderErrorTitle = QStringLiteral("Change folder");

// Listing needs the right to read the folder, entering it the right to search it.
bool canListAndEnter(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QString cannotOpenText(const QString& folder) {
    return QStringLiteral("Cannot open the folder \"%1\".").arg(QDir::toNativeSeparators(folder));
}

}  // namespace

// Opening shows the folders as they are now; a click while open changes nothing.
void FrmMain::Image2_Click() {
    if (SelPath->isHidden()) SelPath->refresh();
    SelPath->show();
    ValDir->show();
    Image3->hide();
    zoomBox->hide();  // the "OK" label takes its place
}

void FrmMain::SelPath_Change() {
    const QString folder = SelPath->path();
    if (!canListAndEnter(folder) || !platform_.setCurrentDirectory(folder)) {
        // Back to the folder that is listed, which is still the current one, before the message
        // shows over it.
        {
            const QSignalBlocker quiet(SelPath);
            SelPath->setPath(File1->path());
        }
        platform_.showError(this, cannotOpenText(folder), kFolderErrorTitle);
        return;
    }
    forgetDisk();
    File1->setPath(folder);
    rememberFolder();
}

// Setting the file list's folder reads it again.
void FrmMain::ValDir_Click() {
    SelPath->hide();
    ValDir->hide();
    const QString folder = SelPath->path();
    // Inside a disk image of the folder that stays, the disk stays too.
    if (File1->insideDisk() && folder == File1->path()) {
        File1->refresh();
    } else {
        forgetDisk();
        File1->setPath(folder);
    }
    if (!platform_.setCurrentDirectory(folder))
        platform_.showError(this, cannotOpenText(folder), kFolderErrorTitle);
    else
        rememberFolder();
    Image3->show();
    zoomBox->show();
}

bool FrmMain::changeFolder(const QString& folder, bool reportFailure) {
    if (!canListAndEnter(folder) || !platform_.setCurrentDirectory(folder)) {
        if (reportFailure) platform_.showError(this, cannotOpenText(folder), kFolderErrorTitle);
        return false;
    }
    {
        const QSignalBlocker quiet(SelPath);
        SelPath->setPath(folder);
    }
    forgetDisk();
    File1->setPath(folder);
    rememberFolder();
    return true;
}

}  // namespace tessel::ui
