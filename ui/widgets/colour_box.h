// A rectangle filled with one back colour: the border shape around the preview, the pen swatches
// and the picker's swatch. The colour is kept in the system's encoding (red in the low byte).
#pragma once

#include <QFrame>

#include "codec/colour.h"

namespace tessel::ui {

class ColourBox : public QFrame {
    Q_OBJECT

public:
    enum class Edge { None, Sunken };

    explicit ColourBox(Edge edge, QWidget* parent = nullptr);

    codec::Rgb backColour() const { return backColour_; }
    void setBackColour(codec::Rgb colour);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    codec::Rgb backColour_ = codec::makeRgb(255, 255, 255);
};

}  // namespace tessel::ui
