// Key preview: every key press meant for the main window or one of its controls goes to
// Form_KeyDown first; a key code set to 0 there consumes the press.
#pragma once

#include <QObject>

namespace tessel::ui {

class FrmMain;

// Installed on the application, since a key press goes to whichever control has the focus.
class KeyPreview : public QObject {
    Q_OBJECT

public:
    explicit KeyPreview(FrmMain& form, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmMain& form_;
};

}  // namespace tessel::ui
