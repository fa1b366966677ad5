// The standard-dialog object: a caller sets properties, calls one Show method and reads the
// results back from the properties. The dialogs run through the platform layer; those that have
// no counterpart on this platform (help, printer, format, change icon, object properties,
// restart, run, shut down) do nothing, and none of them ever starts a program.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

#include "codec/colour.h"
#include "platform/platform.h"
#include "ui/file_dialog_record.h"

namespace tessel::ui {

class clsCDEx {
public:
    explicit clsCDEx(platform::Platform& platform) : platform_(platform) {}

    // Runs one dialog by its code, 1 (open) to 14 (shut down), with every error trapped; any other
    // code does nothing.
    void setAction(std::int32_t code);

    // A cancelled ShowSave empties Filename when this is true; ShowOpen ignores it.
    bool CancelError() const { return cancelError_; }
    void setCancelError(bool value) { cancelError_ = value; }
    // The owner window of the dialogs, by its native id.
    WId hOwner() const { return hOwner_; }
    void setHOwner(WId value) { hOwner_ = value; }
    // 0 after a cancelled ShowFolder, not 0 after one in which a folder was chosen.
    std::int32_t PrtCancel() const { return prtCancel_; }
    // Option bits; the file dialogs never get 0x20, 0x40 or 0x80 (hook and template).
    std::int32_t flags() const { return flags_; }
    void setFlags(std::int32_t value) { flags_ = value; }
    QString DialogTitle() const { return dialogTitle_; }
    void setDialogTitle(const QString& value) { dialogTitle_ = value; }
    QString DialogPrompt() const { return dialogPrompt_; }
    void setDialogPrompt(const QString& value) { dialogPrompt_ = value; }
    QString AppName() const { return appName_; }
    void setAppName(const QString& value) { appName_ = value; }
    std::int32_t hIcon() const { return hIcon_; }
    void setHIcon(std::int32_t value) { hIcon_ = value; }

    bool Bold() const { return bold_; }
    void setBold(bool value) { bold_ = value; }
    QString FontName() const { return fontName_; }
    void setFontName(const QString& value) { fontName_ = value; }
    std::int32_t FontSize() const { return fontSize_; }  // points
    void setFontSize(std::int32_t value) { fontSize_ = value; }
    bool Italic() const { return italic_; }
    void setItalic(bool value) { italic_ = value; }
    bool StrikeThru() const { return strikeThru_; }
    void setStrikeThru(bool value) { strikeThru_ = value; }
    bool Underline() const { return underline_; }
    void setUnderline(bool value) { underline_ = value; }

    // Added by the file dialogs to a name typed without an extension.
    QString DefaultExt() const { return defaultExt_; }
    void setDefaultExt(const QString& value) { defaultExt_ = value; }
    // The name the file dialogs start with, and the chosen file's full path afterwards.
    QString Filename() const { return filename_; }
    void setFilename(const QString& value) { filename_ = value; }
    // The chosen file's name without its folder.
    QString FileTitle() const { return fileTitle_; }
    void setFileTitle(const QString& value) { fileTitle_ = value; }
    // Description and pattern pairs, every part separated by "|".
    QString Filter() const { return filter_; }
    void setFilter(const QString& value) { filter_ = value; }
    // The 1-based pair the file dialogs start with.
    std::int32_t FilterIndex() const { return filterIndex_; }
    void setFilterIndex(std::int32_t value) { filterIndex_ = value; }
    // The folder the file dialogs start in (the program's own when empty); root and result of
    // ShowFolder.
    QString InitDir() const { return initDir_; }
    void setInitDir(const QString& value) { initDir_ = value; }
    // Kept for the caller; no dialog reads it.
    QString SelDir() const { return selDir_; }
    void setSelDir(const QString& value) { selDir_ = value; }
    // 16 or 32: any other value is stored as 32, and a new object reads 32.
    std::int32_t IconSize() const { return iconSize_ == 16 ? 16 : 32; }
    void setIconSize(std::int32_t value) { iconSize_ = value == 16 ? 16 : 32; }

    std::int32_t HelpCommand() const { return helpCommand_; }
    void setHelpCommand(std::int32_t value) { helpCommand_ = value; }
    QString HelpFile() const { return helpFile_; }
    void setHelpFile(const QString& value) { helpFile_ = value; }
    std::int32_t HelpKey() const { return helpKey_; }
    void setHelpKey(std::int32_t value) { helpKey_ = value; }
    // Initial and chosen colour of ShowColor (red in the low byte).
    codec::Rgb rgbResult() const { return rgbResult_; }
    void setRgbResult(codec::Rgb value) { rgbResult_ = value; }

    // No counterpart here: these do nothing.
    void ShowShutDown() {}
    void ShowRestart() {}
    void ShowRun() {}
    std::int32_t ShowFormat(std::int32_t iDrive, std::int32_t iCapacity, std::int32_t iFormatType);
    void ShowIcon() {}
    // The folder browser, starting in InitDir with DialogPrompt as its title: a chosen folder goes
    // to InitDir. Returns an empty text.
    QString ShowFolder();
    std::int32_t FARPROC(std::int32_t pfn) { return pfn; }
    std::int32_t BrowseCallbackProc(std::int32_t hwnd, std::int32_t uMsg, std::int32_t lParam,
                                    std::int32_t lpData);
    void ShowObjectProp(const QString& sObjectName, const QString& sTab);
    // About box: AppName as its title (an empty AppName becomes one NUL character), DialogPrompt
    // as its text.
    void ShowAbout();
    // The open dialog, modal: a chosen file's full path goes to Filename and its name to
    // FileTitle; on a cancel both keep their values. Errors end it quietly.
    void ShowOpen();
    // The save dialog: as ShowOpen, but a cancel empties Filename when CancelError is true, and
    // errors reach the caller.
    void ShowSave();
    void ShowHelp() {}
    // The colour dialog, starting at rgbResult; the chosen colour goes to rgbResult. `Color` and
    // `flags` are not read; Qt's dialog always offers every colour.
    void ShowColor(std::int32_t Color, bool AnyColor, bool FullOpen, bool DisableFullOpen,
                   std::int32_t flags);
    // The font dialog, starting from FontName, FontSize, Bold, Italic, Underline and StrikeThru,
    // which take the chosen font's values. rgbResult stays: Qt's dialog chooses no colour.
    void ShowFont();
    void ShowPrinter() {}

    // The record the last file dialog was set up with.
    const FileDialogRecord& fileDialogRecord() const { return fileDialogRecord_; }

private:
    void PrepareFileDialog();
    using FileDialog =
        std::optional<QString> (platform::Platform::*)(const platform::FileDialogRequest&);
    // True when a file was chosen.
    bool runFileDialog(FileDialog dialog);
    QWidget* owner() const { return QWidget::find(hOwner_); }

    platform::Platform& platform_;

    std::int32_t lastResult_ = 0;
    FileDialogRecord fileDialogRecord_;
    QString filename_;
    QString fileTitle_;
    WId hOwner_ = 0;
    QString dialogTitle_;
    QString filter_;
    QString initDir_;
    QString selDir_;
    QString defaultExt_;
    std::int32_t filterIndex_ = 0;
    QString helpFile_;
    std::int32_t helpCommand_ = 0;
    std::int32_t helpKey_ = 0;
    codec::Rgb rgbResult_ = 0;
    bool italic_ = false;
    bool underline_ = false;
    bool strikeThru_ = false;
    QString fontName_;
    std::int32_t fontSize_ = 0;
    bool bold_ = false;
    QString dialogPrompt_;
    std::int32_t flags_ = 0;
    bool cancelError_ = false;
    std::int32_t hIcon_ = 0;
    QString appName_;
    std::int32_t iconSize_ = 0;
    std::int32_t prtCancel_ = 0;
};

}  // namespace tessel::ui
