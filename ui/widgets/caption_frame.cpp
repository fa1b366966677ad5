/*
 * Paints an etched rectangle first and the caption over its top edge afterwards, so the title
 * seems to interrupt the line.
 */
#include "ui/widgets/caption_frame.h"

#include <QPainter>

namespace tessel::ui {

CaptionFrame::CaptionFrame(const QString& title, QWidget* parent)
    : QWidget(parent), title_(title) {}

void CaptionFrame::setTitle(const QString& title) {
    title_ = title;
    update();
}

void CaptionFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int top = metrics.height() / 2;
    // Two pixels stay free at the right and bottom: with a one-pixel pen drawRect reaches one
    // pixel beyond the rectangle's width and height, and the highlight is shifted by one more.
    const QRect edge(0, top, width() - 2, height() - top - 2);
    // Etched: a shadow line with a highlight line just inside and below it.
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(edge);
    painter.setPen(Qt::white);
    painter.drawRect(edge.translated(1, 1));

    const QRect caption(8, 0, metrics.horizontalAdvance(title_) + 4, metrics.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title_);
}

}  // namespace tessel::ui
