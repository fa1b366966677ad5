#include "ui/key_preview.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/frm_main.h"

namespace tessel::ui {

KeyPreview::KeyPreview(FrmMain& form, QObject* parent) : QObject(parent), form_(form) {}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    // An unhandled key press travels up through the parents; only its first receiver (the focused
    // control, or the window itself) counts, so each press is seen once.
    QWidget* focused = QApplication::focusWidget();
    QWidget* firstReceiver = focused != nullptr && focused->window() == &form_ ? focused : &form_;
    if (watched != firstReceiver) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    int keyCode = key->key();
    form_.Form_KeyDown(keyCode, key->modifiers());
    return keyCode == 0;
}

}  // namespace tessel::ui
