// Picture loading through Qt's image readers from arbitrary bytes, then the way a loaded picture
// goes on: placed on the mode-1 canvas and encoded. Input: a format choice (0 BMP, 1 GIF, 2 JPEG,
// 3 PNG, 4 PNG whose chunk checksums are first made right, so that mutations reach past them;
// any other value: told from the content), then the picture's bytes.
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

// Qt finds its image plugins (GIF, JPEG) through the application, as the command line does. The
// readers' warnings about broken files would only slow the run down.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "fuzz_pictures";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    (void)quiet;
}

const QByteArray kFormats[] = {"bmp", "gif", "jpg", "png", "png"};

std::uint32_t crc32(const char* bytes, qsizetype size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::uint32_t bigEndianAt(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Rewrites the checksum of every whole chunk after the 8-byte signature.
void repairPngChecksums(QByteArray& png) {
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = bigEndianAt(png, at);
        if (length > static_cast<std::uint64_t>(png.size() - at - 12)) break;
        const qsizetype end = at + 8 + static_cast<qsizetype>(length);
        const std::uint32_t crc = crc32(png.constData() + at + 4, end - at - 4);
        for (int i = 0; i < 4; ++i) png[end + i] = static_cast<char>(crc >> (24 - 8 * i));
        at = end + 4;
    }
}

}  // namespace

// libjpeg keeps thread-local data, and it comes in with Qt's JPEG plugin, after start-up, so
// glibc allocates that block on the heap. When the block happens to start 16 bytes into a page,
// the sanitizer runtime takes the bytes before it for the header an old glibc put there, reads
// bounds from them, and the leak check at exit faults scanning that made-up range. Which inputs
// ran before decides where the block lands: with one fixed seed a C locale hits it every time,
// C.UTF-8 does not. Without the interception the block is an ordinary heap allocation to the
// leak check, which finds it through glibc's own pointers to it.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    if (size == 0) return 0;
    const QByteArray format = data[0] < 5 ? kFormats[data[0]] : QByteArray();
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (data[0] == 4) repairPngChecksums(bytes);

    const platform::LoadedPicture loaded = platform::loadPictureFromBytes(bytes, format);
    if (loaded.image.isNull()) {
        FUZZ_CHECK(!loaded.problem.isEmpty());
        return 0;
    }
    const QImage& picture = loaded.image;
    FUZZ_CHECK(picture.width() > 0 && picture.height() > 0);
    // The limit counts 4 bytes a pixel, so even the canvas format's copy of a picture fits it.
    FUZZ_CHECK(qint64{picture.width()} * picture.height() * 4 <=
               qint64{platform::kPictureAllocationLimitMb} * 1024 * 1024);

    QImage canvas = platform::newCanvasOfMode(1);
    platform::placePicture(canvas, picture);
    FUZZ_CHECK(canvas.width() == 320 && canvas.height() == 200 &&
               canvas.format() == QImage::Format_RGB32);
    // Each canvas pixel is the picture's pixel there as the whole picture converts to the canvas
    // format, made opaque. (Not QImage::pixel: it gives 0 where an index is past the colour table,
    // which the conversion shows in its own way.) Large pictures are compared with their converted
    // top-left corner, to keep runs fast.
    const int width = std::min(picture.width(), 320);
    const int height = std::min(picture.height(), 200);
    const bool small = qint64{picture.width()} * picture.height() <= 1024 * 1024;
    const QImage converted =
        small ? picture.convertToFormat(QImage::Format_RGB32)
              : picture.copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32);
    const std::uint32_t back = codec::toQtPixel(codec::kCanvasBackColour);
    for (int y = 0; y < 200; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(canvas.constScanLine(y));
        const auto* source =
            y < height ? reinterpret_cast<const std::uint32_t*>(converted.constScanLine(y))
                       : nullptr;
        for (int x = 0; x < 320; ++x)
            FUZZ_CHECK(line[x] ==
                       (source != nullptr && x < width ? 0xFF000000u | source[x] : back));
    }

    codec::InkRgbTable inkRgb{};
    codec::PenInkTable penInk{};
    codec::InitPalette(inkRgb, penInk);
    const codec::PenRgbTable penRgb = codec::workingPensFromInks(inkRgb, penInk);
    const codec::ScreenBytes screen = codec::encodeMode1(
        platform::pixelSpanOf(std::as_const(canvas)), codec::workingPenPixelsOf(penRgb));
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        if (!codec::isShownIndex(i)) FUZZ_CHECK(screen[i] == 0);
    return 0;
}
