// A push button whose caption wraps onto more lines when the button is too narrow for it, as the
// tall "Change Memory screen." button needs.
#pragma once

#include <QPushButton>

namespace tessel::ui {

class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessel::ui
