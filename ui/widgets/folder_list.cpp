/*
 * Turns one path into rows that each carry a full path as item data. Activating a row passes that
 * path to setPath, which rebuilds the list before it emits pathChanged, so a handler sees the new
 * rows.
 */
#include "ui/widgets/folder_list.h"

#include <QDir>
#include <QStyle>
#include <algorithm>

namespace tessel::ui {

namespace {

constexpr int kPathRole = Qt::UserRole;

void addFolder(QListWidget& list, const QIcon& icon, const QString& label, const QString& path,
               int depth) {
    auto* item = new QListWidgetItem(icon, QString(2 * depth, u' ') + label, &list);
    item->setData(kPathRole, path);
    item->setToolTip(QDir::toNativeSeparators(path));
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // toString yields a string of its own, so the path outlives the item, which refresh deletes
    // through clear().
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setPath(item->data(kPathRole).toString()); });
}

void FolderList::setPath(const QString& folder) {
    const QString absolute = QDir(folder).absolutePath();
    const bool changed = absolute != path_;
    path_ = absolute;
    refresh();
    if (changed) emit pathChanged();
}

void FolderList::refresh() {
    clear();
    QStringList chain;
    // cdUp fails at the root, which ends the walk; prepending puts the root first.
    for (QDir dir(path_);;) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp()) break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // For /home/a the rows are "/", "home" after two spaces and "a" after four; the subfolders of
    // "a" follow after six.
    int depth = 0;
    for (const QString& folder : chain) {
        const QString name = QDir(folder).dirName();
        // The root has no folder name to show, so its whole path is the label.
        const QString label = name.isEmpty() || QDir(folder).isRoot() ? folder : name;
        addFolder(*this, open, QDir::toNativeSeparators(label), folder, depth++);
    }
    // The last row is the current folder only until the subfolders are added below it.
    setCurrentRow(count() - 1);

    QStringList subfolders = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(subfolders.begin(), subfolders.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& name : subfolders)
        addFolder(*this, closed, name, QDir(path_).filePath(name), depth);
}

}  // namespace tessel::ui
