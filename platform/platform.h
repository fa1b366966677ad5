// The system services the window relies on: message boxes, the beep, processing pending events,
// the standard dialogs (file, colour, font, folder, about), the current folder and the store of
// choices remembered between runs. The program uses QtPlatform; tests use a scripted fake.
#pragma once

#include <QFont>
#include <QRgb>
#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

namespace tessel::platform {

// What a file dialog is asked to show. `filter` is in Qt's form: "Text (*.a *.b);;All (*)".
struct FileDialogRequest {
    QWidget* owner = nullptr;
    QString title;
    QString directory;
    QString fileName;
    QString filter;
    QString selectedFilter;
    QString defaultSuffix;
};

class Platform {
public:
    virtual ~Platform();

    // A message box with an error icon and an OK button; returns when the user closes it.
    virtual void showError(QWidget* owner, const QString& text, const QString& title) = 0;
    // A message box with a warning icon and an OK button; returns when the user closes it.
    virtual void showWarning(QWidget* owner, const QString& text, const QString& title) = 0;
    // A message box with Yes and No, Yes the default and no icon; true for Yes.
    virtual bool askYesNo(QWidget* owner, const QString& text, const QString& title) = 0;
    virtual void beep() = 0;
    // Lets the window handle what is queued (repaints, input) before the caller goes on.
    virtual void processPendingEvents() = 0;

    // The chosen file's full path, or nothing when the user cancels.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;

    // The chosen colour (0xFFRRGGBB), or nothing when the user cancels.
    virtual std::optional<QRgb> chooseColour(QWidget* owner, QRgb initial) = 0;
    // The chosen font, or nothing when the user cancels.
    virtual std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) = 0;
    // The chosen folder's full path, or nothing when the user cancels.
    virtual std::optional<QString> chooseFolder(QWidget* owner, const QString& title,
                                                const QString& startFolder) = 0;
    // A box about the program with an OK button; returns when the user closes it.
    virtual void showAbout(QWidget* owner, const QString& title, const QString& text) = 0;

    virtual QString currentDirectory() const = 0;
    virtual bool setCurrentDirectory(const QString& path) = 0;

    // The choices kept between runs, by key ("fit/dither"); an invalid QVariant for a key never
    // set.
    virtual QVariant setting(const QString& key) const = 0;
    virtual void setSetting(const QString& key, const QVariant& value) = 0;
};

}  // namespace tessel::platform
