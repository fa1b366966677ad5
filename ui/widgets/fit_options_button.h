// The options of the Fit button in one compact tool button: its menu chooses the dithering, the
// scaling, whether the palette is the best inks or the pens' own inks, the screen mode and whether
// "BMP to BIN" makes the screen show itself on a CPC; its caption sums up the choice (the mode and
// self-display only when they are not the defaults).
#pragma once

#include <QToolButton>
#include <array>

#include "codec/decoders.h"
#include "codec/option_words.h"
#include "fit/dither.h"
#include "fit/picture_scaling.h"
#include "ui/model/fit_choices.h"

class QAction;

namespace tessel::ui {

class FitOptionsButton : public QToolButton {
    Q_OBJECT

public:
    explicit FitOptionsButton(QWidget* parent = nullptr);

    fit::Dither dither() const;
    fit::Scaling scaling() const;
    FitInks inks() const;
    // True: the inks of the mode's pens as they are; false: the best ones for the picture.
    bool keepsPenInks() const { return inks() == FitInks::Pens; }
    int mode() const;  // 0, 1 or 2
    bool selfDisplaying() const;
    // All of them.
    FitChoices choices() const;

    // As choosing the entry in the menu does.
    void setDither(fit::Dither dither);
    void setScaling(fit::Scaling scaling);
    void setInks(FitInks inks);
    void setKeepsPenInks(bool keep) { setInks(keep ? FitInks::Pens : FitInks::Best); }
    void setMode(int mode);
    void setSelfDisplaying(bool on);

signals:
    // Any of the choices was set, from the menu or by a setter.
    void choiceChanged();

private:
    void updateCaption();

    // Each group's entries in the order of its table of words.
    std::array<QAction*, fit::kDitherWords.size()> ditherActions_{};
    std::array<QAction*, fit::kScalingWords.size()> scalingActions_{};
    std::array<QAction*, kFitInksWords.size()> inksActions_{};
    std::array<QAction*, codec::kModeWords.size()> modeActions_{};
    QAction* selfDisplay_ = nullptr;
};

}  // namespace tessel::ui
