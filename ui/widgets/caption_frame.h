// A frame holding other controls: an etched rectangle whose top edge runs through the middle of
// its caption, and whose children are placed from the frame's own top-left corner.
#pragma once

#include <QString>
#include <QWidget>

namespace tessel::ui {

class CaptionFrame : public QWidget {
    Q_OBJECT

public:
    explicit CaptionFrame(const QString& title, QWidget* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};

}  // namespace tessel::ui
