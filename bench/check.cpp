#include "bench/check.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/real_files.h"
#include "bench/targets.h"

namespace tessel::bench {

namespace {

// Short repetitions, many of them, interleaved at random across the benchmarks: on a busy
// machine the median of many short runs moves far less than a few long ones.
constexpr const char* kCheckDefaults[] = {
    "--benchmark_min_time=0.02",
    "--benchmark_min_warmup_time=0.02",
    "--benchmark_repetitions=25",
    "--benchmark_enable_random_interleaving=true",
};

// Keeps the times per iteration, in seconds, of every repetition of every benchmark; prints
// nothing. Ratios use processor time, which leaves out the time the benchmark was waiting for a
// core on a busy machine; limits in milliseconds use the time a user would wait.
class TimeCollector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(),
                             run.error_message.c_str());
                continue;
            }
            if (run.iterations <= 0) continue;
            const auto iterations = static_cast<double>(run.iterations);
            realSeconds_[run.run_name.str()].push_back(run.real_accumulated_time / iterations);
            cpuSeconds_[run.run_name.str()].push_back(run.cpu_accumulated_time / iterations);
        }
    }

    // NaN when the benchmark did not run.
    double medianRealSeconds(std::string_view name) const { return medianOf(realSeconds_, name); }
    double medianCpuSeconds(std::string_view name) const { return medianOf(cpuSeconds_, name); }

private:
    using Times = std::map<std::string, std::vector<double>, std::less<>>;

    static double medianOf(const Times& all, std::string_view name) {
        const auto found = all.find(name);
        if (found == all.end() || found->second.empty()) return std::nan("");
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    Times realSeconds_;
    Times cpuSeconds_;
};

// A benchmark's name as a regular expression that matches only that name.
std::string literally(std::string_view name) {
    std::string pattern;
    for (const char c : name) {
        if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

std::string filterOf(const std::vector<Target>& all) {
    std::string filter = "^(";
    for (const Target& target : all) {
        filter.append(literally(target.subject)).append("|");
        if (target.isRatio()) filter.append(literally(target.baseline)).append("|");
        if (!target.beside.empty()) filter.append(literally(target.beside)).append("|");
    }
    filter.back() = ')';
    return filter + "$";
}

// Passes when the figure is known and within its limit; prints the target's line.
bool judge(const Target& target, const TimeCollector& times) {
    const double figure = target.isRatio() ? times.medianCpuSeconds(target.subject) /
                                                 times.medianCpuSeconds(target.baseline)
                                           : times.medianRealSeconds(target.subject) * 1e3;
    const bool ok = std::isfinite(figure) && figure <= target.limit;
    std::printf(
        target.isRatio() ? "target %s ratio %.2f limit %g %s" : "target %s ratio %.3f limit %g %s",
        target.name.c_str(), figure, target.limit, ok ? "ok" : "FAIL");
    if (!target.beside.empty())
        std::printf(" (%.2f times %s)",
                    times.medianCpuSeconds(target.subject) / times.medianCpuSeconds(target.beside),
                    target.beside.c_str());
    std::printf("\n");
    return ok;
}

}  // namespace

bool isCheckRequested(int argc, char** argv) {
    return std::any_of(argv + 1, argv + argc,
                       [](const char* arg) { return std::string_view(arg) == kCheckFlag; });
}

int runCheck(int argc, char** argv) {
    std::vector<char*> args{argv[0]};
    for (const char* flag : kCheckDefaults) args.push_back(const_cast<char*>(flag));
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) != kCheckFlag) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    TimeCollector times;
    benchmark::RunSpecifiedBenchmarks(&times, filterOf(targets()));
    benchmark::Shutdown();

    bool allOk = true;
    for (const Target& target : targets()) allOk = judge(target, times) && allOk;
    if (realFileNames().empty())
        std::printf("targets select-hardware skipped: no .sna or .scr files in %s\n",
                    realFilesFolder().string().c_str());
    std::fflush(stdout);
    return allOk ? 0 : 1;
}

}  // namespace tessel::bench
