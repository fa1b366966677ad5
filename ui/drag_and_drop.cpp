// Drag and drop from a file manager: a file dropped on the window is selected as a click selects
// it, in its own folder, which is listed first as the folder picker lists it; a folder dropped is
// listed. Of several, the first local file or folder counts; anything else is not taken.

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "ui/frm_main.h"

namespace tessel::ui {

namespace {

// The first of the dragged items that is a file or folder on this machine; empty when none is.
QString droppedPath(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QFileInfo info(url.toLocalFile());
        if (info.isFile() || info.isDir()) return QDir::cleanPath(info.absoluteFilePath());
    }
    return {};
}

}  // namespace

void FrmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedPath(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void FrmMain::dragMoveEvent(QDragMoveEvent* event) {
    if (!droppedPath(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void FrmMain::dropEvent(QDropEvent* event) {
    const QString path = droppedPath(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    openDropped(path);
}

// A folder that cannot be listed is reported as the folder picker reports it, and the list stays.
void FrmMain::openDropped(const QString& path) {
    const QFileInfo dropped(path);
    const QString folder = dropped.isDir() ? path : dropped.absolutePath();
    if (!changeFolder(folder, true)) return;
    if (!dropped.isDir()) selectFileAtStart(dropped.fileName());
}

}  // namespace tessel::ui
