// A straight horizontal or vertical line of a given colour and width; pairs of them make the
// etched separators between the tool buttons.
#pragma once

#include <QColor>
#include <QWidget>

namespace tessel::ui {

class LineControl : public QWidget {
    Q_OBJECT

public:
    // The line runs from `from` to `to` (both in the parent's pixels, both included); a wider
    // line grows right of a vertical line and below a horizontal one.
    LineControl(QPoint from, QPoint to, QColor colour, int width, QWidget* parent = nullptr);

    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

}  // namespace tessel::ui
