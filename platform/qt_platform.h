// The Platform of the running program, on Qt's message boxes, dialogs and event loop.
#pragma once

#include "platform/platform.h"

namespace tessel::platform {

class QtPlatform final : public Platform {
public:
    void showError(QWidget* owner, const QString& text, const QString& title) override;
    bool askYesNo(QWidget* owner, const QString& text, const QString& title) override;
    void beep() override;
    void processPendingEvents() override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    QString currentDirectory() const override;
    bool setCurrentDirectory(const QString& path) override;
};

}  // namespace tessel::platform
