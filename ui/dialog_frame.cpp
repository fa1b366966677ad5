#include "ui/dialog_frame.h"

namespace tessel::ui {

// A fixed dialog frame: a title and a close button, no minimise or maximise button, no resizing.
Dialog_Frame::Dialog_Frame(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(kClientWidth, kClientHeight);
}

}  // namespace tessel::ui
