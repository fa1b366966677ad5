// A property that must hold for every input. A broken one aborts, which libFuzzer reports as a
// crash with the input saved, and which fails the replay test.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tessel::fuzz {

[[noreturn]] inline void failCheck(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, condition);
    std::abort();
}

}  // namespace tessel::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::tessel::fuzz::failCheck(#condition, __FILE__, __LINE__))
