// The options of the Fit button in one compact tool button: its menu chooses the dithering, the
// scaling, whether the palette is the best inks or the pens' own inks, the screen mode and whether
// "BMP to BIN" makes the screen show itself on a CPC; its caption sums up the choice (the mode and
// self-display only when they are not the defaults).
#pragma once

#include <QToolButton>
#include <array>

#include "fit/dither.h"
#include "fit/picture_scaling.h"

class QAction;

namespace tessel::ui {

class FitOptionsButton : public QToolButton {
    Q_OBJECT

public:
    explicit FitOptionsButton(QWidget* parent = nullptr);

    fit::Dither dither() const;
    fit::Scaling scaling() const;
    // True: the inks of the mode's pens as they are; false: the best ones for the picture.
    bool keepsPenInks() const;
    int mode() const;  // 0, 1 or 2
    bool selfDisplaying() const;

    // As choosing the entry in the menu does.
    void setDither(fit::Dither dither);
    void setScaling(fit::Scaling scaling);
    void setKeepsPenInks(bool keep);
    void setMode(int mode);
    void setSelfDisplaying(bool on);

signals:
    // Any of the choices was set, from the menu or by a setter.
    void choiceChanged();

private:
    void updateCaption();

    std::array<QAction*, 4> ditherActions_{};   // in the order of fit::Dither
    std::array<QAction*, 2> scalingActions_{};  // in the order of fit::Scaling
    QAction* bestInks_ = nullptr;
    QAction* penInks_ = nullptr;
    std::array<QAction*, 3> modeActions_{};  // modes 0, 1 and 2
    QAction* selfDisplay_ = nullptr;
};

}  // namespace tessel::ui
