// The main window: the file list on the left, the preview of the selected file in the middle and
// the frame of tool buttons on the right. It holds the controls and the handlers (one group per
// file), which read as "select, then show" and "export, then report"; each feature's state and
// logic is a class of ui/model/ with no widget, which the handlers bind to the controls. The
// controls are private; each has its design name as its objectName (an element of a group its
// index too, as in "BinButton(0)"), by which tests find it. docs/names.md lists every name and
// where it lives.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "codec/screen_layout.h"
#include "formats/file_error.h"
#include "ui/model/zoom.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QImage;
class QLabel;
class QPushButton;
class QMouseEvent;
class QCloseEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QResizeEvent;

namespace tessel::platform {
class Platform;
}

namespace tessel::selection {
struct Selection;
struct HardwareView;
struct PictureCanvas;
enum class ExportKind;
}  // namespace tessel::selection

namespace tessel::ui {

struct ModMain;
struct ToolButtons;
struct ListedEntry;
class CaptionFrame;
class ClickLabel;
class ColourBox;
class CommandButton;
class FileList;
class FitOptionsButton;
class FolderList;
class ImageBox;
class LineControl;
class WindowPictures;
class ShownScreen;
class ColourPicker;
class DiskBrowser;
class ViewNote;
class RememberedChoices;
enum class PickedPreview;

class FrmMain : public QWidget {
    Q_OBJECT

public:
    // Builds the window and runs Form_Load.
    FrmMain(ModMain& state, platform::Platform& platform, QWidget* parent = nullptr);
    ~FrmMain() override;

    ModMain& state() { return state_; }
    platform::Platform& platform() { return platform_; }

    // The folder of File1, "/" and the selected file name (empty when none is selected). Inside a
    // disk image, the copy of the selected file on the PC's disk (disk_browsing.cpp), or the
    // folder and "/" for ".." or a file that cannot be taken out.
    QString selectedPath() const;
    // The canvas and the preview of mode 0, 1 or 2.
    QImage& canvasOfMode(int mode);
    ImageBox* previewOfMode(int mode) const;

    // Start-up and file selection (frm_main.cpp, file_selection.cpp).
    void Form_Load();
    void File1_Click();
    // The check box "As the CPC shows it": the selected file selected again in the other view.
    void switchView();
    // Opening the window on one file (open_at_start.cpp): the entry of that exact name selected
    // as a click selects it; false when the folder has none.
    bool selectFileAtStart(const QString& fileName);
    // Start-up after the window is shown: with no folder or file given on the command line, the
    // folder remembered from the last run is listed when it can still be listed (else the current
    // folder stays, without a message); then a given file is selected (remembered_choices.cpp).
    void openAtStart(bool folderGiven, const QString& fileName);
    // Opening the window inside a disk image of the folder (`tessel GAMES.DSK:TITLE.SCR`): the
    // disk opened and its file `name` (in `user`, or as DiskImage::find looks for it) selected as
    // a click selects it; false when the disk cannot be opened or has no such file.
    bool selectDiskFileAtStart(const QString& diskName, const std::string& name,
                               std::optional<std::uint8_t> user);

    // Disk images in the file list (disk_browsing.cpp): a double click (or Enter) on a .dsk lists
    // the files inside it, one on ".." goes back to the folder.
    void File1_DblClick();

    // Folder picker and file deletion.
    void Image2_Click();
    void SelPath_Change();
    void ValDir_Click();
    void Image3_Click();

    // Offset browsing (offset_browsing.cpp): `keyCode` is the Qt key; setting it to 0 consumes
    // the key press.
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift);

    // The decoder procedures (screen_drawing.cpp): 16383 bytes of the file from the 1-based
    // `position` (129 behind an AMSDOS header, 49409 in a plain snapshot), painted into the canvas
    // of the mode in the current inks and given to that mode's preview. A file that cannot give a
    // screen is reported with "Not a legal CPC picture !" and leaves canvas and preview as they
    // were; either way the call returns normally, true when the screen was drawn.
    bool DrawMode0Screen(const QString& path, std::int32_t position);
    bool DrawMode1Screen(const QString& path, std::int32_t position);
    bool DrawMode2Screen(const QString& path, std::int32_t position);
    // The same for the screen memory (CPC address 0xC000) of a snapshot; `mode` is 0, 1 or 2.
    bool drawSnapshotScreen(int mode, const QString& path);

    // The one way the window writes CPC screen data (export_screen.cpp): ScreenCPC matched exactly
    // against the four working pen colours, then a beep and one run of pending events, then the
    // writer of `kind`. A failure shows "Not a legal CPC picture !" and disables "BIN to BMP" and
    // "BIN/SNA to TXT"; the call always returns normally. A hex listing leaves the long form of
    // the path in `path`; only a patch uses `position`.
    void ExportScreen(QString& path, std::int32_t position, selection::ExportKind kind);

    // Tool commands (tool_commands.cpp): `index` 0 "BIN to BMP", 1 "BIN/SNA to TXT", 2 "SNA to
    // BIN"; "BMP to BIN"; "Change Memory screen.".
    void BinButton_Click(int index);
    void Command1_Click();
    void SNAButton_Click();

    // Pen panel and colour picker; positions in pixels of the control that reports them.
    void CapImg_Click(int index);
    void GetColor_MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, QPointF position);
    void GetColor_MouseDown(Qt::MouseButtons button, Qt::KeyboardModifiers shift, QPointF position);
    void Form_MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, QPointF position);
    void Picture1_Click();

    // The picture fitter (picture_fitting.cpp): the shown picture drawn in the inks of the fit's
    // mode into that mode's canvas and preview, with the pens set to their colours.
    void fitPicture();

    // The preview's zoom (zoom.cpp); setting it emits zoomChanged when it changes. From 2x on the
    // window can be resized; at 1x it has its designed size again.
    Zoom zoom() const { return zoom_; }
    void setZoom(Zoom zoom);
    // Ctrl++ (or Ctrl+=), Ctrl+- and Ctrl+0: the next zoom up, down, or 1x; false for any other
    // key.
    bool zoomKey(int key, Qt::KeyboardModifiers shift);

signals:
    void zoomChanged(Zoom zoom);

protected:
    // Reports moves over the window's own area to Form_MouseMove (pen_panel.cpp).
    void mouseMoveEvent(QMouseEvent* event) override;
    // A file dropped on the window is selected in its folder, a folder dropped is listed
    // (drag_and_drop.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The choices are kept once more as the window closes (remembered_choices.cpp).
    void closeEvent(QCloseEvent* event) override;
    // From 2x on: the controls follow the window's size, and a fitted preview its new area.
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void nameControls();
    void createPenPanel();
    void createFitControls(QPoint inside);
    // The pen panel for a screen of `pens` pens: the four pen boxes (two of them for 2), or for 16
    // the swatches of all the pens in their place (picture_fitting.cpp).
    void showPenBoxes(int pens);
    // "BMP to BIN" after a fit in mode 0 or 2, or a self-displaying one (export_screen.cpp): the
    // fitted screen in its mode, its palette file, and with self-display the routine inside the
    // screen and the BASIC loader beside it.
    void exportFittedScreen(const QString& path);
    void createTools();

    // What selecting a file starts from: no tools, no border, panel, fit or hardware view.
    void resetShown();
    // Disk images (disk_browsing.cpp).
    // Where File1 stands, for the disk's naming rules.
    ListedEntry listedEntry() const;
    // The selected .dsk opened, or the reason it cannot be, told to the user.
    void openDisk();
    // Back to the folder that holds the disk, with the disk's entry selected.
    void leaveDisk();
    // The folder listed changes: the disk is left and nothing of it stays shown.
    void forgetDisk();
    // No preview and no note, as for ".." or a file that cannot be taken out of the disk.
    void showNothing();
    // Whether Enter on the selected entry opens a disk or goes back out of one.
    bool selectedOpensLikeFolder() const;
    // Selecting inside a disk: false, after telling the user why when it is a file, when the
    // entry gives nothing to show.
    bool selectDiskEntry();
    // The path the tool commands name their outputs after: the selected path, or inside a disk
    // the CPC file's name in the folder that holds the disk.
    QString outputPath() const;
    // A path as messages name it: the copy of a file inside a disk as "DISK.dsk:NAME".
    QString nameShown(const QString& path) const;
    // An export's writer; inside a disk a hex listing is titled after the copy it lists and
    // written beside the disk as `path`.txt.
    formats::Status writeExportOf(selection::ExportKind kind, const QString& path,
                                  std::int32_t position, const codec::ScreenBytes& screen);

    // Sets ScreenMode, the 16 pen inks and the border colour from a selected snapshot's header;
    // false, after telling the user, when the snapshot could not be read at all.
    bool ReadSnaHeader(const QString& path, const selection::Selection& selected);
    // Sets all five buttons; enables those in `buttons` and leaves the others as they are.
    void setToolButtons(const ToolButtons& buttons);
    void enableToolButtons(const ToolButtons& buttons);
    void showPreviewOf(std::uint8_t screenMode);
    void showPicture(const QString& path, const selection::Selection& selected);
    void showSnapshot(const QString& path, const selection::Selection& selected);
    void showScreenFile(const selection::Selection& selected);
    // The hardware view of a selected snapshot or screen file (file_selection.cpp).
    void showHardwareView(const QString& path, selection::Selection selected);
    void showHardwarePicture(const selection::HardwareView& view);
    void showViewNote(const selection::Selection& selected);
    void fitViewNote();
    // The window at its designed size, or grown so that a hardware picture of `picture` pixels
    // and its border frame fit beside the file list and left of the tools (frm_main.cpp).
    void layOutFor(QSize picture);
    // The tools frame, the file list, the pen panel, the banner and the note for a window grown
    // by `growth` beyond its designed size.
    void placeForGrowth(QSize growth);
    // The previews (and the picker's copy) at the chosen zoom, and the window laid out for the
    // one shown (frm_main.cpp). Run after anything that changes what the preview shows or its size.
    void applyZoom();
    // A preview's picture at 1x in the shape of CPC pixels: mode-1 units across.
    QSize shapeOf(const ImageBox* preview) const;
    // The scale of the last fitted preview (1 when none), for the keys' next zoom up or down.
    double fitScale() const;
    // The preview that the colour picker's copy stands in for, while it picks.
    ImageBox* pickedPreview() const;
    ImageBox* previewOf(PickedPreview preview) const;
    void reportUnloadablePicture(const QString& path, const selection::PictureCanvas& picture);

    // The decoders' shared steps: the screen, or the failure path.
    bool showScreen(int mode, const formats::Result<codec::ScreenBytes>& screen);
    // The failure path shared by the decoders and the export: one message whatever failed, and the
    // two buttons that need a shown screen turned off.
    void showLoadError();
    // The same box with the reason below the designed text: "file: why".
    void showLoadError(const QString& reason);

    // The tool commands in the hardware view (export_screen.cpp, tool_commands.cpp): what is
    // shown is what is written. A screen file or hex listing of the displayed area laid out as a
    // standard screen, a warning when its size differs; a patch through the target's CRTC.
    void exportShownHardware(QString& path, selection::ExportKind kind);
    void patchShownHardware();
    QString askPatchSource();

    // Tool commands (tool_commands.cpp).
    void connectToolCommands();
    bool placePatchPicture(const QString& source);
    void saveShownPreview(const QString& bmpPath);

    // Lists `folder` as the folder picker changes to it: the current folder, SelPath and File1,
    // and keeps it as the last folder; false, changing nothing, when it cannot be listed and
    // entered, after saying so when `reportFailure` (folder_picker.cpp).
    bool changeFolder(const QString& folder, bool reportFailure);
    void openDropped(const QString& path);

    // Remembered choices (remembered_choices.cpp): the last folder, the zoom, "As the CPC shows
    // it" and the Fit options, set from the platform's store at start and written back whenever one
    // changes.
    void restoreChoices();
    void connectRememberedChoices();
    void rememberFolder();
    void rememberFitOptions();
    void rememberChoices();

    // A shortcut for each command, acting as a click on its control while that is enabled and
    // shown, and named in the control's tool tip (shortcuts.cpp).
    void createShortcuts();

    // Controls placed on the window.
    FileList* File1 = nullptr;
    ImageBox* Image2 = nullptr;  // folder command icon
    ImageBox* Image3 = nullptr;  // delete command icon
    FolderList* SelPath = nullptr;
    ClickLabel* ValDir = nullptr;
    ColourBox* Border = nullptr;  // the snapshot's border colour, behind the previews
    ImageBox* CPCImage = nullptr;
    ImageBox* CPCImage0 = nullptr;
    ImageBox* CPCImage2 = nullptr;
    ImageBox* Image1 = nullptr;  // banner
    QFrame* PicturePanel = nullptr;
    CaptionFrame* Frame = nullptr;
    ImageBox* GetColor = nullptr;
    ColourBox* PicCap = nullptr;

    // The pen panel inside PicturePanel.
    std::array<QLabel*, 4> PEN{};
    std::array<ColourBox*, 4> CapImg{};
    ColourBox* Picture1 = nullptr;
    // In place of the pen boxes after a mode-0 fit: pens 0 to 7 above, 8 to 15 below.
    std::array<ColourBox*, 16> inkSwatch{};
    QPushButton* fitButton = nullptr;
    FitOptionsButton* fitOptions = nullptr;

    // Inside Frame: "BIN to BMP", "BIN/SNA to TXT", "SNA to BIN"; "BMP to BIN";
    // "Change Memory screen.".
    std::array<CommandButton*, 3> BinButton{};
    CommandButton* Command1 = nullptr;
    CommandButton* SNAButton = nullptr;
    QLabel* Labelinfo = nullptr;
    std::array<LineControl*, 8> Line1{};
    QCheckBox* hardwareBox = nullptr;  // "As the CPC shows it"
    QComboBox* zoomBox = nullptr;      // "1×", "2×", "3×", "Fit to window"

    // The hardware view's picture, one screen pixel per CPC pixel across (two in mode 0), in
    // place of the three previews; and the note on why the file looks different there.
    ImageBox* hardwarePreview = nullptr;
    QLabel* viewNote = nullptr;

    ModMain& state_;
    platform::Platform& platform_;
    // The features' state and logic (ui/model/): what is shown and what the tools write (the
    // only writer of ModMain's mode, inks, pens and view position), the colour picker, the disk
    // listed, the note, and the choices kept between runs.
    std::unique_ptr<ShownScreen> shown_;
    std::unique_ptr<ColourPicker> picker_;
    std::unique_ptr<DiskBrowser> disk_;
    std::unique_ptr<ViewNote> note_;
    std::unique_ptr<RememberedChoices> choices_;
    std::unique_ptr<WindowPictures> pictures_;
    Zoom zoom_ = Zoom::One;
    // Set while the window lays itself out, so that its own resizes do not start it again.
    bool layingOut_ = false;
};

}  // namespace tessel::ui
