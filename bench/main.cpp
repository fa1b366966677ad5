// tessel-bench: the benchmark suite. With --check it judges the targets and exits 1 when one is
// missed; otherwise it is a plain Google Benchmark program and takes all of its flags.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "bench/check.h"
#include "bench/real_files.h"

namespace {

void printHelp() {
    std::printf(
        "tessel-bench [--check] [--benchmark_filter=REGEX] [--benchmark_repetitions=N] ...\n"
        "  --check  run the benchmarks behind each target briefly, print one line per target\n"
        "           (\"target NAME ratio X limit Y ok\" or \"... FAIL\") and exit 1 if one "
        "failed\n\n");
    benchmark::PrintDefaultHelp();
}

}  // namespace

int main(int argc, char** argv) {
    // The window's benchmarks need a GUI application; without a display it draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tessel::bench::registerSelectionBenchmarks();
    if (tessel::bench::isCheckRequested(argc, argv)) return tessel::bench::runCheck(argc, argv);
    benchmark::Initialize(&argc, argv, printHelp);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
