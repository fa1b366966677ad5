/*
 * Builds the bytes of screens, snapshots and pictures in memory, then writes them to disk where a
 * test asks for it. Screens, snapshots and chunks go through the support builders; whole BMP and
 * JPEG pictures go through Qt's encoders, while the GIF and the headers with chosen claims are put
 * together byte by byte. The random content depends on a seed alone, and each screenOf function
 * starts from the same seeded generator as its file function, so a test can work out the expected
 * screen without parsing the file.
 */
#include "tests/reliability/bad_files.h"

#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "tests/support/amsdos_file_builder.h"
#include "tests/support/random_bytes.h"
#include "tests/support/snapshot_builder.h"
#include "tests/support/test_files.h"

namespace tessel::reliability {

namespace {

constexpr test::SnaPalette kPalette{0x14, 0x0B, 0x0C, 0x12, 0x04, 0x15, 0x1C, 0x18, 0x1D,
                                    0x0C, 0x05, 0x0D, 0x16, 0x06, 0x17, 0x1E, 0x04};

// Lowest byte first: 40 in four bytes gives 28 00 00 00. `bytes` must not exceed 8, since a shift
// by 64 or more is undefined.
void putLe(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putBe32(Bytes& out, std::uint32_t value) {
    // `shift` has to be signed: the loop ends when it reaches -8.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Version 3, mode 1, the inks above.
test::SnapshotBuilder snapshot() { return test::SnapshotBuilder().palette(kPalette); }

// All 64 bits set means "use the data's own length". The parameter is wider than the 32-bit field
// so that even 0xFFFFFFFF can still be passed as a deliberate claim.
std::optional<std::uint32_t> lengthFieldOf(std::uint64_t lengthField) {
    if (lengthField == ~std::uint64_t{0}) return std::nullopt;
    return static_cast<std::uint32_t>(lengthField);
}

codec::BaseMemory memoryOf(unsigned seed) {
    // Runs of equal bytes as well as noise, so that the compressed form uses every kind of token.
    codec::BaseMemory memory = test::patternedMemory(static_cast<std::uint8_t>(seed));
    const auto noise = test::randomBytes(0x4000, seed);
    // 0x4000 bytes from 0xC000 end exactly at 0x10000, the top of the 64 KB. The pattern below
    // takes just the seed's low 8 bits, so seeds 1 and 257 differ in this part alone.
    std::copy(noise.begin(), noise.end(), memory.begin() + 0xC000);
    return memory;
}

Bytes encoded(const QImage& picture, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format)) throw std::runtime_error("cannot encode a test picture");
    return Bytes(data.begin(), data.end());
}

QImage patternPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 8) & 0xFF, (y * 8) & 0xFF, ((x ^ y) * 4) & 0xFF));
    return picture;
}

std::uint32_t crc32Of(const Bytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        // The subtraction gives a mask of all ones when the lowest bit is set and zero otherwise,
        // so the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendPngChunk(Bytes& out, std::string_view type, const Bytes& data) {
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so the sum starts here. It is
    // computed before putBe32 appends it to the same vector.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, crc32Of(out, typeAt));
}

}  // namespace

codec::PenInkTable snapshotInks() {
    codec::PenInkTable inks{};
    for (std::size_t pen = 0; pen < inks.size(); ++pen)
        inks[pen] = codec::Get_GA_Color(kPalette[pen]);
    return inks;
}

Bytes screenFile(unsigned seed, std::size_t size) {
    // The CPC's screen is 16384 bytes long; the program reads one less.
    return test::AmsdosFileBuilder(screenOfScreenFile(seed))
        .foreignHeader()
        .append(Bytes{0xA5})
        .bytes(size);
}

codec::ScreenBytes screenOfScreenFile(unsigned seed) { return test::randomScreen(seed); }

Bytes plainSnapshot(unsigned seed, std::size_t size) {
    return snapshot().dump(memoryOf(seed)).bytes(size);
}

codec::ScreenBytes screenOfPlainSnapshot(unsigned seed) { return screenOfMemory(seed); }

Bytes chunkedSnapshot(const Bytes& chunks) { return snapshot().append(chunks).bytes(); }

Bytes compressedMemoryChunk(unsigned seed, std::uint64_t lengthField) {
    const codec::BaseMemory memory = memoryOf(seed);
    // The length field is passed on untouched; chunk() turns the default value into "no override".
    return chunk("MEM0", test::compressMemory(memory), lengthField);
}

codec::ScreenBytes screenOfMemory(unsigned seed) { return codec::screenInMemory(memoryOf(seed)); }

Bytes chunk(std::string_view name, const Bytes& data, std::uint64_t lengthField) {
    return test::chunkBytes(name, data, lengthFieldOf(lengthField));
}

void writeSparse(const fs::path& path, const Bytes& head) {
    writeBytes(path, head);
    if (::truncate(path.c_str(), static_cast<off_t>(kSparseSize)) != 0)
        throw std::runtime_error("cannot make the sparse file " + path.string());
}

Bytes bmpFile(int width, int height) { return encoded(patternPicture(width, height), "BMP"); }

Bytes bmpHeaderClaiming(int width, int height, int bitsPerPixel, int compression,
                        const Bytes& data) {
    // Up to 8 bits a pixel needs a colour table, which moves the pixels: 8 bits gives 256 entries
    // and an offset of 14 + 40 + 1024 = 1078, 24 bits gives none and 54.
    const int colours = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    const std::uint32_t pixelsAt = 14 + 40 + 4 * colours;
    Bytes out = {'B', 'M'};
    // The file size and the data size below describe the bytes really present; the claimed width
    // and height are not checked against them.
    putLe(out, pixelsAt + data.size(), 4);
    putLe(out, 0, 4);
    putLe(out, pixelsAt, 4);
    putLe(out, 40, 4);
    // The cast keeps the bit pattern of a negative size: -1 is written as FF FF FF FF.
    putLe(out, static_cast<std::uint32_t>(width), 4);
    putLe(out, static_cast<std::uint32_t>(height), 4);
    putLe(out, 1, 2);
    putLe(out, static_cast<std::uint32_t>(bitsPerPixel), 2);
    putLe(out, static_cast<std::uint32_t>(compression), 4);
    putLe(out, data.size(), 4);
    putLe(out, 2835, 4);
    putLe(out, 2835, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    // A grey ramp: entry 5 becomes 05 05 05 00.
    for (int i = 0; i < colours; ++i) putLe(out, static_cast<std::uint32_t>(i * 0x010101), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Four colours, every code a literal: a clear code after each two pixels keeps the codes three
// bits wide, which any GIF reader follows.
Bytes gifFile(int width, int height) {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    putLe(out, static_cast<std::uint32_t>(width), 2);
    putLe(out, static_cast<std::uint32_t>(height), 2);
    // The low three bits of 0x91 are 1, which announces 2 << 1 = 4 table colours, matching the
    // twelve bytes that follow.
    out.insert(out.end(), {0x91, 0, 0});
    out.insert(out.end(), {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0});
    out.push_back(0x2C);
    putLe(out, 0, 4);
    putLe(out, static_cast<std::uint32_t>(width), 2);
    putLe(out, static_cast<std::uint32_t>(height), 2);
    out.push_back(0);
    out.push_back(2);  // the smallest code size

    constexpr int kClear = 4, kEnd = 5, kWidth = 3;
    Bytes packed;
    std::uint32_t bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        // Codes are packed from the lowest bit up. At most 7 bits are left over between calls, so
        // `bits` never holds more than 10.
        bits |= static_cast<std::uint32_t>(code) << count;
        count += kWidth;
        while (count >= 8) {
            packed.push_back(static_cast<std::uint8_t>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < width * height; ++i) {
        // After a clear code the first pixel adds no table entry and the second adds just entry 6,
        // so the table never fills the eight values that three bits can hold.
        if (i % 2 == 0) put(kClear);
        // Bands three pixels wide that move on by one colour each row: at width 8, pixel 13 is
        // column 5 of row 1, so 5 / 3 + 1 = 2, red.
        put(((i % width) / 3 + i / width) & 3);
    }
    put(kEnd);
    if (count > 0) packed.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    // GIF data comes in blocks of at most 255 bytes, each after its length: 300 bytes become 255
    // and 45. The zero byte after the loop ends the list.
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, packed.size() - at);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                   packed.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

Bytes jpegFile(int width, int height) { return encoded(patternPicture(width, height), "JPG"); }

Bytes pngHeaderClaiming(int width, int height) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    putBe32(ihdr, static_cast<std::uint32_t>(width));
    putBe32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {1, 0, 0, 0, 0});  // one-bit grey, no interlace
    appendPngChunk(out, "IHDR", ihdr);
    // One filter byte, then eight pixels to a byte, rounded up: width 10 takes 1 + 2 = 3 bytes.
    // The height plays no part, so a very tall claim still makes a small file.
    const QByteArray row(1 + (width + 7) / 8, '\0');
    const QByteArray zlib = qCompress(row).mid(4);  // without Qt's length prefix
    appendPngChunk(out, "IDAT", Bytes(zlib.begin(), zlib.end()));
    appendPngChunk(out, "IEND", {});
    return out;
}

void writeBytes(const fs::path& path, const Bytes& bytes) { test::writeFile(path, bytes); }

}  // namespace tessel::reliability
