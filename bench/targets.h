// The figures a machine must reach, each judged from the median times of benchmarks of this
// program. A target either compares a benchmark with its floor measured in the same run, or
// bounds its median time in milliseconds.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "fit/dither.h"

namespace tessel::bench {

// The dithers of the benchmarks FitPicture/mode:M/dither:WORD, each with a target.
inline constexpr std::array<fit::Dither, 3> kBenchedDithers{fit::Dither::None, fit::Dither::Bayer8,
                                                            fit::Dither::FloydSteinberg};

struct Target {
    std::string name;
    std::string subject;   // the benchmark whose median time is judged
    std::string baseline;  // its floor in the same run; empty when the limit is in ms
    double limit;          // highest ratio subject / baseline, or highest median in ms
    // A limit in ms is also shown as a ratio against this benchmark of the same run, a figure
    // that moves less with the machine's load than the time itself; it judges nothing.
    std::string beside = {};

    bool isRatio() const { return !baseline.empty(); }
};

// The fixed targets, then one per real file at hand (realFileNames()).
const std::vector<Target>& targets();

}  // namespace tessel::bench
