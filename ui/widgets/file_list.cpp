/*
 * Fills the rows from one of two sources, the folder's files or the stored entries of a disk
 * image; a non-empty image name decides which. setPath and listDisk change that state and then
 * call refresh, which rebuilds the rows and leaves none selected. Inside an image each row carries
 * a file number as item data, because sorting separates the row order from the image's own order.
 */
#include "ui/widgets/file_list.h"

#include <QDir>
#include <algorithm>

namespace tessel::ui {

namespace {

// The position among a disk's files that an entry stands for; -1 for "..".
constexpr int kDiskFileRole = Qt::UserRole;

// Names that differ only in case keep a fixed order between them.
bool nameComesFirst(const QString& a, const QString& b) {
    // "a.bin" and "A.bin" are equal in the first comparison, so the second decides and puts
    // "A.bin" first.
    const int ignoringCase = QString::compare(a, b, Qt::CaseInsensitive);
    return ignoringCase != 0 ? ignoringCase < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

}  // namespace

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideMiddle);  // keeps the extension, which decides the kind
    connect(this, &QListWidget::itemClicked, this, [this] { emit fileClicked(); });
    // Not itemActivated: where the style activates on a single click, that would open a disk
    // image on the click that is to show it.
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit fileDoubleClicked(); });
}

void FileList::setPath(const QString& folder) {
    path_ = QDir(folder).absolutePath();
    diskName_.clear();
    diskEntries_.clear();
    refresh();
}

void FileList::listDisk(const QString& diskName, std::vector<DiskEntry> entries) {
    // The file number moves with its text. Files 0 "B" and 1 "a" become row 1 "a" with number 1
    // and row 2 "B" with number 0, below the ".." of row 0.
    std::stable_sort(entries.begin(), entries.end(), [](const DiskEntry& a, const DiskEntry& b) {
        return nameComesFirst(a.text, b.text);
    });
    diskName_ = diskName;
    diskEntries_ = std::move(entries);
    refresh();
}

void FileList::refresh() {
    clear();
    if (insideDisk()) {
        auto* parent = new QListWidgetItem(QStringLiteral(".."), this);
        parent->setData(kDiskFileRole, -1);
        for (const DiskEntry& entry : diskEntries_) {
            auto* item = new QListWidgetItem(entry.text, this);
            item->setData(kDiskFileRole, entry.file);
        }
    } else {
        QStringList names = QDir(path_).entryList(QDir::Files, QDir::NoSort);
        std::sort(names.begin(), names.end(), nameComesFirst);
        addItems(names);
    }
    selectIndex(-1);
}

bool FileList::parentSelected() const {
    const int index = selectedIndex();
    // item() gives null for row -1, so the index is tested before the item is read.
    return insideDisk() && index >= 0 && item(index)->data(kDiskFileRole).toInt() < 0;
}

int FileList::selectedDiskFile() const {
    const int index = selectedIndex();
    return insideDisk() && index >= 0 ? item(index)->data(kDiskFileRole).toInt() : -1;
}

void FileList::selectDiskFile(int file) {
    int index = -1;
    // Row 0 is "..", whose number is -1. Starting at row 1 keeps a `file` of -1 from selecting it.
    for (int row = 1; insideDisk() && row < count() && index < 0; ++row)
        if (item(row)->data(kDiskFileRole).toInt() == file) index = row;
    selectIndex(index);
}

QString FileList::fileName() const {
    const int index = selectedIndex();
    return index >= 0 ? item(index)->text() : QString();
}

int FileList::selectedIndex() const {
    const QListWidgetItem* current = currentItem();
    // Qt keeps the current item and the selection apart, so a current row counts only while it is
    // also selected. For the same reason selectIndex clears both.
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
        // If {3, "B"} was remembered and a file now sorts before it, row 3 holds another name and
        // the search finds "B" at row 4.
        const auto found = findItems(entry.name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty()) index = row(found.first());
    }
    selectIndex(index);
}

}  // namespace tessel::ui
