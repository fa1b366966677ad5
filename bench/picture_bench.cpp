// Loading a 320x200 PC picture into the mode-1 canvas, beside its floor: reading the same file's
// bytes and filling the canvas once.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <algorithm>

#include "bench/sample_pictures.h"
#include "platform/canvas.h"
#include "platform/pictures.h"

namespace tessel::bench {

namespace {

// Items are the picture's 64000 pixels and bytes are the size of the file on disk, not of the
// canvas, so a compressed format shows a lower byte rate for the same time. The file must still
// exist when the loop ends.
void countPicture(benchmark::State& state, const QString& path) {
    state.SetItemsProcessed(state.iterations() * 320 * 200);
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void loadPicture(benchmark::State& state, const char* format) {
    // The first request for any format writes the sample files, so it is made before the loop to
    // keep that work out of the timing.
    const QString path = samplePicturePath(QString::fromLatin1(format));
    if (path.isEmpty()) {
        state.SkipWithError("the sample picture could not be made");
        return;
    }
    // One canvas serves every pass, so its allocation is not timed.
    QImage canvas = platform::newCanvasOfMode(1);
    for (auto _ : state) {
        const platform::LoadedPicture loaded = platform::loadPicture(path);
        if (loaded.image.isNull()) {
            state.SkipWithError("the sample picture did not load");
            // Leaving here also skips the counters, so a failed run reports no rates.
            return;
        }
        platform::placePicture(canvas, loaded.image);
        benchmark::DoNotOptimize(canvas.constBits());
        benchmark::ClobberMemory();
    }
    countPicture(state, path);
}
// The last string reaches samplePicturePath unchanged and must match one of its format keys
// exactly, or the benchmark is skipped.
BENCHMARK_CAPTURE(loadPicture, BMP, "BMP")->Name("LoadPicture/BMP");
BENCHMARK_CAPTURE(loadPicture, GIF, "GIF")->Name("LoadPicture/GIF");
BENCHMARK_CAPTURE(loadPicture, JPEG, "JPEG")->Name("LoadPicture/JPEG");

void pictureFloor(benchmark::State& state, const char* format) {
    const QString path = samplePicturePath(QString::fromLatin1(format));
    if (path.isEmpty()) {
        state.SkipWithError("the sample picture could not be made");
        return;
    }
    QImage canvas = platform::newCanvasOfMode(1);
    // The span points into the canvas, which has to stay alive and keep its buffer throughout the
    // loop.
    const codec::PixelSpan out = platform::pixelSpanOf(canvas);
    for (auto _ : state) {
        // Opened anew on each pass, so the floor includes opening the file as well as reading it,
        // but no decoding.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the picture");
            return;
        }
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
        // Fills stride times height pixels in one run, so any padding at the line ends is written
        // too.
        std::fill_n(out.pixels, out.stride * out.height, 0xFFFFFFFFu);
        benchmark::DoNotOptimize(out.pixels);
        benchmark::ClobberMemory();
    }
    countPicture(state, path);
}
BENCHMARK_CAPTURE(pictureFloor, BMP, "BMP")->Name("PictureFloor/BMP");
BENCHMARK_CAPTURE(pictureFloor, GIF, "GIF")->Name("PictureFloor/GIF");
BENCHMARK_CAPTURE(pictureFloor, JPEG, "JPEG")->Name("PictureFloor/JPEG");

}  // namespace

}  // namespace tessel::bench
