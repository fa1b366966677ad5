/*
 * Fills the inside of a frame with one colour and reports a left-button release within it as a
 * click.
 */
#include "ui/widgets/colour_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/canvas.h"

namespace tessel::ui {

ColourBox::ColourBox(Edge edge, QWidget* parent) : QFrame(parent) {
    if (edge == Edge::Sunken) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }
}

void ColourBox::setBackColour(codec::Rgb colour) {
    backColour_ = colour;
    update();
}

// The inner block ends this painter before QFrame opens its own, since a widget takes only one
// active painter at a time.
void ColourBox::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(), QColor::fromRgb(codec::toQtPixel(backColour_)));
    }
    QFrame::paintEvent(event);
}

void ColourBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

}  // namespace tessel::ui
