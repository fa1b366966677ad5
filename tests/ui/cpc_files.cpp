/*
 * Builds small CPC and picture files as byte vectors in memory. The AMSDOS and snapshot makers
 * fill a zeroed buffer and share poke, which adds the place of the screen in the file to an index
 * and skips bytes past the end. The picture and palette makers do not use it.
 */
#include "tests/ui/cpc_files.h"

#include <QBuffer>
#include <algorithm>
#include <cstring>

namespace tessel::ui::test {

namespace {

// The screen sits at address 0xC000 of the memory dump, which follows the 0x100-byte header.
constexpr std::size_t kSnapshotScreenOffset = 0x100 + 0xC000;

void poke(Bytes& file, std::size_t screenOffset, const ScreenPokes& pokes) {
    for (const auto& [index, value] : pokes)
        if (screenOffset + index < file.size()) file[screenOffset + index] = value;
}

}  // namespace

Bytes amsdosFile(const ScreenPokes& pokes) {
    Bytes file(128 + 16384, 0);
    poke(file, 128, pokes);
    return file;
}

Bytes snapshotFile(const SnapshotSpec& spec) {
    // The buffer holds at least the whole screen, 0xC100 + 16384 = 65792 bytes, so the header
    // writes below stay in bounds even for a size of 100. The resize at the end then cuts it to
    // the size asked for.
    Bytes file(std::max<std::size_t>(spec.size, kSnapshotScreenOffset + 16384), 0);
    std::memcpy(file.data(), "MV - SNA", 8);
    file[0x10] = spec.version;
    std::copy(spec.palette.begin(), spec.palette.end(), file.begin() + 0x2F);
    file[0x40] = spec.multiConfig;
    file[0x6B] = 64;
    file[0x6F] = spec.modeByte;
    poke(file, kSnapshotScreenOffset, spec.screen);
    file.resize(spec.size);
    return file;
}

QImage testPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xFF000000u | static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 |
                                                               ((x + y) & 0x0F) << 4);
    }
    return picture;
}

Bytes pictureFile(const QImage& picture, const char* format) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    const QByteArray& data = buffer.data();
    return Bytes(data.begin(), data.end());
}

Bytes paletteFile(std::uint8_t mode) {
    Bytes bytes(3 + 17 * 12, 0x54);
    bytes[0] = mode;
    for (int pen = 0; pen < 16; ++pen) bytes[3 + pen * 12] = static_cast<std::uint8_t>(0x40 | pen);
    bytes[3 + 16 * 12] = 0x4B;
    return bytes;
}

}  // namespace tessel::ui::test
