#include "tests/support/fake_platform.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace tessel::test_support {

namespace {

bool nextYesNo(std::deque<bool>& queue) {
    if (queue.empty()) return false;
    const bool answer = queue.front();
    queue.pop_front();
    return answer;
}

// A cancelled dialog is queued as a null string.
std::optional<QString> nextFileName(std::deque<QString>& queue) {
    if (queue.empty()) return std::nullopt;
    const QString answer = queue.front();
    queue.pop_front();
    if (answer.isNull()) return std::nullopt;
    return answer;
}

}  // namespace

std::vector<PlatformCall> FakePlatform::callsOf(CallKind kind) const {
    std::vector<PlatformCall> matching;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(matching),
                 [kind](const PlatformCall& call) { return call.kind == kind; });
    return matching;
}

std::vector<CallKind> FakePlatform::callKinds() const {
    std::vector<CallKind> kinds;
    for (const PlatformCall& call : calls_) kinds.push_back(call.kind);
    return kinds;
}

int FakePlatform::count(CallKind kind) const {
    return static_cast<int>(std::count_if(
        calls_.begin(), calls_.end(), [kind](const PlatformCall& c) { return c.kind == kind; }));
}

void FakePlatform::showError(QWidget*, const QString& text, const QString& title) {
    calls_.push_back({CallKind::ShowError, text, title, std::nullopt});
}

bool FakePlatform::askYesNo(QWidget*, const QString& text, const QString& title) {
    calls_.push_back({CallKind::AskYesNo, text, title, std::nullopt});
    return nextYesNo(yesNoAnswers_);
}

void FakePlatform::beep() {
    calls_.push_back({CallKind::Beep, {}, {}, std::nullopt});
    if (onBeep) onBeep();
}

void FakePlatform::processPendingEvents() {
    calls_.push_back({CallKind::ProcessPendingEvents, {}, {}, std::nullopt});
    if (onProcessPendingEvents) onProcessPendingEvents();
}

std::optional<QString> FakePlatform::openFileName(const platform::FileDialogRequest& request) {
    calls_.push_back({CallKind::OpenFileName, request.fileName, request.title, request});
    return nextFileName(openAnswers_);
}

std::optional<QString> FakePlatform::saveFileName(const platform::FileDialogRequest& request) {
    calls_.push_back({CallKind::SaveFileName, request.fileName, request.title, request});
    return nextFileName(saveAnswers_);
}

bool FakePlatform::setCurrentDirectory(const QString& path) {
    calls_.push_back({CallKind::SetCurrentDirectory, path, {}, std::nullopt});
    if (!QFileInfo(path).isDir()) return false;
    currentFolder = QDir(path).absolutePath();
    return true;
}

}  // namespace tessel::test_support
