// The figures a machine must reach, each judged from the median times of benchmarks of this
// program. A target either compares a benchmark with its floor measured in the same run, or
// bounds its median time in milliseconds.
#pragma once

#include <span>
#include <string_view>

namespace tessel::bench {

struct Target {
    std::string_view name;
    std::string_view subject;   // the benchmark whose median time is judged
    std::string_view baseline;  // its floor in the same run; empty when the limit is in ms
    double limit;               // highest ratio subject / baseline, or highest median in ms

    bool isRatio() const { return !baseline.empty(); }
};

std::span<const Target> targets();

}  // namespace tessel::bench
