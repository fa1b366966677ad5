// An image control: holds a picture and shows it at the picture's own size (the control takes that
// size), stretched to the control's size, or at one screen pixel per picture pixel also where the
// screen has more pixels than logical units. The picture is kept as it was given, so whoever saves
// it gets the original pixels, not the display. Zoomed, it shows the picture at a size of its
// own, scaled by nearest neighbour in the screen's pixels, never smoothed. It reports pointer
// moves and button presses; disabled, it is drawn faded and reports nothing.
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <optional>

namespace tessel::ui {

class ImageBox : public QWidget {
    Q_OBJECT

public:
    enum class Sizing {
        OwnSize,       // one logical unit per picture pixel
        Stretched,     // the picture fills the control
        ScreenPixels,  // one screen pixel per picture pixel; the control takes that size
    };

    explicit ImageBox(Sizing sizing, QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    Sizing sizing() const { return sizing_; }

    // Zoomed to `size` logical units: the control takes that size and every screen pixel of it
    // shows the picture pixel its column and row fall in (column x of w screen pixels shows
    // picture column floor(x * width / w)). An empty size shows the picture as its sizing does.
    void setShownSize(QSize size);
    QSize shownSize() const { return shownSize_; }
    bool zoomed() const { return !shownSize_.isEmpty(); }
    // What a zoomed control paints, in screen pixels (its devicePixelRatio the screen's).
    const QImage& shownImage() const;
    // The picture pixel that the screen pixel `screenPixel` of the control shows (counted from its
    // top-left corner in the screen's own pixels), when zoomed or at one screen pixel per picture
    // pixel; nothing outside the picture.
    std::optional<QPoint> picturePixelAt(QPoint screenPixel) const;

signals:
    void clicked();
    // Positions in the control's own units from its top-left corner. A move reports the buttons
    // held, a press the button pressed.
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPointF position);
    void mousePressed(Qt::MouseButtons button, Qt::KeyboardModifiers shift, QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize screenPixelsShown() const;

    Sizing sizing_;
    QImage picture_;
    QSize shownSize_;
    // Made again when the picture, the size or the screen's pixel ratio changed.
    mutable QImage shown_;
};

}  // namespace tessel::ui
