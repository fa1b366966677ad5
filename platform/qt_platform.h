// The Platform of the running program, on Qt's message boxes, dialogs and event loop; the
// remembered choices in QSettings under organisation and application "Tessel" (on Linux
// ~/.config/Tessel/Tessel.conf, or under $XDG_CONFIG_HOME).
#pragma once

#include "platform/platform.h"

class QFileDialog;

namespace tessel::platform {

// Sets up a file dialog as openFileName (or, when `saving`, saveFileName) runs it.
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool saving);

class QtPlatform final : public Platform {
public:
    void showError(QWidget* owner, const QString& text, const QString& title) override;
    void showWarning(QWidget* owner, const QString& text, const QString& title) override;
    bool askYesNo(QWidget* owner, const QString& text, const QString& title) override;
    void beep() override;
    void processPendingEvents() override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QRgb> chooseColour(QWidget* owner, QRgb initial) override;
    std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) override;
    std::optional<QString> chooseFolder(QWidget* owner, const QString& title,
                                        const QString& startFolder) override;
    void showAbout(QWidget* owner, const QString& title, const QString& text) override;
    QString currentDirectory() const override;
    bool setCurrentDirectory(const QString& path) override;
    QVariant setting(const QString& key) const override;
    void setSetting(const QString& key, const QVariant& value) override;
};

}  // namespace tessel::platform
