/*
 * Fills a widget with one colour; mouse events pass through to what lies beneath.
 */
#include "ui/widgets/line_control.h"

#include <QPainter>

namespace tessel::ui {

LineControl::LineControl(QPoint from, QPoint to, QColor colour, int width, QWidget* parent)
    : QWidget(parent), colour_(colour) {
    QRect area = QRect(from, to).normalized();
    // Both ends count, so (10, 5) to (50, 5) gives 41x1, a horizontal line.
    if (area.height() == 1)
        area.setHeight(width);
    else
        area.setWidth(width);
    setGeometry(area);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), colour_); }

}  // namespace tessel::ui
