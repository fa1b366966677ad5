// Brings a picture of any size to the 320x200 of a mode-1 screen: scaled to fit keeping its aspect
// (centred on black), or cut at the top-left at its own size.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "codec/option_words.h"
#include "codec/pixel_buffer.h"

namespace tessel::fit {

inline constexpr int kFitWidth = 320;
inline constexpr int kFitHeight = 200;

enum class Scaling {
    Fit,   // the largest size that fits inside 320x200 with the picture's aspect, centred
    Crop,  // the picture at its own size from the top-left corner, cut at 320x200
};

inline constexpr std::array<codec::OptionWord<Scaling>, 2> kScalingWords{{
    {Scaling::Fit, "fit"},
    {Scaling::Crop, "crop"},
}};
constexpr std::string_view wordOf(Scaling scaling) { return codec::wordIn(kScalingWords, scaling); }
constexpr std::optional<Scaling> scalingNamed(std::string_view word) {
    return codec::valueIn(kScalingWords, word);
}

// Where the picture lands on the 320x200 screen, in screen pixels.
struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The picture must be at least 1x1.
Placement placementOf(int pictureWidth, int pictureHeight, Scaling scaling);

// The picture's pixel words are codec::Rgb (red in the low byte; the top byte is ignored). The
// result holds codec::Rgb words; what the picture does not cover is black. A picture drawn at
// another size is resampled by area averaging in linear light: every screen pixel is the mean of
// the picture area it covers, so fine patterns turn into their mean colour instead of sparkling.
// The picture must be at least 1x1.
codec::Canvas scaleToScreen(codec::ConstPixelSpan picture, Scaling scaling);

// The picture placed as scaleToScreen places it (in the units of the 320x200 screen), on the
// canvas of `mode` (0, 1 or 2: 160, 320 or 640 x 200), so that it keeps its shape on a CPC, where
// a mode-0 pixel is two mode-1 pixels wide and a mode-2 pixel half of one. Mode 0 takes the mean
// in linear light of each pair of pixels of the 320x200 screen; mode 2 resamples the picture
// directly onto twice as many columns, a picture at its own size giving each of its pixels two.
// Any other mode is taken as mode 1.
codec::Canvas scaleToMode(codec::ConstPixelSpan picture, Scaling scaling, int mode);

}  // namespace tessel::fit
