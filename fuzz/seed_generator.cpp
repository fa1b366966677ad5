// Writes the seed corpora of the fuzz targets: small synthetic inputs in each target's own input
// layout (described at the top of each target), one folder per target. Run it after changing a
// layout: fuzz_seed_generator fuzz/seeds
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "codec/screen_layout.h"
#include "codec/snapshot_memory.h"
#include "pack/run_length.h"
#include "tests/support/disk_builder.h"
#include "tests/support/snapshot_builder.h"

namespace {

namespace fs = std::filesystem;
namespace codec = tessel::codec;
namespace pack = tessel::pack;
using Bytes = std::vector<std::uint8_t>;

// Appends little-endian values and raw bytes.
class Seed {
public:
    // The type T alone decides how many bytes are written, which is why callers cast every
    // argument to the exact width of the field. Negative values are sign-extended before the
    // shifts, so std::int8_t(-1) becomes 0xFF and std::int64_t(-5) becomes FB followed by seven
    // FF.
    template <class T>
    Seed& le(T value) {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes_.push_back(
                static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
        return *this;
    }
    // Neither a length nor a terminator is written, so a layout that needs one adds it with le()
    // first. A bare string literal would convert equally well to this overload and to the
    // QByteArray one, so literals are wrapped in std::string_view.
    Seed& raw(std::string_view text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    Seed& raw(const Bytes& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Seed& raw(const QByteArray& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

// One folder of seeds, named after its target. Files from an earlier run are overwritten when the
// name is the same, but files whose seed was renamed or dropped stay in the folder.
class Corpus {
public:
    // Throws when the folder cannot be made, and nothing catches it, so the run ends there. A
    // folder that already exists is fine.
    Corpus(const fs::path& root, std::string_view target) : folder_(root / target) {
        fs::create_directories(folder_);
    }
    void add(std::string_view name, const Seed& seed) const {
        // Binary mode keeps bytes such as 0x0A from being translated on some platforms. The file
        // is created even when the seed has no bytes, which is how the "empty" seeds come about.
        std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(seed.bytes().data()),
                  static_cast<std::streamsize>(seed.bytes().size()));
    }

private:
    fs::path folder_;
};

// Bytes i * step + offset, the first `count` of them.
Bytes ramp(std::size_t count, unsigned step = 1, unsigned offset = 0) {
    Bytes bytes(count);
    // The cast keeps the low 8 bits, so the run wraps: ramp(9, 255) gives 0, 255, 254 and so on
    // down to 248. An odd step goes through all 256 values before it repeats.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * step + offset);
    return bytes;
}

// A header saying a 64 KB dump follows, with every ink a different colour.
tessel::test::SnapshotBuilder snapshot(std::uint8_t version, std::uint8_t multiConfig,
                                       std::uint8_t modeByte) {
    // Returns the builder rather than the bytes, so that callers can still change the dump size or
    // append a dump and chunks.
    return tessel::test::SnapshotBuilder()
        .version(version)
        .multiConfig(multiConfig)
        .modeByte(modeByte)
        .palette({20, 4, 21, 28, 24, 29, 12, 5, 13, 22, 6, 23, 30, 0, 31, 14, 11})
        .dumpSizeKb(64);
}

// Just the header: the 64 KB it announces do not follow, so a reader of memory meets a file that
// ends too early.
Bytes snapshotHeader(std::uint8_t version, std::uint8_t multiConfig, std::uint8_t modeByte) {
    return snapshot(version, multiConfig, modeByte).bytes();
}

void snaHeaderSeeds(const fs::path& root) {
    const Corpus corpus(root, "sna_header");
    corpus.add("empty", Seed());
    // The inks start at 0x2F, which is 47, so this seed stops right before the first one.
    corpus.add("short-47", Seed().raw(ramp(47, 1, 200)));
    corpus.add("short-112", Seed().raw(ramp(112, 3)));
    // In this seed and the next the low two bits of the multi-configuration byte, 1 and 3, give
    // the mode in the name, while the mode byte says 0 and 2. Mixing up the two fields therefore
    // shows.
    corpus.add("v3-mode1", Seed().raw(snapshotHeader(3, 0x8D, 0)));
    corpus.add("v3-mode3", Seed().raw(snapshotHeader(3, 0x8F, 2)));
    corpus.add("v2-modebyte7", Seed().raw(snapshotHeader(2, 0x8E, 7)));
    Bytes upper = snapshotHeader(1, 0xFF, 1);
    // Sets bit 6 on all 17 inks. From i = 7 (35, stored as 0x63) to i = 12 (60, stored as 0x7C)
    // bit 5 is set as well, so a reader has to mask the value down to its colour number.
    for (int i = 0; i < 17; ++i) upper[0x2F + i] = static_cast<std::uint8_t>(0x40 | (i * 5));
    corpus.add("v1-upper-bits", Seed().raw(upper));
}

// Appends to the caller's seed and returns it for chaining. Pens are opaque and all different:
// each of the three colour factors times 15 still fits in a byte, so pen 15 is 0xFFFFC369 with no
// carry into the alpha byte.
Seed& pens(Seed& seed, int count) {
    for (int p = 0; p < count; ++p) seed.le(std::uint32_t(0xFF000000u | (p * 0x00110D07u)));
    return seed;
}

// Bytes whose pens are worked out in the decoders' examples, at the start of block 0.
const Bytes kExampleBytes{0x88, 0x80, 0x08, 0xF0, 0x0F, 0x11, 0xAA, 0x20, 0x02, 0x40, 0xFF, 0x00};

void decoderSeeds(const fs::path& root) {
    const Corpus corpus(root, "decoders");
    // Fixes the order of the decoder fields in one place. The size changes are signed, so -1 asks
    // for one less than the exact size. The lambda returns by value: the reference that raw()
    // gives back is copied before the local seed goes away.
    auto seed = [](int mode, std::uint8_t flags, int dw, int dh, int extra, const Bytes& screen) {
        Seed s;
        s.le(std::int8_t(mode))
            .le(flags)
            .le(std::int8_t(dw))
            .le(std::int8_t(dh))
            .le(std::uint8_t(extra));
        return pens(s, 16).raw(screen);
    };
    // Four canvas shapes for each mode: exact, larger with extra bytes per line, one pixel too
    // narrow and one line too short. The last two differ from the exact size by the smallest step,
    // where a wrong comparison would show.
    for (int mode : {0, 1, 2}) {
        const std::string m = std::to_string(mode);
        corpus.add("mode" + m + "-exact", seed(mode, 0, 0, 0, 0, kExampleBytes));
        corpus.add("mode" + m + "-wider-strided", seed(mode, 0, 5, 3, 13, kExampleBytes));
        corpus.add("mode" + m + "-one-too-narrow", seed(mode, 0, -1, 0, 1, kExampleBytes));
        corpus.add("mode" + m + "-one-line-short", seed(mode, 0, 0, -1, 0, kExampleBytes));
    }
    corpus.add("mode1-full-screen", seed(1, 0, 0, 0, 0, ramp(codec::kScreenByteCount, 7, 1)));
    // Modes 3 and -1 lie on either side of the range 0 to 2 used above.
    corpus.add("mode3", seed(3, 0, 0, 0, 0, kExampleBytes));
    corpus.add("mode-minus1", seed(-1, 0, 0, 0, 0, kExampleBytes));
    // Bits 0 and 1 of the flags are separate cases, so each gets a seed of its own with otherwise
    // ordinary fields.
    corpus.add("null-pixels", seed(1, 1, 0, 0, 0, kExampleBytes));
    corpus.add("zero-size", seed(0, 2, 0, 0, 0, kExampleBytes));
}

void encoderSeeds(const fs::path& root) {
    const Corpus corpus(root, "encoder");
    // Same idea as for the decoders, but without a mode and with 4 pens instead of 16, so the
    // pattern starts at byte 20: 4 single bytes and 4 times 4 bytes of pens.
    auto seed = [](std::uint8_t flags, int dw, int dh, int extra, const Bytes& pattern) {
        Seed s;
        s.le(flags).le(std::int8_t(dw)).le(std::int8_t(dh)).le(std::uint8_t(extra));
        return pens(s, 4).raw(pattern);
    };
    corpus.add("exact-four-pens", seed(0, 0, 0, 0, {0, 1, 2, 3}));
    corpus.add("exact-pen3-first",
               seed(0, 0, 0, 0, {3, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
    corpus.add("wider-strided", seed(0, 7, 2, 9, {0, 1, 2, 3, 0xC5}));
    corpus.add("off-palette", seed(0, 0, 0, 0, {0xC0, 0xFF, 1, 0xE3}));
    corpus.add("too-narrow", seed(0, -1, 0, 0, {1, 2}));
    corpus.add("too-low", seed(0, 0, -1, 0, {1, 2}));
    corpus.add("null-pixels", seed(1, 0, 0, 0, {1, 2}));
    // Built by hand because pens() makes every pen different. Here pens 0 and 1 share one colour
    // and pens 2 and 3 another, so a pixel's colour no longer tells which pen it came from. The
    // four zeros are the flags, both size changes and the extra bytes.
    Seed same;
    same.le(std::uint8_t(0)).le(std::uint8_t(0)).le(std::uint8_t(0)).le(std::uint8_t(0));
    for (int p = 0; p < 4; ++p) same.le(std::uint32_t(p < 2 ? 0xFFFFFFFFu : 0xFF00007Fu));
    corpus.add("equal-pens", same.raw(Bytes{0, 1, 2, 3}));
}

// Nine bytes, the choice and then a 64-bit value, with which every screen_file input starts.
Seed position(std::uint8_t choice, std::int64_t value) {
    Seed s;
    s.le(choice).le(value);
    return s;
}

// A header with dump size 0, then chunks: MEM0 stored whole or run-length packed, and others.
Bytes chunkedSnapshot(bool packMemory) {
    // Setting the size to 0 replaces the 64 of snapshot(), so the memory has to come from the
    // chunks. The CPC+ chunk stands before MEM0, so a reader must step over it to find the memory.
    auto file = snapshot(3, 0x8D, 0).dumpSizeKb(0).chunk("CPC+", ramp(40, 9));
    if (packMemory) {
        // 257 runs of 255 bytes, then one literal 0xE5.
        codec::BaseMemory memory;
        // 65536 bytes are 257 * 255 + 1, so the equal bytes fill whole runs of the greatest length
        // and the marker value is left alone at the very end, where it must be escaped.
        memory.fill(0x12);
        memory.back() = pack::kRunLengthMarker;
        file.mem0(memory);
    } else {
        file.chunk("MEM0", ramp(codec::kBaseMemorySize, 3));
    }
    return file.chunk("MEM1", Bytes{0xE5, 0x10, 0x55}).bytes();
}

void snapshotMemorySeeds(const fs::path& root) {
    const Corpus corpus(root, "snapshot_memory");
    corpus.add("dump-header-only", Seed().raw(snapshotHeader(3, 0x8D, 0)));
    corpus.add("chunks-plain-mem0", Seed().raw(chunkedSnapshot(false)));
    corpus.add("chunks-packed-mem0", Seed().raw(chunkedSnapshot(true)));
    Bytes cut = chunkedSnapshot(false);
    // Header, then the 8-byte chunk head and 40 bytes of CPC+, then the head of MEM0 and 1000
    // bytes of its data: 1312 bytes in all. The chunk still announces its full length, so the file
    // ends inside it.
    cut.resize(0x100 + 8 + 40 + 8 + 1000);
    corpus.add("chunks-cut-short", Seed().raw(cut));
}

void screenFileSeeds(const fs::path& root) {
    const Corpus corpus(root, "screen_file");
    // Choice, value, 32-bit byte count, then the file itself, which starts at byte 13 of the
    // input.
    auto seed = [](std::uint8_t choice, std::int64_t value, std::uint32_t count,
                   const Bytes& file) { return position(choice, value).le(count).raw(file); };
    // The three sizes are the edges for a screen behind a 128-byte header: nothing after the
    // header, one byte after it, and all 16383 bytes (128 + 16383 = 16511).
    corpus.add("amsdos-128", seed(0, 0, 16383, ramp(128)));
    corpus.add("amsdos-129", seed(0, 0, 16383, ramp(129)));
    corpus.add("amsdos-full", seed(0, 0, 16383, ramp(16511, 3)));
    // The header counts towards the position, so taking 0x100 off the appended length makes the
    // whole file exactly kSnapshotScreenPosition bytes long.
    corpus.add(
        "snapshot-49409",
        seed(1, 0, 100,
             snapshot(3, 0x8D, 0).append(ramp(codec::kSnapshotScreenPosition - 0x100, 5)).bytes()));
    corpus.add("at-end", seed(2, 0, 10, ramp(300)));
    corpus.add("past-end", seed(2, 1, 10, ramp(300)));
    corpus.add("position-0", seed(3, 0, 10, ramp(20)));
    corpus.add("position-negative", seed(3, -5, 10, ramp(20)));
    // Adding the count of 16383 to this position goes beyond a signed 64-bit integer, so a range
    // check has to be written without that sum.
    corpus.add("position-max", seed(3, INT64_MAX, 16383, ramp(20)));
    corpus.add("position-min", seed(3, INT64_MIN, 16383, ramp(20)));
}

void screenPatchSeeds(const fs::path& root) {
    const Corpus corpus(root, "screen_patch");
    // The old file's length is stored in 16 bits, so it must stay below 65536; the longest one
    // here has 20000 bytes. The length comes before the position, and the old bytes come before
    // the screen.
    auto seed = [](std::uint8_t flags, const Bytes& old, std::uint8_t choice, std::int64_t value,
                   const Bytes& screen) {
        Seed s;
        s.le(flags).le(std::uint16_t(old.size()));
        s.le(choice).le(value);
        return s.raw(old).raw(screen);
    };
    const Bytes screen = ramp(2100, 1, 1);  // reaches the first gap bytes (2000 to 2047)
    corpus.add("amsdos-over-old", seed(0, ramp(20000, 7), 0, 0, screen));
    corpus.add("amsdos-plain", seed(2, ramp(20000, 7), 0, 0, screen));
    corpus.add("snapshot-grows", seed(0, ramp(300), 1, 0, screen));
    corpus.add("missing-file", seed(1, {}, 0, 0, screen));
    corpus.add("at-end", seed(0, ramp(500), 2, 1, screen));
    corpus.add("position-0", seed(0, ramp(100), 3, 0, screen));
    corpus.add("position-negative", seed(1, {}, 3, -1, screen));
    // Only five positions are left before the end of the 64-bit range, far fewer than the 2100
    // screen bytes.
    corpus.add("position-huge", seed(0, ramp(100), 3, INT64_MAX - 5, screen));
}

void hexListingSeeds(const fs::path& root) {
    const Corpus corpus(root, "hex_listing");
    // The title's length counts bytes, not characters: the non-ASCII title below has 7 characters
    // but is stored as 9 bytes.
    auto seed = [](std::string_view title, const Bytes& screen) {
        Seed s;
        return s.le(std::uint16_t(title.size())).raw(title).raw(screen);
    };
    corpus.add("empty-title", seed("", {}));
    corpus.add("demo", seed("DEMO.SCR", {0x88, 0x0A, 0xFF}));
    corpus.add("spaces", seed("  two words  ", ramp(64, 17)));
    corpus.add("line-break", seed("a\r\nb\\,", ramp(10)));
    corpus.add("non-ascii", seed("\xC3\xA9t\xC3\xA9.scr", ramp(9, 255)));
    corpus.add("full-screen", seed("FULL.BIN", ramp(codec::kScreenByteCount, 13, 2)));
}

void amsdosSeeds(const fs::path& root) {
    const Corpus corpus(root, "amsdos_file");
    auto seed = [](std::int32_t value, std::string_view name, const Bytes& screen) {
        Seed s;
        return s.le(value).le(std::uint16_t(name.size())).raw(name).raw(screen);
    };
    corpus.add("photo", seed(16382, "/cpc/photo.bmp", ramp(100)));
    // A complete screen of 16383 bytes; where a seed gives fewer, the target leaves the rest at 0.
    corpus.add("load-address", seed(0xC000, "PIC.SNA", ramp(16383, 11)));
    // Needs more than 16 bits: the target expects the low word to be 45 23 and the three-byte form
    // 45 23 01.
    corpus.add("triple", seed(0x12345, "demo.bin", {}));
    // The path ends in a separator, so its file name is empty and the expected output name is just
    // ".BIN".
    corpus.add("negative", seed(-1, "dir/", {0xFF}));
    corpus.add("no-name", seed(0, "", {}));
    // Only a to z are turned into capitals, so the accented letters must come through byte for
    // byte while "t" and "scr" change.
    corpus.add("non-ascii", seed(255, "caf\xC3\xA9/\xC3\xA9t\xC3\xA9.scr", {1, 2, 3}));
}

// Encodes the image in memory; a quality of -1 leaves the choice to the format's writer. A failed
// write is reported on stderr and does not stop the run, and the seed then holds whatever bytes
// were produced.
QByteArray written(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) std::fprintf(stderr, "cannot write %s\n", format);
    return bytes;
}

QImage testImage(int width, int height, QImage::Format format) {
    // Drawn in RGB32 because setPixel() on an indexed image takes a table index, not a colour; the
    // wanted format comes from the conversion afterwards.
    QImage image(width, height, QImage::Format_RGB32);
    // qRgb() keeps the low 8 bits of each part, so wide images wrap: x = 7 gives 280, stored as
    // 24. Blue alternates like a chessboard, so neighbouring pixels always differ.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 40, y * 60, (x + y) % 2 ? 255 : 0));
    // A conversion leaves the padding at the end of each line unset, and some writers copy it:
    // copied onto cleared lines, the seeds come out the same at every run.
    const QImage converted = image.convertToFormat(format);
    QImage clean(width, height, format);
    clean.fill(0);
    // The bytes copied below are table indices in the indexed and mono formats and would mean
    // nothing without the table they were made for. For the other formats the table is empty.
    clean.setColorTable(converted.colorTable());
    // Bytes of a line that hold pixels, rounded up to whole bytes: 5 pixels of 32 bits take 20,
    // and 7 indexed pixels take 7 although the line is padded to 8.
    const auto used = static_cast<std::size_t>((width * converted.depth() + 7) / 8);
    for (int y = 0; y < height; ++y)
        std::memcpy(clean.scanLine(y), converted.constScanLine(y), used);
    return clean;
}

// A GIF with a four-colour table whose LZW data clears the table before every pixel, so every code
// stays 3 bits wide.
QByteArray tinyGif(int width, int height, const std::vector<int>& pixels) {
    // The caller must pass width * height indices from 0 to 3, as nothing is checked here.
    QByteArray gif("GIF89a");
    auto word = [&](int v) { gif.append(char(v & 0xFF)).append(char(v >> 8)); };
    word(width);
    word(height);
    // 0x81 announces a global colour table of 2^(1 + 1) = 4 entries, which must match the 12 bytes
    // of the table. The two zeros are the background index and the aspect ratio.
    gif.append(char(0x81)).append('\0').append('\0');
    const std::uint8_t table[12] = {0, 0, 127, 255, 255, 0, 0, 255, 255, 255, 0, 0};
    gif.append(reinterpret_cast<const char*>(table), 12);
    gif.append(char(0x2C));
    word(0);
    word(0);
    word(width);
    word(height);
    gif.append('\0').append(char(2));  // no local table; LZW minimum code size 2
    std::vector<int> codes;
    // With a minimum code size of 2, code 4 clears the table and 5 ends the data. Without the
    // clears the decoder's table would grow and it would soon expect 4-bit codes.
    for (int p : pixels) codes.insert(codes.end(), {4, p});
    codes.push_back(5);
    QByteArray data;
    unsigned bits = 0;
    int count = 0;
    for (int code : codes) {
        // Codes are packed from the lowest bit up. For the single pixel 2 the codes 4, 2, 5 make 4
        // + (2 << 3) + (5 << 6) = 0x154: the byte 0x54 goes out in the loop, and the one bit left
        // over becomes 0x01 after it.
        bits |= unsigned(code) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0) data.append(char(bits & 0xFF));
    // All data goes into one sub-block whose length is a single byte, so it must not exceed 255
    // bytes. With two 3-bit codes per pixel and the end code, that allows 339 pixels. The zero
    // closes the sub-blocks and the semicolon ends the file.
    gif.append(char(data.size())).append(data).append('\0').append(';');
    return gif;
}

// The CRC that PNG chunks carry, worked out bit by bit: it starts from all ones and is inverted at
// the end.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // Without the cast a char above 0x7F could be sign-extended and change the upper 24 bits
        // too.
        crc ^= static_cast<std::uint8_t>(c);
        // The subtraction gives all ones when the low bit is set and 0 otherwise, so the
        // polynomial is applied only in the first case.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first, the reverse of Seed::le(): 30000 becomes 00
// 00 75 30.
QByteArray bigEndian(std::uint32_t v) {
    QByteArray b;
    for (int shift = 24; shift >= 0; shift -= 8) b.append(char((v >> shift) & 0xFF));
    return b;
}

// Headers that claim 30000x30000 pixels, with no pixel data behind them.
QByteArray hugeBmp() {
    // A 14-byte file header and a 40-byte info header make 54, which is both the stated file size
    // and the start of the pixels, so the pixels would begin just where the file ends. At 24 bits
    // each they would take 2.7 billion bytes, more than a signed 32-bit size can hold.
    Seed s;
    s.raw(std::string_view("BM")).le(std::uint32_t(54)).le(std::uint32_t(0)).le(std::uint32_t(54));
    s.le(std::uint32_t(40)).le(std::int32_t(30000)).le(std::int32_t(30000)).le(std::uint16_t(1));
    s.le(std::uint16_t(24)).le(std::uint32_t(0)).le(std::uint32_t(0)).le(std::uint32_t(2835));
    s.le(std::uint32_t(2835)).le(std::uint32_t(0)).le(std::uint32_t(0));
    return QByteArray(reinterpret_cast<const char*>(s.bytes().data()), qsizetype(s.bytes().size()));
}

QByteArray hugePng() {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The type is part of this array because the CRC covers the type and the data but not the
    // length. The 13 written below counts only the data: two 4-byte sizes and five single bytes.
    QByteArray ihdr = QByteArray("IHDR") + bigEndian(30000) + bigEndian(30000);
    ihdr.append(char(8)).append(char(2)).append('\0').append('\0').append('\0');
    png += bigEndian(13) + ihdr + bigEndian(crc32(ihdr));
    // Empty chunks still need a CRC, taken over the type alone. With every checksum correct, a
    // decoder cannot turn the file down for a bad CRC before it deals with the size.
    png += bigEndian(0) + QByteArray("IDAT") + bigEndian(crc32("IDAT"));
    png += bigEndian(0) + QByteArray("IEND") + bigEndian(crc32("IEND"));
    return png;
}

void pictureSeeds(const fs::path& root) {
    const Corpus corpus(root, "pictures");
    // These numbers are stored in the seeds as their first byte, so changing their order changes
    // what existing inputs mean.
    enum : std::uint8_t { kBmp, kGif, kJpeg, kPng, kPngRepaired, kGuess = 0xFF };
    auto seed = [](std::uint8_t format, const QByteArray& bytes) {
        Seed s;
        return s.le(format).raw(bytes);
    };
    corpus.add("bmp-rgb32", seed(kBmp, written(testImage(5, 3, QImage::Format_RGB32), "bmp")));
    // Lines of whole 32-bit words: the BMP writer leaves the padding of shorter lines unset, so
    // that those bytes would change with whatever the heap held before.
    corpus.add("bmp-indexed", seed(kBmp, written(testImage(8, 4, QImage::Format_Indexed8), "bmp")));
    // 32 pixels of one bit fill exactly one 32-bit word, so this line has no padding either.
    corpus.add("bmp-mono", seed(kBmp, written(testImage(32, 2, QImage::Format_Mono), "bmp")));
    corpus.add("png-rgb32", seed(kPng, written(testImage(5, 3, QImage::Format_RGB32), "png")));
    corpus.add("png-argb", seed(kPng, written(testImage(4, 4, QImage::Format_ARGB32), "png")));
    corpus.add("png-indexed", seed(kPng, written(testImage(6, 2, QImage::Format_Indexed8), "png")));
    corpus.add("png-gray", seed(kPng, written(testImage(3, 7, QImage::Format_Grayscale8), "png")));
    corpus.add("png-repaired-indexed",
               seed(kPngRepaired, written(testImage(7, 3, QImage::Format_Indexed8), "png")));
    corpus.add("png-repaired-argb",
               seed(kPngRepaired, written(testImage(3, 3, QImage::Format_ARGB32), "png")));
    corpus.add("png-guessed", seed(kGuess, written(testImage(2, 2, QImage::Format_RGB32), "png")));
    corpus.add("jpeg-colour",
               seed(kJpeg, written(testImage(8, 8, QImage::Format_RGB32), "jpg", 50)));
    corpus.add("jpeg-gray",
               seed(kJpeg, written(testImage(8, 8, QImage::Format_Grayscale8), "jpg", 50)));
    corpus.add("gif-1x1", seed(kGif, tinyGif(1, 1, {2})));
    corpus.add("gif-2x2", seed(kGif, tinyGif(2, 2, {0, 1, 2, 3})));
    const QByteArray gif = tinyGif(2, 2, {3, 2, 1, 0});
    // The GIF has 43 bytes, so the first 21 are kept and the file breaks off inside its colour
    // table, which spans bytes 13 to 24.
    corpus.add("gif-truncated", seed(kGif, gif.left(gif.size() / 2)));
    corpus.add("bmp-claims-30000", seed(kBmp, hugeBmp()));
    corpus.add("png-claims-30000", seed(kPng, hugePng()));
    corpus.add("jpeg-that-is-text", seed(kJpeg, "This is a text file, not a picture.\r\n"));
}

}  // namespace

// Registers, then the mode, a canvas shape and the memory's fill.
void crtcScreenSeeds(const fs::path& root) {
    const Corpus corpus(root, "crtc_screen");
    auto seed = [](int r1, int r6, int r9, int r12, int r13, int mode, std::uint8_t flags = 0,
                   int dw = 0, int dh = 0) {
        // Only the five registers that the seeds vary are replaced; the others keep these values
        // in every seed. All 18 are written, one byte each, before the other fields.
        std::array<std::uint8_t, 18> registers{63, 40, 46, 0x8E, 38, 0, 25, 30, 0,
                                               7,  0,  0,  0x30, 0,  0, 0,  0,  0};
        registers[1] = static_cast<std::uint8_t>(r1);
        registers[6] = static_cast<std::uint8_t>(r6);
        registers[9] = static_cast<std::uint8_t>(r9);
        registers[12] = static_cast<std::uint8_t>(r12);
        registers[13] = static_cast<std::uint8_t>(r13);
        Seed s;
        for (const auto r : registers) s.le(r);
        s.le(std::uint8_t(mode))
            .le(flags)
            .le(std::int8_t(dw))
            .le(std::int8_t(dh))
            .le(std::uint8_t(3));
        return s.raw(ramp(251, 37, 5));
    };
    corpus.add("standard-mode1", seed(40, 25, 7, 0x30, 0x00, 1));
    corpus.add("scrolled-mode2", seed(40, 25, 7, 0x33, 0x70, 2));
    // By the address rule that the crtc_patch target spells out, R12 and R13 give character
    // address 0x33F0. After 16 characters the low 10 bits run over, and the row goes on at the
    // start of the same 2 KB block.
    corpus.add("wrapped-mode0", seed(40, 25, 7, 0x33, 0xF0, 0));
    corpus.add("overscan-mode0", seed(48, 34, 7, 0x0C, 0x10, 0));
    // 48 * 34 = 1632 characters from 0x3C00 pass the end of the 14-bit address after 1024 of them,
    // so the picture goes on from page 3 into page 0.
    corpus.add("overscan-page3", seed(48, 34, 7, 0x3C, 0x00, 1));
    // From 0x0FE0 only 32 characters are left before 0x1000, so the first row already crosses from
    // page 0 into page 1.
    corpus.add("page-crossing", seed(40, 25, 7, 0x0F, 0xE0, 1));
    corpus.add("r1-255-r9-31", seed(255, 3, 31, 0x30, 0x00, 2));
    corpus.add("r6-127-mode3", seed(40, 127, 7, 0xFF, 0xFF, 3));
    corpus.add("r1-zero", seed(0, 25, 7, 0x30, 0x00, 1));
    // Only the low 7 bits of R6 count, so 0x80 means zero rows although the byte is not zero.
    corpus.add("r6-zero", seed(40, 0x80, 7, 0x30, 0x00, 1));
    corpus.add("one-too-narrow", seed(40, 25, 7, 0x30, 0x00, 1, 0, -1, 0));
    corpus.add("null-pixels", seed(40, 25, 7, 0x30, 0x00, 1, 1));
}

// Flags, R1, R6, R9, R12, R13, the memory's fill and a cut dump's length, then the screen.
void crtcPatchSeeds(const fs::path& root) {
    const Corpus corpus(root, "crtc_patch");
    // The cut length is always written, but it matters only with bit 1 of the flags set and bit 0
    // clear.
    auto seed = [](std::uint8_t flags, int r1, int r6, int r9, int r12, int r13,
                   std::uint16_t cutLength = 0) {
        Seed s;
        s.le(flags);
        for (const int r : {r1, r6, r9, r12, r13}) s.le(std::uint8_t(r));
        s.le(std::uint8_t(9)).le(cutLength);
        return s.raw(ramp(codec::kScreenByteCount, 13, 5));
    };
    corpus.add("standard-dump", seed(0, 40, 25, 7, 0x30, 0x00));
    corpus.add("standard-mem0", seed(1, 40, 25, 7, 0x30, 0x00));
    corpus.add("scrolled-dump", seed(0, 40, 25, 7, 0x33, 0x70));
    corpus.add("wrapped-mem0", seed(1, 40, 25, 7, 0x3F, 0xF0));
    // The extra bits lie outside the masks 127 and 31, so the registers still describe 25 rows of
    // 8 lines and the patch must be accepted.
    corpus.add("overscan-pages", seed(0, 40, 25 | 128, 7 | 32, 0x0C, 0x10));
    // The dump keeps 256 bytes of the page at 0xC000 and has to grow to 0xC000 + 16383 = 65535
    // bytes.
    corpus.add("cut-dump", seed(2, 40, 25, 7, 0x30, 0x00, 0xC100));
    // R12 of 0x10 puts the screen at 0x4000, far behind the 256 bytes that are left, so the gap is
    // filled with zeros and the dump grows to 32767 bytes.
    corpus.add("cut-before-the-screen", seed(2, 40, 25, 7, 0x10, 0x00, 0x100));
    corpus.add("refused-48x34", seed(0, 48, 34, 7, 0x0C, 0x10));
    corpus.add("refused-r9-15", seed(1, 40, 25, 15, 0x30, 0x00));
}

// Palette files as a paint program saves them, with and without their AMSDOS header, and screens
// that keep their palette at &D7D0.
void paletteFileSeeds(const fs::path& root) {
    const Corpus corpus(root, "palette_file");
    // Three bytes and 17 records of 12 make 207; the resize pads that to 239 with zeros, or cuts
    // it, as with 206, which loses the last byte of the last record. The first byte of a record
    // differs between pens because 5 and 32 share no factor.
    auto body = [](std::uint8_t mode, std::size_t size = 239) {
        Bytes b{mode, 0, 0};
        for (int pen = 0; pen < 17; ++pen) {
            b.push_back(static_cast<std::uint8_t>(0x40 | (pen * 5 % 32)));
            b.insert(b.end(), 11, static_cast<std::uint8_t>(0x40 | pen));
        }
        b.resize(size, 0);
        return b;
    };
    auto withHeader = [](const Bytes& b) {
        Bytes file(128, 0);
        file[18] = 2;
        file[64] = static_cast<std::uint8_t>(b.size());
        file[65] = static_cast<std::uint8_t>(b.size() >> 8);
        // The sum covers bytes 0 to 66, so the type and the length must be in place first. For a
        // body of 239 bytes it is 2 + 239 = 241, stored as F1 00.
        unsigned sum = 0;
        for (int i = 0; i < 67; ++i) sum += file[i];
        file[67] = static_cast<std::uint8_t>(sum);
        file[68] = static_cast<std::uint8_t>(sum >> 8);
        file.insert(file.end(), b.begin(), b.end());
        return file;
    };
    corpus.add("empty", Seed());
    corpus.add("mode0-headerless", Seed().raw(body(0)));
    corpus.add("mode1-with-header", Seed().raw(withHeader(body(1))));
    corpus.add("mode3", Seed().raw(body(3)));
    corpus.add("one-byte-short", Seed().raw(body(2, 206)));
    // A header of zeros has the sum 0 and also stores 0, so the checksum alone would accept it.
    corpus.add("zero-header", Seed().raw(Bytes(128, 0)).raw(body(0)));
    // Just long enough for the mode at 0x17D0 and 16 inks up to 0x17E0. With the screen at &C000,
    // offset 0x17D0 is the address &D7D0 that the three bytes at 0x7D0 refer to.
    Bytes screen = ramp(0x17E1, 13, 3);
    screen[0x7D0] = 0x3A;
    screen[0x7D1] = 0xD0;
    screen[0x7D2] = 0xD7;
    screen[0x17D0] = 0;
    for (int i = 0; i < 16; ++i) screen[0x17D1 + i] = static_cast<std::uint8_t>(i + 10);
    corpus.add("embedded-mode0", Seed().raw(screen));
    // The inks above run from 10 to 25; 27 is one more than the highest colour number, 26, so a
    // single bad ink in the last place has to be noticed.
    screen[0x17E0] = 27;
    corpus.add("embedded-ink-27", Seed().raw(screen));
}

// Discs of a few tracks in both containers and both formats, with files over one and two extents,
// a deleted entry and user numbers.
void diskImageSeeds(const fs::path& root) {
    using tessel::test::DiskBuilder;
    const Corpus corpus(root, "disk_image");
    const auto disc = [](DiskBuilder::Format format, DiskBuilder::Container container) {
        // The system format keeps its first two tracks for itself, so five tracks leave as much
        // room for files as three do in the data format, and the same block numbers fit both.
        const int tracks = format == DiskBuilder::Format::Data ? 3 : 5;
        DiskBuilder builder(format, container, tracks);
        // Block numbers must not overlap. With 1 KB blocks the 2200 bytes of the first file take
        // blocks 2 to 4, so the next one starts at 5. User number 0xE5 marks the deleted entry,
        // and LONG.BIN spans two directory entries, extents 0 and 1.
        builder.file(0, 0, "TITLE", "SCR", ramp(2200, 1), 2)
            .file(1, 0, "TITLE", "PAL", ramp(239, 2), 5)
            .entry(2, 0xE5, "GONE", "BIN", 0, 8, {6})
            .file(3, 3, "NOTES", "", ramp(300, 3), 7)
            .entry(4, 0, "LONG", "BIN", 0, 128, {8, 9})
            .entry(5, 0, "LONG", "BIN", 1, 8, {10});
        return builder;
    };
    corpus.add(
        "data-standard",
        Seed().raw(disc(DiskBuilder::Format::Data, DiskBuilder::Container::Standard).bytes()));
    corpus.add(
        "data-extended",
        Seed().raw(disc(DiskBuilder::Format::Data, DiskBuilder::Container::Extended).bytes()));
    corpus.add(
        "system-standard",
        Seed().raw(disc(DiskBuilder::Format::System, DiskBuilder::Container::Standard).bytes()));
    corpus.add(
        "system-extended",
        Seed().raw(disc(DiskBuilder::Format::System, DiskBuilder::Container::Extended).bytes()));
    corpus.add("extended-track-left-out",
               Seed().raw(disc(DiskBuilder::Format::Data, DiskBuilder::Container::Extended)
                              .withoutTrack(1)
                              .bytes()));
    corpus.add(
        "one-track",
        Seed().raw(
            DiskBuilder(DiskBuilder::Format::Data, DiskBuilder::Container::Standard, 1).bytes()));
    // The text has 34 bytes, so 222 zeros complete a 256-byte disc header that gives no tracks.
    corpus.add(
        "header-only",
        Seed().raw(std::string_view("MV - CPCEMU Disk-File\r\nDisk-Info\r\n")).raw(Bytes(222, 0)));
}

// Takes the root folder as its only argument and returns 2 when it is missing or others follow.
// The calls below can run in any order, as each fills a folder of its own.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    snaHeaderSeeds(root);
    snapshotMemorySeeds(root);
    decoderSeeds(root);
    encoderSeeds(root);
    screenFileSeeds(root);
    screenPatchSeeds(root);
    hexListingSeeds(root);
    amsdosSeeds(root);
    pictureSeeds(root);
    crtcScreenSeeds(root);
    crtcPatchSeeds(root);
    paletteFileSeeds(root);
    diskImageSeeds(root);
    return 0;
}
