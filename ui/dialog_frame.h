// The hidden window that owns the file-open dialog of "Change Memory screen.": made just before
// the dialog opens and destroyed as soon as it closes, never shown.
#pragma once

#include <QDialog>

namespace tessel::ui {

class Dialog_Frame : public QDialog {
public:
    // 6105 x 2745 twips at 15 twips per pixel.
    static constexpr int kClientWidth = 407;
    static constexpr int kClientHeight = 183;

    // Centred on `owner` if it were ever shown, and kept out of the task bar by it.
    explicit Dialog_Frame(QWidget* owner = nullptr);
};

}  // namespace tessel::ui
