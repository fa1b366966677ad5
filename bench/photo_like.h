// A busy picture in the way a photo is busy: smooth colour fields of every hue and lightness with
// grain on top, the same in every run.
#pragma once

#include <vector>

#include "codec/colour.h"

namespace tessel::bench {

// codec::Rgb words, line after line.
std::vector<codec::Rgb> photoLikePixels(int width, int height);

}  // namespace tessel::bench
