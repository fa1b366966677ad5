#include "cli_fixtures.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <random>
#include <sstream>

#include "cli/command_line.h"
#include "codec/encoder.h"
#include "codec/snapshot_header.h"
#include "platform/canvas.h"
#include "tests/support/qt_pictures.h"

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

codec::ScreenBytes randomScreen(unsigned seed) {
    std::mt19937 random(seed);
    codec::ScreenBytes screen{};
    for (auto& byte : screen) byte = static_cast<std::uint8_t>(random());
    return screen;
}

QByteArray snapshotBytes(const SnapshotSpec& spec) {
    QByteArray bytes(static_cast<qsizetype>(spec.size), '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    const auto put = [&](std::size_t offset, std::uint8_t value) {
        if (offset < spec.size) bytes[static_cast<qsizetype>(offset)] = static_cast<char>(value);
    };
    const char signature[] = "MV - SNA";
    for (std::size_t i = 0; i + 1 < sizeof signature; ++i) put(i, signature[i]);
    put(codec::kSnaVersionOffset, spec.version);
    for (std::size_t i = 0; i < spec.palette.size(); ++i)
        put(codec::kSnaPaletteOffset + i, spec.palette[i]);
    put(codec::kSnaMultiConfigOffset, spec.multiConfig);
    put(codec::kSnaDumpSizeOffset, spec.dumpKb & 0xFF);
    put(codec::kSnaDumpSizeOffset + 1, spec.dumpKb >> 8);
    put(codec::kSnaModeByteOffset, 0);
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        put(codec::kSnapshotScreenPosition - 1 + i, spec.screen[i]);
    return bytes;
}

QByteArray amsdosScreenBytes(const codec::ScreenBytes& screen) {
    QByteArray bytes(128, '\x5A');
    bytes.append(reinterpret_cast<const char*>(screen.data()), screen.size());
    return bytes;
}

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
            const int pen = static_cast<int>(random() % 5) - 1;
            picture.pens[static_cast<std::size_t>(y) * width + x] = pen;
            const codec::Rgb colour = pen < 0 ? kOffPaletteColour : colours[pen];
            reinterpret_cast<std::uint32_t*>(picture.image.scanLine(y))[x] =
                codec::toQtPixel(colour);
        }
    return picture;
}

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

void CliTest::savePicture(const QString& name, const QImage& picture) const {
    ASSERT_TRUE(picture.save(pathOf(name), "BMP"));
}

void CliTest::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile file(pathOf(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray CliTest::readFile(const QString& name) const {
    QFile file(pathOf(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool CliTest::exists(const QString& name) const { return QFileInfo::exists(pathOf(name)); }

std::map<QString, QByteArray> CliTest::contents() const {
    std::map<QString, QByteArray> files;
    const QDir folder(dir_.path());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        files[name] = readFile(name);
    return files;
}

}  // namespace tessel::cli::testing
