// The choices of the Fit options menu, as one value: what a fit of the shown picture is asked
// for, and what is remembered of it between runs.
#pragma once

#include "fit/dither.h"
#include "fit/picture_scaling.h"

namespace tessel::ui {

struct FitChoices {
    fit::Dither dither = fit::Dither::None;
    fit::Scaling scaling = fit::Scaling::Fit;
    // True: the inks of the mode's pens as they are; false: the best ones for the picture.
    bool keepsPenInks = false;
    int mode = 1;  // 0, 1 or 2
    // "BMP to BIN" makes the screen show itself on a CPC: its palette and loader with it.
    bool selfDisplaying = false;

    bool operator==(const FitChoices&) const = default;
};

}  // namespace tessel::ui
