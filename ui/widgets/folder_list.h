// The folder list: the chain of folders from the root down to the current folder, then the
// current folder's subfolders. Activating an entry (double click, Enter) makes it the current
// folder.
#pragma once

#include <QListWidget>
#include <QString>

namespace tessel::ui {

class FolderList : public QListWidget {
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return path_; }
    // Lists `folder`; reports pathChanged when the current folder is not the same as before.
    void setPath(const QString& folder);
    // Reads the folders again; the current folder stays.
    void refresh();

signals:
    void pathChanged();

private:
    QString path_;
};

}  // namespace tessel::ui
