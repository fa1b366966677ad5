/*
 * Keeps one picture and draws it on demand: setPicture stores it and requests the repaint that
 * paintEvent carries out, while a left-button release is turned into clicked.
 */
#include "ui/image_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace tessel::ui {

ImageBox::ImageBox(Sizing sizing, QWidget* parent) : QWidget(parent), sizing_(sizing) {}

void ImageBox::setPicture(const QImage& picture) {
    picture_ = picture;
    // A null picture keeps the control's present size; painting then draws nothing.
    if (sizing_ == Sizing::OwnSize && !picture_.isNull()) resize(picture_.size());
    update();
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // No smoothing: a stretched CPC screen keeps its hard pixel edges.
    if (sizing_ == Sizing::Stretched)
        painter.drawImage(rect(), picture_);
    else
        painter.drawImage(QPoint(0, 0), picture_);
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the control cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tessel::ui
