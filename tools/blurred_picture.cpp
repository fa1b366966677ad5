/*
 * Averages each pixel with its eight neighbours in linear light, since sRGB values are not
 * proportional to light and their plain mean would come out too dark for a mix of black and white
 * dots.
 */
#include "tools/blurred_picture.h"

#include <algorithm>

#include "codec/colour.h"
#include "fit/oklab.h"

namespace tessel::tools {

LinearPicture blurred(const codec::Canvas& picture) {
    const int w = picture.width, h = picture.height;
    LinearPicture out(picture.pixels.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::array<float, 3> sum{};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const codec::Rgb c =
                        picture.at(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
                    sum[0] += fit::srgbToLinear(codec::redOf(c));
                    sum[1] += fit::srgbToLinear(codec::greenOf(c));
                    sum[2] += fit::srgbToLinear(codec::blueOf(c));
                }
            for (float& s : sum) s /= 9;
            out[static_cast<std::size_t>(y) * w + x] = sum;
        }
    return out;
}

}  // namespace tessel::tools
