// A scripted Platform for tests: answers come from queues filled by the test, every call is
// recorded, and nothing ever waits for a user.
#pragma once

#include <QFont>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace tessel::test_support {

enum class CallKind {
    ShowError,
    ShowWarning,
    AskYesNo,
    Beep,
    ProcessPendingEvents,
    OpenFileName,
    SaveFileName,
    SetCurrentDirectory,
    ChooseColour,
    ChooseFont,
    ChooseFolder,
    ShowAbout,
};

struct PlatformCall {
    CallKind kind;
    QString text;   // message text, the folder asked for, or the folder dialog's start folder
    QString title;  // message or dialog title
    std::optional<platform::FileDialogRequest> dialog;
    std::optional<QRgb> colour;  // the colour dialog's start colour
    std::optional<QFont> font;   // the font dialog's start font
};

class FakePlatform final : public platform::Platform {
public:
    // Answers, used in order. With an empty queue a question is answered No and a dialog is
    // cancelled.
    void queueYesNo(bool yes) { yesNoAnswers_.push_back(yes); }
    void queueOpenFileName(const std::optional<QString>& name) {
        openAnswers_.push_back(name.value_or(QString()));
    }
    void queueSaveFileName(const std::optional<QString>& name) {
        saveAnswers_.push_back(name.value_or(QString()));
    }
    void queueColour(const std::optional<QRgb>& colour) { colourAnswers_.push_back(colour); }
    void queueFont(const std::optional<QFont>& font) { fontAnswers_.push_back(font); }
    void queueFolder(const std::optional<QString>& folder) {
        folderAnswers_.push_back(folder.value_or(QString()));
    }

    // What the program did, in order.
    const std::vector<PlatformCall>& calls() const { return calls_; }
    std::vector<PlatformCall> callsOf(CallKind kind) const;
    std::vector<CallKind> callKinds() const;
    int beeps() const { return count(CallKind::Beep); }
    int pendingEventRuns() const { return count(CallKind::ProcessPendingEvents); }
    int errorsShown() const { return count(CallKind::ShowError); }
    void clearCalls() { calls_.clear(); }

    // Run inside beep() and processPendingEvents(), after the call is recorded: lets a test look
    // at the window at that moment or run another handler there, as queued input would.
    std::function<void()> onBeep;
    std::function<void()> onProcessPendingEvents;
    // Run inside openFileName() and saveFileName(), after the call is recorded: lets a test look
    // at the window while the dialog is open, or make the dialog fail.
    std::function<void()> onFileDialog;

    // The current folder the program sees; setCurrentDirectory changes it only to an existing
    // folder and never touches the process's own.
    QString currentFolder;

    void showError(QWidget* owner, const QString& text, const QString& title) override;
    void showWarning(QWidget* owner, const QString& text, const QString& title) override;
    bool askYesNo(QWidget* owner, const QString& text, const QString& title) override;
    void beep() override;
    void processPendingEvents() override;
    std::optional<QString> openFileName(const platform::FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const platform::FileDialogRequest& request) override;
    std::optional<QRgb> chooseColour(QWidget* owner, QRgb initial) override;
    std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) override;
    std::optional<QString> chooseFolder(QWidget* owner, const QString& title,
                                        const QString& startFolder) override;
    void showAbout(QWidget* owner, const QString& title, const QString& text) override;
    QString currentDirectory() const override { return currentFolder; }
    bool setCurrentDirectory(const QString& path) override;
    QVariant setting(const QString& key) const override;
    void setSetting(const QString& key, const QVariant& value) override;

    // The remembered choices, in memory only: a test fills it to play a later run, or hands it
    // on to a second window.
    std::map<QString, QVariant> settings;

private:
    int count(CallKind kind) const;

    std::vector<PlatformCall> calls_;
    std::deque<bool> yesNoAnswers_;
    std::deque<QString> openAnswers_;  // a null string: cancelled
    std::deque<QString> saveAnswers_;
    std::deque<std::optional<QRgb>> colourAnswers_;
    std::deque<std::optional<QFont>> fontAnswers_;
    std::deque<QString> folderAnswers_;
};

}  // namespace tessel::test_support
