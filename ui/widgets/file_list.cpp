#include "ui/widgets/file_list.h"

#include <QDir>
#include <algorithm>

namespace tessel::ui {

namespace {

// Names that differ only in case keep a fixed order between them.
bool nameComesFirst(const QString& a, const QString& b) {
    const int ignoringCase = QString::compare(a, b, Qt::CaseInsensitive);
    return ignoringCase != 0 ? ignoringCase < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

}  // namespace

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideMiddle);  // keeps the extension, which decides the kind
    connect(this, &QListWidget::itemClicked, this, [this] { emit fileClicked(); });
}

void FileList::setPath(const QString& folder) {
    path_ = QDir(folder).absolutePath();
    refresh();
}

void FileList::refresh() {
    QStringList names = QDir(path_).entryList(QDir::Files, QDir::NoSort);
    std::sort(names.begin(), names.end(), nameComesFirst);
    clear();
    addItems(names);
    selectIndex(-1);
}

QString FileList::fileName() const {
    const int index = selectedIndex();
    return index >= 0 ? item(index)->text() : QString();
}

int FileList::selectedIndex() const {
    const QListWidgetItem* current = currentItem();
    return current != nullptr && current->isSelected() ? currentRow() : -1;
}

void FileList::selectIndex(int index) {
    if (index >= 0 && index < count()) {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        setCurrentRow(-1);
        clearSelection();
    }
}

void FileList::selectAgain(const Remembered& entry) {
    int index = -1;
    if (entry.index >= 0 && entry.index < count() && item(entry.index)->text() == entry.name) {
        index = entry.index;
    } else if (entry.index >= 0) {
        const auto found = findItems(entry.name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty()) index = row(found.first());
    }
    selectIndex(index);
}

}  // namespace tessel::ui
