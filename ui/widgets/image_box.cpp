/*
 * Keeps the given picture unchanged and derives the display from it. A non-empty shown size means
 * zoomed: paintEvent then draws a scaled copy that shownImage makes on demand and keeps in shown_.
 * Otherwise the sizing decides how the picture itself is drawn. setPicture and setShownSize drop
 * the copy and resize the control where its size follows the picture or the zoom.
 */
#include "ui/widgets/image_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tessel::ui {

namespace {

// Every pixel of the result is the source pixel its column and row fall in: whole rows at a time,
// through a table of source columns.
QImage scaledNearest(const QImage& picture, QSize size) {
    // Both formats use 32 bits per pixel, so the loop below can move each pixel as one integer.
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage source = picture.convertToFormat(format);
    QImage result(size, format);
    if (source.isNull() || result.isNull()) return QImage();
    // 64-bit, so that the products x * width and y * height do not overflow an int.
    const std::int64_t width = source.width();
    const std::int64_t height = source.height();
    // For a source 4 pixels wide shown 10 wide, the table is 0 0 0 1 1 2 2 2 3 3.
    std::vector<int> column(static_cast<std::size_t>(size.width()));
    for (int x = 0; x < size.width(); ++x)
        column[static_cast<std::size_t>(x)] = static_cast<int>(x * width / size.width());
    for (int y = 0; y < size.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            source.constScanLine(static_cast<int>(y * height / size.height())));
        auto* to = reinterpret_cast<std::uint32_t*>(result.scanLine(y));
        for (int x = 0; x < size.width(); ++x) to[x] = from[column[static_cast<std::size_t>(x)]];
    }
    return result;
}

}  // namespace

ImageBox::ImageBox(Sizing sizing, QWidget* parent) : QWidget(parent), sizing_(sizing) {}

void ImageBox::setPicture(const QImage& picture) {
    picture_ = picture;
    shown_ = QImage();
    // A zoomed control keeps its zoomed size whatever picture it is given.
    if (!picture_.isNull() && !zoomed()) {
        if (sizing_ == Sizing::OwnSize) resize(picture_.size());
        // Rounded up, so that the last screen pixel row and column are inside the control.
        if (sizing_ == Sizing::ScreenPixels) {
            // At a ratio of 1.5 a picture 320 pixels wide needs 213.3 logical units and gets 214.
            const qreal ratio = devicePixelRatioF();
            resize(static_cast<int>(std::ceil(picture_.width() / ratio)),
                   static_cast<int>(std::ceil(picture_.height() / ratio)));
        }
    }
    update();
}

void ImageBox::setShownSize(QSize size) {
    // Every empty size becomes the same invalid QSize, so the comparison below sees "not zoomed"
    // as one state.
    if (size.isEmpty()) size = QSize();
    if (size == shownSize_) return;
    shownSize_ = size;
    shown_ = QImage();
    // On leaving the zoom, setPicture runs again for its resize, as zoomed() is now false. A
    // stretched control is not resized there and keeps the size it had.
    if (zoomed())
        resize(shownSize_);
    else
        setPicture(picture_);
    update();
}

QSize ImageBox::screenPixelsShown() const {
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::ceil(shownSize_.width() * ratio)),
            static_cast<int>(std::ceil(shownSize_.height() * ratio))};
}

const QImage& ImageBox::shownImage() const {
    const qreal ratio = devicePixelRatioF();
    // The ratio is compared here because the window may move to another screen without any setter
    // being called. When not zoomed the result is a null image.
    if (zoomed() && !picture_.isNull() && (shown_.isNull() || shown_.devicePixelRatio() != ratio)) {
        shown_ = scaledNearest(picture_, screenPixelsShown());
        shown_.setDevicePixelRatio(ratio);
    }
    return shown_;
}

std::optional<QPoint> ImageBox::picturePixelAt(QPoint screenPixel) const {
    if (picture_.isNull()) return std::nullopt;
    // The same floor division as in scaledNearest, so the answer is the pixel that was painted
    // there; the two must change together. With 320 columns shown on 960 screen pixels, x = 959
    // gives column 319 and x = 960 is outside.
    const QSize screen = zoomed() ? screenPixelsShown() : picture_.size();
    if (screenPixel.x() < 0 || screenPixel.y() < 0 || screenPixel.x() >= screen.width() ||
        screenPixel.y() >= screen.height())
        return std::nullopt;
    return QPoint(
        static_cast<int>(std::int64_t{screenPixel.x()} * picture_.width() / screen.width()),
        static_cast<int>(std::int64_t{screenPixel.y()} * picture_.height() / screen.height()));
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // A command icon that is not offered (deletion inside a disk image) is drawn faded.
    if (!isEnabled()) painter.setOpacity(0.3);
    // No smoothing: a stretched CPC screen keeps its hard pixel edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (zoomed()) {
        painter.drawImage(QPoint(0, 0), shownImage());
        return;
    }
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
            // With the screen's ratio set on the image, Qt maps each picture pixel to one screen
            // pixel instead of one logical unit.
            shown.setDevicePixelRatio(devicePixelRatioF());
            painter.drawImage(QPoint(0, 0), shown);
            break;
        }
    }
}

void ImageBox::mouseMoveEvent(QMouseEvent* event) {
    // Qt sends moves without a held button only while mouse tracking is on, and this class does
    // not turn it on itself.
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
