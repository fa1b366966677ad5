/*
 * Stands in for the user and the desktop: each dialog, beep or change of folder is logged in
 * calls_, and questions are answered from queues the test fills beforehand. An answer is taken
 * only after the call is logged and its hook, if there is one, has run, so a hook sees its own
 * call in the log and can still queue the reply. With nothing queued, a question is answered no
 * and a dialog counts as cancelled. Settings live in a map and leave no trace in the log.
 */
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
    // Null and empty are different in Qt: a queued QString("") is handed back as an answer, and
    // only a null one cancels.
    if (queue.empty()) return std::nullopt;
    const QString answer = queue.front();
    queue.pop_front();
    if (answer.isNull()) return std::nullopt;
    return answer;
}

// For types without a null value to mean "cancelled", since any QRgb can be a real colour: the
// queue holds optionals, and an empty one is the cancel.
template <class T>
std::optional<T> nextAnswer(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    const bool answered = queue.front().has_value();
    // Copied before pop_front(), which destroys the element that front() refers to.
    T answer = answered ? *queue.front() : T();
    queue.pop_front();
    if (!answered) return std::nullopt;
    return answer;
}

// The three optional details start empty; the calls that have a request, a colour or a font fill
// theirs in before logging.
PlatformCall callOf(CallKind kind, const QString& text = {}, const QString& title = {}) {
    return {kind, text, title, std::nullopt, std::nullopt, std::nullopt};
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
    calls_.push_back(callOf(CallKind::ShowError, text, title));
}

void FakePlatform::showWarning(QWidget*, const QString& text, const QString& title) {
    calls_.push_back(callOf(CallKind::ShowWarning, text, title));
}

bool FakePlatform::askYesNo(QWidget*, const QString& text, const QString& title) {
    calls_.push_back(callOf(CallKind::AskYesNo, text, title));
    return nextYesNo(yesNoAnswers_);
}

void FakePlatform::beep() {
    calls_.push_back(callOf(CallKind::Beep));
    if (onBeep) onBeep();
}

void FakePlatform::processPendingEvents() {
    calls_.push_back(callOf(CallKind::ProcessPendingEvents));
    // No real Qt events are processed: whatever should happen at this point has to come from the
    // hook.
    if (onProcessPendingEvents) onProcessPendingEvents();
}

std::optional<QString> FakePlatform::openFileName(const platform::FileDialogRequest& request) {
    PlatformCall call = callOf(CallKind::OpenFileName, request.fileName, request.title);
    call.dialog = request;
    calls_.push_back(call);
    // Runs while the dialog would be open, before the answer is taken; the open and save dialogs
    // share this hook, and the folder dialog does not call it.
    if (onFileDialog) onFileDialog();
    return nextFileName(openAnswers_);
}

std::optional<QString> FakePlatform::saveFileName(const platform::FileDialogRequest& request) {
    PlatformCall call = callOf(CallKind::SaveFileName, request.fileName, request.title);
    call.dialog = request;
    calls_.push_back(call);
    if (onFileDialog) onFileDialog();
    return nextFileName(saveAnswers_);
}

std::optional<QRgb> FakePlatform::chooseColour(QWidget*, QRgb initial) {
    PlatformCall call = callOf(CallKind::ChooseColour);
    // The initial colour is only logged: a cancel gives nullopt, not that colour.
    call.colour = initial;
    calls_.push_back(call);
    return nextAnswer(colourAnswers_);
}

std::optional<QFont> FakePlatform::chooseFont(QWidget*, const QFont& initial) {
    PlatformCall call = callOf(CallKind::ChooseFont);
    call.font = initial;
    calls_.push_back(call);
    return nextAnswer(fontAnswers_);
}

std::optional<QString> FakePlatform::chooseFolder(QWidget*, const QString& title,
                                                  const QString& startFolder) {
    // The start folder is logged as the call's text, where the file dialogs put the file name.
    calls_.push_back(callOf(CallKind::ChooseFolder, startFolder, title));
    return nextFileName(folderAnswers_);
}

void FakePlatform::showAbout(QWidget*, const QString& title, const QString& text) {
    calls_.push_back(callOf(CallKind::ShowAbout, text, title));
}

bool FakePlatform::setCurrentDirectory(const QString& path) {
    calls_.push_back(callOf(CallKind::SetCurrentDirectory, path));
    // A refused path is logged too but leaves currentFolder as it was. The process's own directory
    // never changes, so a relative path is resolved against that and not against currentFolder.
    if (!QFileInfo(path).isDir()) return false;
    currentFolder = QDir(path).absolutePath();
    return true;
}

QVariant FakePlatform::setting(const QString& key) const {
    const auto found = settings.find(key);
    // An unknown key gives an invalid QVariant, and looking it up does not add it to the map.
    return found == settings.end() ? QVariant() : found->second;
}

void FakePlatform::setSetting(const QString& key, const QVariant& value) { settings[key] = value; }

}  // namespace tessel::test_support
