// The main window's controls as tests reach them: found by their design names, which the window
// gives them as objectNames ("BinButton(0)" for an element of a group), never through members.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "ui/frm_main.h"
#include "ui/widgets/caption_frame.h"
#include "ui/widgets/click_label.h"
#include "ui/widgets/colour_box.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/fit_options_button.h"
#include "ui/widgets/folder_list.h"
#include "ui/widgets/image_box.h"
#include "ui/widgets/line_control.h"

namespace tessel::ui::test {

// The control of that name and class; a test that asks for one the window does not have stops
// there, since every use of the pointer would crash.
template <class Control>
Control* control(const FrmMain& form, const QString& name) {
    auto* found = form.findChild<Control*>(name);
    if (found == nullptr) {
        std::fprintf(stderr, "the window has no control named %s\n", qPrintable(name));
        std::abort();
    }
    return found;
}

template <class Control>
Control* element(const FrmMain& form, const char* group, int index) {
    return control<Control>(form, QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(index));
}

#define TESSEL_WINDOW_CONTROL(Type, Name) \
    inline Type* Name(const FrmMain& form) { return control<Type>(form, QStringLiteral(#Name)); }
TESSEL_WINDOW_CONTROL(FileList, File1)
TESSEL_WINDOW_CONTROL(ImageBox, Image1)
TESSEL_WINDOW_CONTROL(ImageBox, Image2)
TESSEL_WINDOW_CONTROL(ImageBox, Image3)
TESSEL_WINDOW_CONTROL(FolderList, SelPath)
TESSEL_WINDOW_CONTROL(ClickLabel, ValDir)
TESSEL_WINDOW_CONTROL(ColourBox, Border)
TESSEL_WINDOW_CONTROL(ImageBox, CPCImage)
TESSEL_WINDOW_CONTROL(ImageBox, CPCImage0)
TESSEL_WINDOW_CONTROL(ImageBox, CPCImage2)
TESSEL_WINDOW_CONTROL(QFrame, PicturePanel)
TESSEL_WINDOW_CONTROL(CaptionFrame, Frame)
TESSEL_WINDOW_CONTROL(ImageBox, GetColor)
TESSEL_WINDOW_CONTROL(ColourBox, PicCap)
TESSEL_WINDOW_CONTROL(ColourBox, Picture1)
TESSEL_WINDOW_CONTROL(QPushButton, fitButton)
TESSEL_WINDOW_CONTROL(FitOptionsButton, fitOptions)
TESSEL_WINDOW_CONTROL(CommandButton, Command1)
TESSEL_WINDOW_CONTROL(CommandButton, SNAButton)
TESSEL_WINDOW_CONTROL(QLabel, Labelinfo)
TESSEL_WINDOW_CONTROL(QCheckBox, hardwareBox)
TESSEL_WINDOW_CONTROL(ImageBox, hardwarePreview)
TESSEL_WINDOW_CONTROL(QLabel, viewNote)
TESSEL_WINDOW_CONTROL(QComboBox, zoomBox)
#undef TESSEL_WINDOW_CONTROL

inline CommandButton* BinButton(const FrmMain& form, int index) {
    return element<CommandButton>(form, "BinButton", index);
}
inline QLabel* PEN(const FrmMain& form, int index) { return element<QLabel>(form, "PEN", index); }
inline ColourBox* CapImg(const FrmMain& form, int index) {
    return element<ColourBox>(form, "CapImg", index);
}
inline ColourBox* inkSwatch(const FrmMain& form, int pen) {
    return element<ColourBox>(form, "inkSwatch", pen);
}
inline LineControl* Line1(const FrmMain& form, int index) {
    return element<LineControl>(form, "Line1", index);
}

// The canvases are the window's pixel memory, not controls.
inline QImage& ScreenCPC(FrmMain& form) { return form.canvasOfMode(1); }
inline QImage& ScreenCPC0(FrmMain& form) { return form.canvasOfMode(0); }
inline QImage& ScreenCPC2(FrmMain& form) { return form.canvasOfMode(2); }

}  // namespace tessel::ui::test
