// The options of the Fit button in one compact tool button: its menu chooses the dithering, the
// scaling and whether the palette is the best four inks or the pens' own inks, and its caption
// sums up the choice.
#pragma once

#include <QToolButton>
#include <array>

#include "codec/dither.h"
#include "codec/picture_scaling.h"

class QAction;

namespace tessel::ui {

class FitOptionsButton : public QToolButton {
    Q_OBJECT

public:
    explicit FitOptionsButton(QWidget* parent = nullptr);

    codec::Dither dither() const;
    codec::Scaling scaling() const;
    // True: the inks of pens 0 to 3 as they are; false: the best four for the picture.
    bool keepsPenInks() const;

    // As choosing the entry in the menu does.
    void setDither(codec::Dither dither);
    void setScaling(codec::Scaling scaling);
    void setKeepsPenInks(bool keep);

private:
    void updateCaption();

    std::array<QAction*, 4> ditherActions_{};   // in the order of codec::Dither
    std::array<QAction*, 2> scalingActions_{};  // in the order of codec::Scaling
    QAction* bestInks_ = nullptr;
    QAction* penInks_ = nullptr;
};

}  // namespace tessel::ui
