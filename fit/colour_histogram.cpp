/*
 * Sums the OKLab colours of the pixels in each bin, then returns the mean and count of the bins in
 * use.
 */
#include "fit/colour_histogram.h"

namespace tessel::fit {

ColourHistogram histogramOf(std::span<const codec::Rgb> pixels, std::span<const Oklab> labs) {
    struct Sum {
        // Doubles keep small addends from being rounded away in the sums of large pictures.
        double L = 0, a = 0, b = 0;
        std::uint32_t count = 0;
    };
    std::vector<Sum> sums(kHistogramBinCount);
    for (std::size_t i = 0; i < pixels.size() && i < labs.size(); ++i) {
        Sum& s = sums[histogramBinOf(pixels[i])];
        s.L += labs[i].L;
        s.a += labs[i].a;
        s.b += labs[i].b;
        ++s.count;
    }
    ColourHistogram bins;
    for (const Sum& s : sums) {
        // This also keeps n from being zero in the divisions below.
        if (s.count == 0) continue;
        const double n = s.count;
        bins.push_back({{static_cast<float>(s.L / n), static_cast<float>(s.a / n),
                         static_cast<float>(s.b / n)},
                        s.count});
    }
    return bins;
}

}  // namespace tessel::fit
