// The file list: the regular files (not folders) of one folder, sorted by name ignoring case,
// with at most one entry selected; or, inside a disk image of that folder, an entry ".." and then
// the files of the disk. Only a click or a double click by the user reports itself; selecting an
// entry from code does not, so a handler can re-select without running again.
#pragma once

#include <QListWidget>
#include <QString>
#include <vector>

namespace tessel::ui {

class FileList : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    // The folder listed, as an absolute path without a trailing separator (except the root).
    // Inside a disk image, the folder that holds it.
    QString path() const { return path_; }
    // Lists `folder` with no entry selected; leaves a disk image.
    void setPath(const QString& folder);
    // Reads the folder again, or lists the disk's entries again; no entry is selected afterwards.
    void refresh();

    // One file of a disk image as listed: its text and its position among the image's files.
    struct DiskEntry {
        QString text;
        int file = -1;
    };
    // Lists ".." and then `entries` (sorted as the folder's names are) in place of the folder's
    // files, with no entry selected. `diskName` is the image's name in the folder.
    void listDisk(const QString& diskName, std::vector<DiskEntry> entries);
    bool insideDisk() const { return !diskName_.isEmpty(); }
    // The image's name in path(); empty outside a disk.
    QString diskName() const { return diskName_; }
    // Inside a disk: whether ".." is the selected entry, and the position among the image's files
    // of the selected entry's file (-1 for "..", for none, and outside a disk).
    bool parentSelected() const;
    int selectedDiskFile() const;
    // Selects the entry of the image's file at `file`; none when it is not listed.
    void selectDiskFile(int file);

    // The selected entry's name, empty when none is selected.
    QString fileName() const;
    // The selected entry's position, -1 when none is selected.
    int selectedIndex() const;
    // Selects the entry at `index`; -1 or a position past the end selects none.
    void selectIndex(int index);

    // The selected entry, to be selected again after the list may have changed.
    struct Remembered {
        int index = -1;
        QString name;
    };
    Remembered remember() const { return {selectedIndex(), fileName()}; }
    // Selects the remembered entry again: at its position while the list still holds it there.
    // Where files were added or removed meanwhile, the entry of the same name is selected
    // instead, and none once that file is gone, so a later command never acts on another file
    // that moved into its place.
    void selectAgain(const Remembered& entry);

signals:
    // The user clicked an entry with the mouse.
    void fileClicked();
    // The user double-clicked an entry (the click before it has been reported).
    void fileDoubleClicked();

private:
    QString path_;
    QString diskName_;
    std::vector<DiskEntry> diskEntries_;
};

}  // namespace tessel::ui
