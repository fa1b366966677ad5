/*
 * Reports a click when the left button is released inside the label, then lets QLabel handle the
 * event too.
 */
#include "ui/widgets/click_label.h"

#include <QMouseEvent>

namespace tessel::ui {

ClickLabel::ClickLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

}  // namespace tessel::ui
