// An image control: holds a picture and shows it at the picture's own size (the control takes that
// size), stretched to the control's size, or at one screen pixel per picture pixel also where the
// screen has more pixels than logical units. The picture is kept as it was given, so whoever saves
// it gets the original pixels, not the display. It reports pointer moves and button presses;
// disabled, it is drawn faded and reports nothing.
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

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
    Sizing sizing_;
    QImage picture_;
};

}  // namespace tessel::ui
