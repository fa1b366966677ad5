/*
 * Runs the command line inside the test process and builds the inputs its tests need, along with
 * the screen bytes those inputs should give. A test writes a synthetic snapshot, screen file or
 * picture into the fixture's temporary folder, calls runTessel on its path and reads the result
 * back. penPicture keeps the pens it drew, so expectedScreenOf can work out the answer without
 * reading a pixel's colour. Random content comes from seeded generators, so the same arguments
 * give the same picture.
 */
#include "cli_fixtures.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <random>
#include <sstream>

#include "cli/command_line.h"
#include "codec/decoders.h"
#include "codec/encoder.h"
#include "codec/snapshot_header.h"
#include "fit/fitter.h"
#include "platform/canvas.h"
#include "tests/support/amsdos_file_builder.h"
#include "tests/support/qt_pictures.h"
#include "tests/support/snapshot_builder.h"

namespace tessel::cli::testing {

CommandRun runTessel(const QStringList& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    Console console{out, err};
    CommandRun run;
    run.status = runArguments(arguments, console, test::qtPictures());
    run.out = out.str();
    run.err = err.str();
    return run;
}

// QByteArray copies the range here, so the result may outlive the bytes behind the span, such as a
// builder's temporary.
QByteArray qBytes(std::span<const std::uint8_t> bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

QByteArray snapshotBytes(const SnapshotSpec& spec) {
    codec::BaseMemory memory{};
    for (std::size_t a = 0; a < memory.size(); ++a)
        memory[a] = static_cast<std::uint8_t>(((a + 0x100) * 7 + 3) & 0xFF);
    // The screen goes in after the pattern, which would otherwise overwrite it.
    codec::placeScreenInMemory(memory, spec.screen);
    return qBytes(test::SnapshotBuilder()
                      .version(spec.version)
                      .palette(spec.palette)
                      .multiConfig(spec.multiConfig)
                      .dump(memory)
                      .dumpSizeKb(spec.dumpKb)
                      .bytes(spec.size));
}

QByteArray amsdosScreenBytes(const codec::ScreenBytes& screen) {
    return qBytes(test::AmsdosFileBuilder(screen).foreignHeader().bytes());
}

// Bytes past the end of a short file stay 0, so a truncated file gives a mismatch and not a read
// out of range.
codec::ScreenBytes screenAt(const QByteArray& file, std::size_t offset) {
    codec::ScreenBytes screen{};
    for (std::size_t i = 0; i < screen.size() && offset + i < static_cast<std::size_t>(file.size());
         ++i)
        screen[i] = static_cast<std::uint8_t>(file[static_cast<qsizetype>(offset + i)]);
    return screen;
}

codec::PenInkTable inksOf(const SnapshotSpec& spec) {
    codec::PenInkTable inks{};
    for (int i = 0; i < codec::kPenCount; ++i) inks[i] = codec::Get_GA_Color(spec.palette[i]);
    return inks;
}

codec::PenRgbTable penColours(const codec::PenInkTable& inks) {
    codec::PenRgbTable pens{};
    for (int i = 0; i < 4; ++i) pens[i] = codec::firmwareColourRgb(inks[i]);
    return pens;
}

codec::Rgb rgbAt(const QImage& image, int x, int y) {
    return codec::fromQtPixel(image.pixel(x, y));
}

PenPicture penPicture(int width, int height, const codec::PenRgbTable& colours, unsigned seed) {
    std::mt19937 random(seed);
    PenPicture picture{QImage(width, height, QImage::Format_RGB32), {}};
    picture.pens.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The draw 0 to 4 becomes pen -1 to 3: a 0 gives an off-palette pixel, a 4 gives pen
            // 3.
            const int pen = static_cast<int>(random() % 5) - 1;
            picture.pens[static_cast<std::size_t>(y) * width + x] = pen;
            const codec::Rgb colour = pen < 0 ? kOffPaletteColour : colours[pen];
            // Writing whole 32-bit values needs the four-byte pixels of Format_RGB32.
            reinterpret_cast<std::uint32_t*>(picture.image.scanLine(y))[x] =
                codec::toQtPixel(colour);
        }
    return picture;
}

ModePicture cellPicture(int mode, const codec::PenInkTable& inks, unsigned seed) {
    const int width = codec::canvasWidthOfMode(mode);
    QImage screen(width, 200, QImage::Format_RGB32);
    std::mt19937 random(seed);
    const auto pens = static_cast<unsigned>(fit::penCountOfMode(mode));
    for (int cellY = 0; cellY < 200; cellY += 4)
        for (int cellX = 0; cellX < width; cellX += 4) {
            // One draw for each cell, limited to the pens the mode has, so all 16 pixels of a cell
            // share an ink.
            const QRgb colour = codec::toQtPixel(codec::firmwareColourRgb(inks[random() % pens]));
            for (int y = cellY; y < cellY + 4; ++y)
                for (int x = cellX; x < cellX + 4; ++x) screen.setPixel(x, y, colour);
        }
    // Every screen pixel repeated across (mode 0) or down (mode 2).
    const QSize shape(mode == 0 ? 320 : width, mode == 2 ? 400 : 200);
    // The fast transformation repeats pixels and does not blend them, so the enlarged picture
    // holds no colour that is not an ink.
    return {screen.scaled(shape, Qt::IgnoreAspectRatio, Qt::FastTransformation), screen};
}

// Each byte holds four pixels, so x = 6 goes to byte 1 of its line at position 2. The bits can be
// ORed together because the screen starts at 0. Larger pictures are clipped to 320x200.
codec::ScreenBytes expectedScreenOf(const PenPicture& picture) {
    codec::ScreenBytes screen{};
    const int width = std::min(picture.image.width(), 320);
    const int height = std::min(picture.image.height(), 200);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            screen[codec::screenIndex(y, x / 4)] |=
                codec::mode1PenBits(std::max(picture.penAt(x, y), 0), x % 4);
    return screen;
}

codec::ScreenBytes shownBytesOf(const codec::ScreenBytes& screen) {
    codec::ScreenBytes shown{};
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        if (codec::isShownIndex(i)) shown[i] = screen[i];
    return shown;
}

// A failed assertion here leaves only this helper; the test is marked as failed but runs on.
void CliTest::savePicture(const QString& name, const QImage& picture) const {
    ASSERT_TRUE(picture.save(pathOf(name), "BMP"));
}

void CliTest::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile file(pathOf(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A missing file and an empty one both give an empty array; exists() tells them apart.
QByteArray CliTest::readFile(const QString& name) const {
    QFile file(pathOf(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool CliTest::exists(const QString& name) const { return QFileInfo::exists(pathOf(name)); }

// Hidden files are listed too, so a leftover dot file shows; subfolders are not entered.
std::map<QString, QByteArray> CliTest::contents() const {
    std::map<QString, QByteArray> files;
    const QDir folder(dir_.path());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        files[name] = readFile(name);
    return files;
}

}  // namespace tessel::cli::testing
