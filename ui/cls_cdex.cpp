/*
 * Runs the dialogs by copying the object's properties into a platform call and storing the answer
 * back in the same members. Open and save share one path: PrepareFileDialog() fills the record,
 * then runFileDialog() has requestOf() translate it for the platform. An empty optional from the
 * platform means the user cancelled. The Show methods that open a dialog swallow exceptions, apart
 * from ShowSave(), which passes them to its caller.
 */
#include "ui/cls_cdex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <algorithm>

#include "platform/canvas.h"
#include "ui/name_filters.h"

namespace tessel::ui {

namespace {

// The hook and template bits: no hook procedure and no dialog template is ever asked for.
constexpr std::uint32_t kHookAndTemplateFlags = 0x20 | 0x40 | 0x80;
// Longest face name the font dialog gives back.
constexpr qsizetype kMaxFontNameLength = 79;

// Undoes the NUL padding of the record's text fields. Text without a NUL comes back whole, and
// text that starts with one comes back empty.
QString textBeforeNul(const QString& text) {
    const qsizetype end = text.indexOf(QChar(0));
    return end < 0 ? text : text.left(end);
}

// A negative count gives an empty text, so a file name longer than the buffer is simply left
// unpadded, not cut.
QString nuls(qsizetype count) { return QString(std::max<qsizetype>(count, 0), QChar(0)); }

// Only the fields set here reach the dialog; the record's flags and buffer sizes are not passed
// on.
platform::FileDialogRequest requestOf(const FileDialogRecord& record) {
    platform::FileDialogRequest request;
    // Gives null when the id belongs to no widget of this program, and the dialog then has no
    // owner.
    request.owner = QWidget::find(record.owner);
    request.title = record.title;
    request.directory = record.initialDir;
    request.fileName = textBeforeNul(record.file);
    const QStringList filters = nameFiltersOfRecord(record.filter);
    // Qt expects its name filters in one string, separated by two semicolons.
    request.filter = filters.join(QStringLiteral(";;"));
    request.selectedFilter = selectedNameFilter(filters, record.filterIndex);
    request.defaultSuffix = record.defaultExtension;
    return request;
}

}  // namespace

void clsCDEx::setAction(std::int32_t code) {
    try {
        switch (code) {
            case 1:
                ShowOpen();
                break;
            case 2:
                ShowSave();
                break;
            case 3:
                // ShowColor() ignores its arguments and starts from rgbResult_, so these values
                // are only fillers.
                ShowColor(0, true, false, false, 0);
                break;
            case 4:
                ShowFont();
                break;
            case 5:
                ShowPrinter();
                break;
            case 6:
                ShowHelp();
                break;
            case 7:
                ShowAbout();
                break;
            case 8:
                ShowFolder();
                break;
            case 9:
                ShowFormat(0, 0, 0);
                break;
            case 10:
                ShowIcon();
                break;
            case 11:
                ShowObjectProp({}, {});
                break;
            case 12:
                ShowRestart();
                break;
            case 13:
                ShowRun();
                break;
            case 14:
                ShowShutDown();
                break;
            default:
                // Matters most for ShowSave(), which lets its errors out. When it throws, the file
                // name is left as it was, even with cancelError_ set.
                break;
        }
    } catch (...) {  // an assignment to Action never fails
    }
}

void clsCDEx::PrepareFileDialog() {
    FileDialogRecord& r = fileDialogRecord_;
    // Starting from a blank record keeps anything from the previous dialog out of this one.
    r = FileDialogRecord{};
    r.recordSize = kFileDialogRecordSize;
    r.owner = hOwner_;
    // Clears the three bits and leaves the others alone: 0x62 becomes 0x02. flags_ itself keeps
    // what the caller set.
    r.flags = static_cast<std::uint32_t>(flags_) & ~kHookAndTemplateFlags;
    r.defaultExtension = defaultExt_;
    // The fallback goes only into the record; initDir_ stays empty, so a caller still reads back
    // what it set.
    r.initialDir = initDir_.isEmpty()
                       ? QDir::toNativeSeparators(QCoreApplication::applicationDirPath())
                       : initDir_;
    r.file = filename_ + nuls(kFileBufferSize - filename_.size());
    r.fileSize = kFileBufferSize;
    r.fileTitle = nuls(kFileBufferSize);
    r.fileTitleSize = kFileBufferSize;
    // The replacement works on a copy, so filter_ keeps its bars. "Screens|*.scr" becomes two
    // parts with a NUL between them and two NULs at the end, which mark the end of the list.
    r.filter = QString(filter_).replace(QLatin1Char('|'), QChar(0)) + nuls(2);
    r.filterIndex = static_cast<std::uint32_t>(filterIndex_);
    r.title = dialogTitle_;
}

// Takes the platform method as a member pointer, so open and save differ only in that argument.
// PrepareFileDialog() must run first, because the request is built from the record.
bool clsCDEx::runFileDialog(FileDialog dialog) {
    const std::optional<QString> chosen = (platform_.*dialog)(requestOf(fileDialogRecord_));
    lastResult_ = chosen ? 1 : 0;
    if (!chosen) return false;
    // The path comes back whole, whatever its length.
    fileTitle_ = QFileInfo(*chosen).fileName();
    // Only the properties take the chosen path; the record still shows what the dialog was started
    // with.
    filename_ = *chosen;
    return true;
}

void clsCDEx::ShowOpen() {
    try {
        PrepareFileDialog();
        runFileDialog(&platform::Platform::openFileName);
    } catch (...) {  // ends quietly; Filename and FileTitle keep what they held
    }
}

void clsCDEx::ShowSave() {
    PrepareFileDialog();
    // The dialog call has to stand first in the condition: with cancelError_ false on the left, &&
    // would skip it and no dialog would open.
    if (!runFileDialog(&platform::Platform::saveFileName) && cancelError_) filename_.clear();
}

std::int32_t clsCDEx::ShowFormat(std::int32_t, std::int32_t, std::int32_t) { return 0; }

QString clsCDEx::ShowFolder() {
    try {
        const std::optional<QString> chosen =
            platform_.chooseFolder(owner(), dialogPrompt_, initDir_);
        // This result goes to prtCancel_ and not to lastResult_, so a folder choice does not
        // disturb the outcome of the other dialogs.
        prtCancel_ = chosen ? 1 : 0;
        // File dialogs start from the same member, so the next one opens in the folder chosen
        // here.
        if (chosen) initDir_ = *chosen;
    } catch (...) {
    }
    return {};
}

std::int32_t clsCDEx::BrowseCallbackProc(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}

// The Windows version opens property sheets or control-panel programs; nothing is started here.
void clsCDEx::ShowObjectProp(const QString&, const QString&) {}

void clsCDEx::ShowAbout() {
    try {
        // The NUL stays in appName_ after the call, but textBeforeNul() removes it again, so the
        // platform is given an empty title.
        if (appName_.isEmpty()) appName_ = QString(QChar(0));
        platform_.showAbout(owner(), textBeforeNul(appName_), dialogPrompt_);
    } catch (...) {
    }
}

void clsCDEx::ShowColor(std::int32_t, bool, bool, bool, std::int32_t) {
    try {
        // QRgb keeps red in bits 16 to 23, while rgbResult_ has it in the low byte. Without the
        // conversion in both directions, red and blue would change places.
        const std::optional<QRgb> chosen =
            platform_.chooseColour(owner(), codec::toQtPixel(rgbResult_));
        lastResult_ = chosen ? 1 : 0;
        if (chosen) rgbResult_ = codec::fromQtPixel(*chosen);
    } catch (...) {
    }
}

void clsCDEx::ShowFont() {
    try {
        QFont initial;
        // An empty name or a size of 0 or less is not passed on, so the dialog then starts from
        // the application's default family or size.
        if (!fontName_.isEmpty()) initial.setFamily(fontName_);
        if (fontSize_ > 0) initial.setPointSize(fontSize_);
        initial.setBold(bold_);
        initial.setItalic(italic_);
        initial.setUnderline(underline_);
        initial.setStrikeOut(strikeThru_);
        const std::optional<QFont> chosen = platform_.chooseFont(owner(), initial);
        lastResult_ = chosen ? 1 : 0;
        // Leaves before any font property is touched, so a cancel changes only lastResult_.
        if (!chosen) return;
        // QFontInfo describes the font the system really matched, so the stored name can differ
        // from the family that was asked for.
        const QFontInfo made(*chosen);
        italic_ = chosen->italic();
        underline_ = chosen->underline();
        strikeThru_ = chosen->strikeOut();
        // pointSizeF() is -1 for a font sized in pixels; the matched font's point size is used
        // then.
        const double points = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : made.pointSizeF();
        // A choice of 10.5 points is stored as 10.
        fontSize_ = static_cast<std::int32_t>(points);  // whole points, the fraction dropped
        bold_ = chosen->bold();
        fontName_ = made.family().left(kMaxFontNameLength);
    } catch (...) {
    }
}

}  // namespace tessel::ui
