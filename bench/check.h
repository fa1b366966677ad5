// `tessel-bench --check`: runs the benchmarks behind every target briefly, with interleaved
// repetitions so that a busy machine slows subject and baseline alike, and prints one line per
// target: "target NAME ratio X limit Y ok" or "... FAIL".
#pragma once

namespace tessel::bench {

inline constexpr char kCheckFlag[] = "--check";

bool isCheckRequested(int argc, char** argv);

// 0 when every target is met, 1 otherwise. Other arguments are Google Benchmark flags that
// override the check's own defaults (--benchmark_repetitions=20 for a steadier figure).
int runCheck(int argc, char** argv);

}  // namespace tessel::bench
