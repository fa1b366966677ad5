// Building the output files in memory, each beside a memcpy of as many bytes as it produces.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/sample_data.h"
#include "formats/amsdos_file.h"
#include "formats/bmp_file.h"
#include "formats/hex_listing.h"

namespace tessel::bench {

namespace {

constexpr std::string_view kTitle = "SAMPLE.SCR";

// Runs after the timing loop, when iterations() holds the final count, so the product is the total
// over the whole run. A builder and its copy pass the same size, which makes their byte rates
// directly comparable.
void countBytes(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// Both buffers are allocated before the loop, so only the memcpy is timed, while the builders also
// pay for a new result on each pass.
void copyBytes(benchmark::State& state, std::size_t size) {
    const std::vector<char> from(size, 'A');
    std::vector<char> to(size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as observed; without it the repeated identical
        // copies could be optimised away.
        benchmark::ClobberMemory();
    }
    countBytes(state, size);
}

void hexListingText(benchmark::State& state) {
    const codec::ScreenBytes screen = sampleScreen();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = formats::hexListingText(kTitle, screen);
        benchmark::DoNotOptimize(text.data());
        // The length is known only once a listing is built, so it is kept for the count after the
        // loop.
        size = text.size();
    }
    countBytes(state, size);
}
BENCHMARK(hexListingText)->Name("HexListingText");

void copyHexListingBytes(benchmark::State& state) {
    // One listing is built outside the timed loop just to learn how many bytes to copy.
    copyBytes(state, formats::hexListingText(kTitle, sampleScreen()).size());
}
BENCHMARK(copyHexListingBytes)->Name("CopyHexListingBytes");

void amsdosFileBytes(benchmark::State& state) {
    const codec::ScreenBytes screen = sampleScreen();
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = formats::amsdosFileBytes(screen);
        benchmark::DoNotOptimize(bytes.data());
    }
    countBytes(state, formats::kAmsdosFileSize);
}
BENCHMARK(amsdosFileBytes)->Name("AmsdosFileBytes");

void copyAmsdosFileBytes(benchmark::State& state) { copyBytes(state, formats::kAmsdosFileSize); }
BENCHMARK(copyAmsdosFileBytes)->Name("CopyAmsdosFileBytes");

// The picture `tessel render` writes for a mode-1 screen.
std::vector<std::uint8_t> sampleBmp(const QImage& canvas) {
    // The span borrows the canvas's memory, so the canvas must outlive it. Its stride counts
    // 32-bit pixels while bytesPerLine() counts bytes, hence the division: 2560 bytes a line give
    // a stride of 640.
    const codec::ConstPixelSpan pixels{reinterpret_cast<const std::uint32_t*>(canvas.constBits()),
                                       canvas.width(), canvas.height(), canvas.bytesPerLine() / 4};
    return formats::bmpFileBytes(pixels, {});
}

void bmpFileBytes(benchmark::State& state) {
    // Decoded once before the loop, so the timing covers building the BMP and not the screen
    // decoding.
    const QImage canvas = sampleMode1Canvas();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = sampleBmp(canvas);
        benchmark::DoNotOptimize(bytes.data());
        size = bytes.size();
    }
    countBytes(state, size);
}
BENCHMARK(bmpFileBytes)->Name("BmpFileBytes");

void copyBmpFileBytes(benchmark::State& state) {
    copyBytes(state, sampleBmp(sampleMode1Canvas()).size());
}
BENCHMARK(copyBmpFileBytes)->Name("CopyBmpFileBytes");

}  // namespace

}  // namespace tessel::bench
