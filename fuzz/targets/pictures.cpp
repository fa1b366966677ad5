// Picture loading through Qt's image readers from arbitrary bytes, then the way a loaded picture
// goes on: placed on the mode-1 canvas and encoded. Input: a format choice (0 BMP, 1 GIF, 2 JPEG,
// 3 PNG, any other value: told from the content), then the picture's bytes.
// A failed load has a reason to show; a loaded picture is within the allocation limit, and the
// canvas holds its top-left 320x200 pixels on the back colour.
#include "platform/pictures.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "codec/encoder.h"
#include "fuzz_check.h"
#include "platform/canvas.h"

using namespace tessel;

namespace {

// Qt finds its image plugins (GIF, JPEG) through the application, as the command line does.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "fuzz_pictures";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

const QByteArray kFormats[] = {"bmp", "gif", "jpg", "png"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    if (size == 0) return 0;
    const QByteArray format = data[0] < 4 ? kFormats[data[0]] : QByteArray();
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));

    const platform::LoadedPicture loaded = platform::loadPictureFromBytes(bytes, format);
    if (loaded.image.isNull()) {
        FUZZ_CHECK(!loaded.problem.isEmpty());
        return 0;
    }
    const QImage& picture = loaded.image;
    FUZZ_CHECK(picture.width() > 0 && picture.height() > 0);
    FUZZ_CHECK(picture.sizeInBytes() <=
               qsizetype{platform::kPictureAllocationLimitMb} * 1024 * 1024);

    QImage canvas = platform::newCanvasOfMode(1);
    platform::placePicture(canvas, picture);
    FUZZ_CHECK(canvas.width() == 320 && canvas.height() == 200 &&
               canvas.format() == QImage::Format_RGB32);
    const int width = std::min(picture.width(), 320);
    const int height = std::min(picture.height(), 200);
    const QImage expected = picture.copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32);
    const std::uint32_t back = platform::toQtPixel(platform::kCanvasBackColour);
    for (int y = 0; y < 200; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(canvas.constScanLine(y));
        const auto* source = y < height
                                 ? reinterpret_cast<const std::uint32_t*>(expected.constScanLine(y))
                                 : nullptr;
        for (int x = 0; x < 320; ++x)
            FUZZ_CHECK(line[x] == (x < width && source != nullptr ? source[x] : back));
    }

    codec::PenRgbTable penRgb{};
    codec::InkRgbTable inkRgb{};
    codec::PenInkTable penInk{};
    codec::InitPalette(inkRgb, penInk);
    penRgb = codec::workingPensFromInks(inkRgb, penInk);
    const codec::ScreenBytes screen = codec::encodeMode1(
        platform::pixelSpanOf(std::as_const(canvas)), platform::workingPenPixelsOf(penRgb));
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        if (!codec::isShownIndex(i)) FUZZ_CHECK(screen[i] == 0);
    return 0;
}
