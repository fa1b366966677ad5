// Pictures the quality measurement draws itself, so its figures need no file from elsewhere:
// smooth gradients, a colour wheel, noise and a small landscape.
#pragma once

#include <string>
#include <vector>

#include "codec/pixel_buffer.h"

namespace tessel::tools {

struct NamedPicture {
    std::string name;
    codec::Canvas picture;  // codec::Rgb words
};

std::vector<NamedPicture> drawnTestPictures();

// Pictures where the inks chosen for a dither matter: a grey stone, a drawing on white, skin
// tones.
std::vector<NamedPicture> ditherTestPictures();

}  // namespace tessel::tools
