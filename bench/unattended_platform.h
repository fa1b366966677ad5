// A Platform for timing the window: nothing is modal and nothing waits for a user. Pending events
// are processed as the program processes them, so repaints count in every figure; a message box
// is only counted, so that a benchmark can tell that its path went wrong.
#pragma once

#include <utility>

#include "platform/platform.h"

namespace tessel::bench {

class UnattendedPlatform final : public platform::Platform {
public:
    explicit UnattendedPlatform(QString folder) : folder_(std::move(folder)) {}

    int errorsShown() const { return errorsShown_; }

    void showError(QWidget*, const QString&, const QString&) override { ++errorsShown_; }
    void showWarning(QWidget*, const QString&, const QString&) override {}
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    void beep() override {}
    void processPendingEvents() override;
    std::optional<QString> openFileName(const platform::FileDialogRequest&) override { return {}; }
    std::optional<QString> saveFileName(const platform::FileDialogRequest&) override { return {}; }
    std::optional<QRgb> chooseColour(QWidget*, QRgb) override { return {}; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return {}; }
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&) override {
        return {};
    }
    void showAbout(QWidget*, const QString&, const QString&) override {}
    QString currentDirectory() const override { return folder_; }
    bool setCurrentDirectory(const QString&) override { return false; }
    // Every run starts from the designed choices, whatever a user keeps.
    QVariant setting(const QString&) const override { return {}; }
    void setSetting(const QString&, const QVariant&) override {}

private:
    QString folder_;
    int errorsShown_ = 0;
};

}  // namespace tessel::bench
