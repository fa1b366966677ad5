// tessel-batch-floor: the file work of a batch conversion and nothing else, to measure what the
// file system allows. Each input is read as a conversion reads it (the first 16,512 bytes), and a
// new file of OUTPUT_BYTES arbitrary bytes is written for it into OUT, named as `tessel render`,
// `bin` or `txt` would name it (FILE followed by SUFFIX), in the same way and with the same
// threads as a batch writes its outputs.
//
//   tessel-batch-floor OUTPUT_BYTES SUFFIX JOBS OUT FILE...
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "formats/file_access.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kReadBytes = 16512;  // AMSDOS header and screen

int usage() {
    std::fputs("usage: tessel-batch-floor OUTPUT_BYTES SUFFIX JOBS OUT FILE...\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) return usage();
    const long outputBytes = std::strtol(argv[1], nullptr, 10);
    const std::string suffix = argv[2];
    const long jobs = std::strtol(argv[3], nullptr, 10);
    const fs::path folder = argv[4];
    if (outputBytes < 0 || jobs < 1) return usage();
    const std::vector<fs::path> inputs(argv + 5, argv + argc);

    const std::vector<std::uint8_t> output(static_cast<std::size_t>(outputBytes), 0x5A);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        for (std::size_t i = next++; i < inputs.size(); i = next++) {
            const fs::path target = folder / (inputs[i].filename().string() + suffix);
            if (!tessel::formats::readAt(inputs[i], 1, kReadBytes) ||
                !tessel::formats::replaceFile(target, output)) {
                std::fprintf(stderr, "tessel-batch-floor: %s failed\n", target.c_str());
                failed = true;
            }
        }
    };
    {
        const auto threads = std::min<std::size_t>(static_cast<std::size_t>(jobs), inputs.size());
        std::vector<std::jthread> workers;
        for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(work);
    }
    return failed ? 1 : 0;
}
