// The main window: the file list on the left, the preview of the selected file in the middle and
// the frame of tool buttons on the right. Controls keep their design names and are public, so the
// handlers (one group per file) and the tests reach them directly.
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "ui/caption_frame.h"
#include "ui/click_label.h"
#include "ui/colour_box.h"
#include "ui/command_button.h"
#include "ui/file_list.h"
#include "ui/fit_options_button.h"
#include "ui/folder_list.h"
#include "ui/image_box.h"
#include "ui/line_control.h"
#include "ui/mod_main.h"
#include "ui/selection_outcome.h"

class QFrame;
class QLabel;
class QPushButton;
class QMouseEvent;

namespace tessel::ui {

class FrmMain : public QWidget {
    Q_OBJECT

public:
    // Builds the window and runs Form_Load.
    FrmMain(ModMain& state, platform::Platform& platform, QWidget* parent = nullptr);

    ModMain& state() { return state_; }
    platform::Platform& platform() { return platform_; }

    // The folder of File1, "/" and the selected file name (empty when none is selected).
    QString selectedPath() const;
    // The canvas and the preview of mode 0, 1 or 2.
    QImage& canvasOfMode(int mode);
    ImageBox* previewOfMode(int mode) const;

    // Start-up and file selection (frm_main.cpp, file_selection.cpp).
    void Form_Load();
    void File1_Click();

    // Folder picker and file deletion.
    void Image2_Click();
    void SelPath_Change();
    void ValDir_Click();
    void Image3_Click();

    // Offset browsing (offset_browsing.cpp): `keyCode` is the Qt key; setting it to 0 consumes
    // the key press.
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift);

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

    // The picture fitter (picture_fitting.cpp): the shown picture drawn in four CPC inks into
    // ScreenCPC and the preview, with the pens set to their colours.
    void FitButton_Click();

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
    QPushButton* FitButton = nullptr;
    FitOptionsButton* FitOptions = nullptr;

    // Inside Frame: "BIN to BMP", "BIN/SNA to TXT", "SNA to BIN"; "BMP to BIN";
    // "Change Memory screen.".
    std::array<CommandButton*, 3> BinButton{};
    CommandButton* Command1 = nullptr;
    CommandButton* SNAButton = nullptr;
    QLabel* Labelinfo = nullptr;
    std::array<LineControl*, 8> Line1{};

    // Off-screen canvases of modes 1, 0 and 2; never shown.
    QImage ScreenCPC;
    QImage ScreenCPC0;
    QImage ScreenCPC2;

protected:
    // Reports moves over the window's own area to Form_MouseMove (pen_panel.cpp).
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void createControls();
    void createPenPanel();
    void createFitControls(QPoint inside);
    void createTools();

    std::optional<std::uint8_t> ReadSnaHeader(const QString& path);
    // Sets all five buttons; enables those in `buttons` and leaves the others as they are.
    void setToolButtons(const ToolButtons& buttons);
    void enableToolButtons(const ToolButtons& buttons);
    void showPreviewOf(std::uint8_t screenMode);
    void showPicture(const QString& path);
    // The picture at `path`, or a null image after telling the user why it cannot be loaded.
    QImage loadPictureOrReport(const QString& path);
    void showSnapshot(const QString& path);
    void showScreenFile(const QString& path);

    // Tool commands (tool_commands.cpp).
    void connectToolCommands();
    void saveShownPreview(const QString& bmpPath);
    // Re-reads the folder and selects the remembered entry again, if it is still there.
    void rereadFileList(const FileList::Remembered& remembered);

    ModMain& state_;
    platform::Platform& platform_;
    // The picture as loaded, at its own size: what Fit draws. ScreenCPC holds only its top-left
    // part on white, or the last fit.
    QImage fitSource_;
};

}  // namespace tessel::ui
