// Key preview: every key press meant for the main window or one of its controls goes to
// Form_KeyDown first; a key code set to 0 there consumes the press.
#pragma once

#include <QObject>
#include <vector>

namespace tessel::ui {

class FrmMain;

// Installed on the application, since a key press goes to whichever control has the focus.
//
// A press of Shift, Ctrl, Alt or Meta alone is a key press like any other, but it is handed on
// only when it turns out not to be the start of one of the window's shortcuts: at the next
// key press, or when it is let go. A shortcut taken in between (Ctrl+B, or a zoom key such as
// Ctrl++) drops it, so that a command's key does not first redraw the view as a key press of its
// own.
class KeyPreview : public QObject {
    Q_OBJECT

public:
    explicit KeyPreview(FrmMain& form, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldKey {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    void handOnHeldKeys();

    FrmMain& form_;
    std::vector<HeldKey> held_;
};

}  // namespace tessel::ui
