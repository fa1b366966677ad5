// The choices of the Fit options menu, as one value: what a fit of the shown picture is asked
// for, and what is remembered of it between runs.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "codec/option_words.h"
#include "fit/dither.h"
#include "fit/picture_scaling.h"

namespace tessel::ui {

// The inks Fit draws in: the best ones for the picture, or those the mode's pens have.
enum class FitInks { Best, Pens };

inline constexpr std::array<codec::OptionWord<FitInks>, 2> kFitInksWords{{
    {FitInks::Best, "best"},
    {FitInks::Pens, "pens"},
}};
constexpr std::string_view wordOf(FitInks inks) { return codec::wordIn(kFitInksWords, inks); }
constexpr std::optional<FitInks> fitInksNamed(std::string_view word) {
    return codec::valueIn(kFitInksWords, word);
}

struct FitChoices {
    fit::Dither dither = fit::Dither::None;
    fit::Scaling scaling = fit::Scaling::Fit;
    FitInks inks = FitInks::Best;
    int mode = 1;  // 0, 1 or 2
    // "BMP to BIN" makes the screen show itself on a CPC: its palette and loader with it.
    bool selfDisplaying = false;

    bool operator==(const FitChoices&) const = default;
};

}  // namespace tessel::ui
