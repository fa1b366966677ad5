// An image control: holds a picture and shows it either at the picture's own size (the control
// takes that size) or stretched to the control's size. The picture is kept as it was given, so
// whoever saves it gets the original pixels, not the display.
#pragma once

#include <QImage>
#include <QWidget>

namespace tessel::ui {

class ImageBox : public QWidget {
    Q_OBJECT

public:
    enum class Sizing { OwnSize, Stretched };

    explicit ImageBox(Sizing sizing, QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    Sizing sizing() const { return sizing_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Sizing sizing_;
    QImage picture_;
};

}  // namespace tessel::ui
