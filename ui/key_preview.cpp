#include "ui/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <utility>

#include "ui/frm_main.h"

namespace tessel::ui {

namespace {

bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return true;
        default:
            return false;
    }
}

}  // namespace

KeyPreview::KeyPreview(FrmMain& form, QObject* parent) : QObject(parent), form_(form) {}

void KeyPreview::handOnHeldKeys() {
    const std::vector<HeldKey> held = std::exchange(held_, {});
    for (const HeldKey& key : held) {
        int keyCode = key.key;
        form_.Form_KeyDown(keyCode, key.modifiers);
    }
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    // A shortcut's key press never arrives as one: the modifiers held for it were part of it.
    if (event->type() == QEvent::Shortcut) {
        held_.clear();
        return false;
    }
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::KeyRelease) || !watched->isWidgetType()) return false;
    // An unhandled key press travels up through the parents; only its first receiver (the focused
    // control, or the window itself) counts, so each press is seen once.
    QWidget* focused = QApplication::focusWidget();
    QWidget* firstReceiver = focused != nullptr && focused->window() == &form_ ? focused : &form_;
    if (watched != firstReceiver) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!press) {
        if (isModifierKey(key->key())) handOnHeldKeys();
        return false;
    }
    // Form_KeyDown consumes every key, so a held one is consumed already.
    if (isModifierKey(key->key())) {
        held_.push_back({key->key(), key->modifiers()});
        return true;
    }
    // The zoom's keys (Ctrl++, Ctrl+-, Ctrl+0) are the window's own shortcuts too.
    if (form_.zoomKey(key->key(), key->modifiers())) {
        held_.clear();
        return true;
    }
    handOnHeldKeys();
    int keyCode = key->key();
    form_.Form_KeyDown(keyCode, key->modifiers());
    return keyCode == 0;
}

}  // namespace tessel::ui
