// Decoding one screen and encoding one mode-1 canvas, each beside the memory floor of the same
// canvas: filling it (the write floor) for the decoders, one read-only pass (the read floor) for
// the encoder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "bench/sample_data.h"
#include "codec/crtc_decoder.h"
#include "codec/encoder.h"
#include "codec/mode0_row.h"
#include "platform/canvas.h"

namespace tessel::bench {

namespace {

// One canvas per mode, shared by a decoder and its floor so both write the same memory.
QImage& canvasOfMode(int mode) {
    static std::array<QImage, 3> canvases{
        platform::newCanvasOfMode(0), platform::newCanvasOfMode(1), platform::newCanvasOfMode(2)};
    return canvases[mode];
}

// The mode-1 canvas the encoder and its floor both read.
const QImage& encoderSource() {
    static const QImage canvas = sampleMode1Canvas();
    return canvas;
}

void countPixels(benchmark::State& state, const codec::ConstPixelSpan& canvas) {
    const auto pixels = static_cast<std::int64_t>(canvas.width) * canvas.height;
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * pixels * 4);
}

void decodeScreen(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const codec::ScreenBytes screen = sampleScreen();
    const codec::PenPixels pens = samplePenPixels();
    QImage& canvas = canvasOfMode(mode);
    const codec::PixelSpan out = platform::pixelSpanOf(canvas);
    for (auto _ : state) {
        if (!codec::decodeScreen(mode, screen, pens, out)) state.SkipWithError("decode refused");
        benchmark::DoNotOptimize(out.pixels);
        benchmark::ClobberMemory();
    }
    countPixels(state, platform::pixelSpanOf(std::as_const(canvas)));
}
BENCHMARK(decodeScreen)->Name("DecodeScreen")->ArgName("mode")->DenseRange(0, 2);

// The mode-0 rows alone into the same canvas, with the widest stores the processor has (as
// DecodeScreen/mode:0 writes them) and with the baseline instruction set's, as on a processor
// without AVX2.
void mode0Rows(benchmark::State& state) {
    const auto stores =
        state.range(0) ? codec::Mode0Row::Stores::Best : codec::Mode0Row::Stores::Baseline;
    const codec::ScreenBytes screen = sampleScreen();
    const codec::PenPixels pens = samplePenPixels();
    const codec::PixelSpan out = platform::pixelSpanOf(canvasOfMode(0));
    for (auto _ : state) {
        const codec::Mode0Row row(pens, stores);
        for (int line = 0; line < codec::kScreenLines; ++line)
            row.write(screen.data() + codec::screenIndex(line, 0), codec::kBytesPerLine,
                      out.line(line));
        benchmark::DoNotOptimize(out.pixels);
        benchmark::ClobberMemory();
    }
    countPixels(state, platform::pixelSpanOf(std::as_const(canvasOfMode(0))));
}
BENCHMARK(mode0Rows)->Name("Mode0Rows")->ArgName("wide")->DenseRange(0, 1);

// The write floor: the stores a decode must make at the least, built like the decoders. A pen word
// rather than a repeated byte, which the compiler would turn into memset.
void fillCanvas(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    QImage& canvas = canvasOfMode(mode);
    const codec::PixelSpan out = platform::pixelSpanOf(canvas);
    const std::uint32_t word = samplePenPixels()[1];
    for (auto _ : state) {
        std::fill_n(out.pixels, out.stride * out.height, word);
        benchmark::DoNotOptimize(out.pixels);
        benchmark::ClobberMemory();
    }
    countPixels(state, platform::pixelSpanOf(std::as_const(canvas)));
}
BENCHMARK(fillCanvas)->Name("FillCanvas")->ArgName("mode")->DenseRange(0, 2);

// The screen the CRTC displays, from 64 KB of memory: a standard screen (case 0) and a 32 KB
// overscan one of 48 by 34 characters (case 1), both in mode 1, each beside the fill of its canvas.
struct CrtcCase {
    codec::CrtcScreen screen;
    codec::Canvas canvas;
};

CrtcCase& crtcCase(int which) {
    static std::array<CrtcCase, 2> cases = [] {
        codec::CrtcRegisters overscan = codec::standardCrtcRegisters();
        overscan[1] = 48;
        overscan[6] = 34;
        overscan[12] = 0x0C;
        overscan[13] = 0x10;
        std::array<CrtcCase, 2> made;
        made[0].screen = codec::crtcScreen(codec::standardCrtcRegisters()).value();
        made[1].screen = codec::crtcScreen(overscan).value();
        for (auto& c : made)
            c.canvas = codec::Canvas(codec::crtcCanvasWidth(1, c.screen),
                                     codec::crtcCanvasHeight(c.screen));
        return made;
    }();
    return cases[which];
}

const std::vector<std::uint8_t>& sampleMemory() {
    static const std::vector<std::uint8_t> memory = [] {
        std::vector<std::uint8_t> bytes(0x10000);
        const codec::ScreenBytes screen = sampleScreen();
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = screen[i % screen.size()];
        return bytes;
    }();
    return memory;
}

void decodeCrtcScreen(benchmark::State& state) {
    CrtcCase& c = crtcCase(static_cast<int>(state.range(0)));
    const auto& memory = sampleMemory();
    const codec::PenPixels pens = samplePenPixels();
    const codec::PixelSpan out = c.canvas.span();
    for (auto _ : state) {
        if (!codec::decodeCrtcScreen(1, memory, c.screen, pens, out))
            state.SkipWithError("decode refused");
        benchmark::DoNotOptimize(out.pixels);
        benchmark::ClobberMemory();
    }
    countPixels(state, std::as_const(c.canvas).span());
}
BENCHMARK(decodeCrtcScreen)->Name("DecodeCrtcScreen")->ArgName("overscan")->DenseRange(0, 1);

void fillCrtcCanvas(benchmark::State& state) {
    CrtcCase& c = crtcCase(static_cast<int>(state.range(0)));
    const codec::PixelSpan out = c.canvas.span();
    const std::uint32_t word = samplePenPixels()[1];
    for (auto _ : state) {
        std::fill_n(out.pixels, out.stride * out.height, word);
        benchmark::DoNotOptimize(out.pixels);
        benchmark::ClobberMemory();
    }
    countPixels(state, std::as_const(c.canvas).span());
}
BENCHMARK(fillCrtcCanvas)->Name("FillCrtcCanvas")->ArgName("overscan")->DenseRange(0, 1);

// Not a target's floor: the C library picks the widest stores the processor has at run time,
// while this project is built for the baseline instruction set. Shows what wider stores would add.
void memsetCanvas(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    QImage& canvas = canvasOfMode(mode);
    const codec::PixelSpan out = platform::pixelSpanOf(canvas);
    for (auto _ : state) {
        std::memset(out.pixels, 0xFF, out.stride * out.height * 4);
        benchmark::DoNotOptimize(out.pixels);
        benchmark::ClobberMemory();
    }
    countPixels(state, platform::pixelSpanOf(std::as_const(canvas)));
}
BENCHMARK(memsetCanvas)->Name("MemsetCanvas")->ArgName("mode")->DenseRange(0, 2);

void encodeMode1(benchmark::State& state) {
    const codec::ConstPixelSpan in = platform::pixelSpanOf(encoderSource());
    const std::array<std::uint32_t, 4> pens = sampleWorkingPens();
    for (auto _ : state) {
        codec::ScreenBytes screen = codec::encodeMode1(in, pens);
        benchmark::DoNotOptimize(screen);
    }
    countPixels(state, in);
}
BENCHMARK(encodeMode1)->Name("EncodeMode1");

// The read floor: every pixel read once, folded so that no read can be left out.
void readCanvas(benchmark::State& state) {
    const codec::ConstPixelSpan in = platform::pixelSpanOf(encoderSource());
    for (auto _ : state) {
        std::uint32_t folded = 0;
        for (int y = 0; y < in.height; ++y) {
            const std::uint32_t* line = in.line(y);
            for (int x = 0; x < in.width; ++x) folded ^= line[x];
        }
        benchmark::DoNotOptimize(folded);
    }
    countPixels(state, in);
}
BENCHMARK(readCanvas)->Name("ReadCanvas");

}  // namespace

}  // namespace tessel::bench
