// What the eye sees of a dithered picture from a little further away, for the quality tools.
#pragma once

#include <array>
#include <vector>

#include "codec/pixel_buffer.h"

namespace tessel::tools {

using LinearPicture = std::vector<std::array<float, 3>>;

// A 3x3 box blur in linear light, edges repeated; `picture` holds codec::Rgb words.
LinearPicture blurred(const codec::Canvas& picture);

}  // namespace tessel::tools
