// A text label that reports a click, such as the "OK" label that closes the folder picker.
#pragma once

#include <QLabel>

namespace tessel::ui {

class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(const QString& caption, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tessel::ui
