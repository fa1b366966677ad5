// The file list: the regular files (not folders) of one folder, sorted by name ignoring case,
// with at most one entry selected. Only a click by the user reports itself; selecting an entry
// from code does not, so a handler can re-select without running again.
#pragma once

#include <QListWidget>
#include <QString>

namespace tessel::ui {

class FileList : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    // The folder listed, as an absolute path without a trailing separator (except the root).
    QString path() const { return path_; }
    // Lists `folder` with no entry selected.
    void setPath(const QString& folder);
    // Reads the folder again; no entry is selected afterwards.
    void refresh();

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

private:
    QString path_;
};

}  // namespace tessel::ui
