#include "ui/widgets/image_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace tessel::ui {

ImageBox::ImageBox(Sizing sizing, QWidget* parent) : QWidget(parent), sizing_(sizing) {}

void ImageBox::setPicture(const QImage& picture) {
    picture_ = picture;
    if (!picture_.isNull()) {
        if (sizing_ == Sizing::OwnSize) resize(picture_.size());
        // Rounded up, so that the last screen pixel row and column are inside the control.
        if (sizing_ == Sizing::ScreenPixels) {
            const qreal ratio = devicePixelRatioF();
            resize(static_cast<int>(std::ceil(picture_.width() / ratio)),
                   static_cast<int>(std::ceil(picture_.height() / ratio)));
        }
    }
    update();
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // A command icon that is not offered (deletion inside a disk image) is drawn faded.
    if (!isEnabled()) painter.setOpacity(0.3);
    // No smoothing: a stretched CPC screen keeps its hard pixel edges.
    switch (sizing_) {
        case Sizing::Stretched:
            painter.drawImage(rect(), picture_);
            break;
        case Sizing::OwnSize:
            painter.drawImage(QPoint(0, 0), picture_);
            break;
        case Sizing::ScreenPixels: {
            // Only the copy's metadata changes; it shares the pixels.
            QImage shown = picture_;
            shown.setDevicePixelRatio(devicePixelRatioF());
            painter.drawImage(QPoint(0, 0), shown);
            break;
        }
    }
}

void ImageBox::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->buttons(), event->modifiers(), event->position());
    QWidget::mouseMoveEvent(event);
}

void ImageBox::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->modifiers(), event->position());
    QWidget::mousePressEvent(event);
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tessel::ui
