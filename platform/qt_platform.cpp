/*
 * Carries out the Platform services with Qt's static dialog helpers, QApplication and QSettings.
 * Opening and saving files share one path, runFileDialog, which builds a dialog, has
 * configureFileDialog set it up and turns the outcome into an optional path. Cancelling a chooser
 * becomes an empty optional, whatever way Qt itself signals it.
 */
#include "platform/qt_platform.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QSettings>

namespace tessel::platform {

void QtPlatform::showError(QWidget* owner, const QString& text, const QString& title) {
    // Qt takes the title before the text, the reverse of this interface's order.
    QMessageBox::critical(owner, title, text, QMessageBox::Ok);
}

void QtPlatform::showWarning(QWidget* owner, const QString& text, const QString& title) {
    QMessageBox::warning(owner, title, text, QMessageBox::Ok);
}

bool QtPlatform::askYesNo(QWidget* owner, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::Yes);
    // Any outcome other than Yes, such as closing the box, counts as false.
    return box.exec() == QMessageBox::Yes;
}

void QtPlatform::beep() { QApplication::beep(); }

// Handlers of the queued events run inside this call, so state the caller relies on may have
// changed when it returns.
void QtPlatform::processPendingEvents() { QApplication::processEvents(); }

void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool saving) {
    // CPC files come with upper- and lower-case names alike: "*.BMP" must offer "title.bmp" on a
    // case-sensitive file system too. Qt's own dialog matches name filters without regard to case
    // (a native one may not), so it is used everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Clears only the case flag and keeps the dialog's other filter bits.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setWindowTitle(request.title);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type a name that does not exist yet, which saving needs; ExistingFile
    // insists on a file that is there.
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The directory is set before the file name, since a bare name is selected within the dialog's
    // current directory.
    if (!request.directory.isEmpty()) dialog.setDirectory(request.directory);
    if (!request.filter.isEmpty())
        dialog.setNameFilters(request.filter.split(QStringLiteral(";;")));
    // Selecting picks among the filters already installed, so this must follow setNameFilters.
    if (!request.selectedFilter.isEmpty()) dialog.selectNameFilter(request.selectedFilter);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    // The suffix is added only to a typed name that has none.
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setWindowModality(Qt::ApplicationModal);
}

namespace {

std::optional<QString> runFileDialog(const FileDialogRequest& request, bool saving) {
    QFileDialog dialog(request.owner);
    configureFileDialog(dialog, request, saving);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

}  // namespace

std::optional<QString> QtPlatform::openFileName(const FileDialogRequest& request) {
    return runFileDialog(request, false);
}

std::optional<QString> QtPlatform::saveFileName(const FileDialogRequest& request) {
    return runFileDialog(request, true);
}

std::optional<QRgb> QtPlatform::chooseColour(QWidget* owner, QRgb initial) {
    // fromRgb ignores the alpha of `initial`, so 0x00FF8000 opens as opaque 0xFFFF8000; rgb()
    // likewise returns full alpha.
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(initial), owner);
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!chosen.isValid()) return std::nullopt;
    return chosen.rgb();
}

std::optional<QFont> QtPlatform::chooseFont(QWidget* owner, const QFont& initial) {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, initial, owner);
    // After a cancel getFont still returns a usable font, so only the flag tells a choice from
    // none.
    if (!chosen) return std::nullopt;
    return font;
}

std::optional<QString> QtPlatform::chooseFolder(QWidget* owner, const QString& title,
                                                const QString& startFolder) {
    const QString folder = QFileDialog::getExistingDirectory(owner, title, startFolder);
    if (folder.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(folder);
}

void QtPlatform::showAbout(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox::about(owner, title, text);
}

QString QtPlatform::currentDirectory() const { return QDir::currentPath(); }

bool QtPlatform::setCurrentDirectory(const QString& path) { return QDir::setCurrent(path); }

namespace {

// Made for each call: QSettings shares its cache within the process and writes a change out when
// the object goes, so a choice is on disk even when the program is ended without closing.
QSettings rememberedChoices() {
    return QSettings(QStringLiteral("Tessel"), QStringLiteral("Tessel"));
}

}  // namespace

QVariant QtPlatform::setting(const QString& key) const { return rememberedChoices().value(key); }

void QtPlatform::setSetting(const QString& key, const QVariant& value) {
    rememberedChoices().setValue(key, value);
}

}  // namespace tessel::platform
