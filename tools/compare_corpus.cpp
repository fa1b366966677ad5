// Writes the corpus that scripts/compare-programs.sh runs two builds of the program over: screen
// files, snapshots of every version and mode (plain, in chunks, run-length packed, cut short,
// malformed), pictures of every format in several pixel formats and odd sizes, and broken
// pictures, among them ones whose headers claim far more than the file holds. Every byte comes
// from a fixed pseudo-random sequence, so two runs write the same files.
//
//   compare_corpus FOLDER
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Offset in a snapshot where the header ends and the memory dump or the first chunk begins.
constexpr std::size_t kHeaderSize = 0x100;
constexpr std::size_t kMemorySize = 0x10000;

// A fixed sequence (xorshift), so the corpus is the same on every run.
class Sequence {
public:
    // Xorshift never leaves a state of zero, so the lowest bit is forced on. This makes an even
    // seed equal to the odd one after it: seeds 2 and 3 both start from state 3.
    explicit Sequence(std::uint32_t seed) : state_(seed | 1u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Takes the top eight bits of the state. Each byte costs one full step, so the number of bytes
    // drawn decides what every later draw returns.
    std::uint8_t byte() { return static_cast<std::uint8_t>(next() >> 24); }
    Bytes bytes(std::size_t count) {
        Bytes out(count);
        for (auto& b : out) b = byte();
        return out;
    }

private:
    std::uint32_t state_;
};

// Writes files into one folder, which the constructor creates if needed. The first failure ends
// the program with status 1, so a script can tell a broken run from a finished one.
class Corpus {
public:
    explicit Corpus(fs::path folder) : folder_(std::move(folder)) {
        fs::create_directories(folder_);
    }
    void add(const std::string& name, const Bytes& bytes) const {
        // The name is read as UTF-8 whatever the system's own encoding, which the accented screen
        // name relies on. Truncating replaces the file left by an earlier run. If the file can't
        // be opened, the stream stays failed through the write and the check below reports it.
        std::ofstream out(folder_ / fs::u8path(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "compare_corpus: cannot write %s\n", name.c_str());
            std::exit(1);
        }
    }
    void add(const std::string& name, const QByteArray& bytes) const {
        add(name, Bytes(bytes.begin(), bytes.end()));
    }

private:
    fs::path folder_;
};

// Overwrites two bytes in place, low byte first, so `at + 1` must already lie inside `out`. 0xC000
// is stored as 00 C0; bits above the sixteenth are dropped.
void putLe16(Bytes& out, std::size_t at, unsigned value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void appendLe32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

void appendBe32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// Works on its own copy, so the caller's bytes stay whole for further cuts. The minimum keeps a
// size beyond the end from padding the data with zeros.
Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

// ---- Screen files ----------------------------------------------------------------------------

// An AMSDOS header as a CPC writes it for a screen (type 2, load &C000, length 16384).
Bytes amsdosHeader() {
    Bytes header(128, 0);
    const std::string_view name = "SCREEN  BIN";
    std::copy(name.begin(), name.end(), header.begin() + 1);
    header[18] = 2;
    putLe16(header, 21, 0xC000);
    putLe16(header, 24, 0x4000);
    putLe16(header, 64, 0x4000);
    unsigned sum = 0;
    // The checksum covers bytes 0 to 66 and is stored right behind them, so it has to come after
    // every other field is set. Here the name gives 729, the type 2, the address 192 and the two
    // lengths 64 each: 1051, stored as 1B 04.
    for (int i = 0; i < 67; ++i) sum += header[static_cast<std::size_t>(i)];
    putLe16(header, 67, sum);
    return header;
}

// Header and body make 16512 bytes; the last resize then cuts or pads to `size`. So 16511 loses
// the final screen byte, 129 keeps one body byte, 128 keeps the header alone, and 70000 gains
// 53488 bytes of 0xE5. The whole body is drawn even for a short file, so changing a size leaves
// the later files as they were.
Bytes screenFile(Sequence& random, std::size_t size) {
    Bytes file = amsdosHeader();
    const Bytes body = random.bytes(16384);
    file.insert(file.end(), body.begin(), body.end());
    file.resize(size, 0xE5);
    return file;
}

void screenFiles(const Corpus& corpus) {
    // One sequence feeds all the screens in turn. Adding, removing or moving a call that draws
    // from it changes the contents of every screen after it.
    Sequence random(1);
    corpus.add("screen-full.scr", screenFile(random, 16511));
    corpus.add("screen-16512.bin", screenFile(random, 16512));
    corpus.add("screen-raw.scr", random.bytes(16384));
    corpus.add("screen-cut-5000.scr", screenFile(random, 5000));
    corpus.add("screen-129.scr", screenFile(random, 129));
    corpus.add("screen-128.scr", screenFile(random, 128));
    corpus.add("screen-empty.scr", Bytes{});
    corpus.add("screen-70000.bin", screenFile(random, 70000));
    corpus.add("SCREEN-UPPER.SCR", screenFile(random, 16511));
    corpus.add("screen-no-extension", screenFile(random, 16511));
    corpus.add("screen.dat", screenFile(random, 16511));
    corpus.add("name with spaces.scr", screenFile(random, 16511));
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the "c" of "cran" would be read as part of \xA9. The second escape ends by itself at
    // the full stop.
    corpus.add(
        "\xC3\xA9"
        "cran \xC3\xBC.scr",
        screenFile(random, 16511));
    corpus.add("-dash.scr", screenFile(random, 16511));
    corpus.add("notes.txt", Bytes{'n', 'o', 't', 'e', 's', '\n'});
    corpus.add("palette.pal", screenFile(random, 512));
}

// ---- Snapshots -------------------------------------------------------------------------------

struct SnapshotShape {
    std::uint8_t version = 3;
    std::uint8_t multiConfig = 0x8D;  // mode 1
    std::uint16_t dumpKb = 64;
};

Bytes snapshotHeader(Sequence& random, const SnapshotShape& shape) {
    Bytes header(kHeaderSize, 0);
    const std::string_view signature = "MV - SNA";
    std::copy(signature.begin(), signature.end(), header.begin());
    header[0x10] = shape.version;
    for (std::size_t i = 0x11; i < 0x2E; ++i) header[i] = random.byte();
    header[0x2E] = 0;  // the selected pen
    // Seventeen ink values from 0 to 31. The remainder leaves bit 6 clear, so the snapshot with
    // that bit set has to add it afterwards.
    for (std::size_t i = 0x2F; i <= 0x3F; ++i) header[i] = random.byte() % 32;
    header[0x40] = shape.multiConfig;
    header[0x41] = 0xC0;
    putLe16(header, 0x6B, shape.dumpKb);
    header[0x6D] = 2;
    header[0x6F] = static_cast<std::uint8_t>(random.byte() % 3);
    return header;
}

// Memory with long runs, 0xE5 bytes and varied screen bytes, so packing uses every token.
Bytes memoryBytes(Sequence& random) {
    Bytes memory(kMemorySize, 0);
    // The first 16K holds runs of 300 equal bytes with values from 0 to 54. They are longer than
    // the 255 a packed run can count, so the packer has to split them.
    for (std::size_t a = 0; a < memory.size(); ++a)
        memory[a] = a < 0x4000 ? static_cast<std::uint8_t>(a / 300) : random.byte();
    // Single 0xE5 bytes, 997 apart, make the packer write its escape. The zero fill comes after
    // them and covers the one at 0xC000 + 4985, so the 1024 zeros stay one unbroken stretch.
    for (std::size_t a = 0xC000; a < memory.size(); a += 997) memory[a] = 0xE5;
    std::fill(memory.begin() + 0xD000, memory.begin() + 0xD400, 0x00);
    return memory;
}

// Run-length packing with 0xE5 as the marker: E5, count, value for a run, and E5 00 for a single
// 0xE5. A run of 300 zeros becomes E5 FF 00 E5 2D 00, that is 255 and 45. Other bytes are copied
// as they are, and empty input gives empty output.
Bytes packed(const Bytes& memory) {
    Bytes out;
    for (std::size_t i = 0; i < memory.size();) {
        // The run stops at 255 because its count has to fit in one byte. It is at least 1, so a
        // count of 0 stays free to mean a plain 0xE5.
        std::size_t run = 1;
        while (i + run < memory.size() && run < 255 && memory[i + run] == memory[i]) ++run;
        // A run costs three bytes, so two equal ordinary bytes are cheaper copied. Two 0xE5 bytes
        // are the exception: E5 02 E5 is three bytes, while escaping each would take four.
        if (run >= 3 || (memory[i] == 0xE5 && run > 1)) {
            out.insert(out.end(), {0xE5, static_cast<std::uint8_t>(run), memory[i]});
            i += run;
        } else if (memory[i] == 0xE5) {
            out.insert(out.end(), {0xE5, 0x00});
            ++i;
        } else {
            out.push_back(memory[i++]);
        }
    }
    return out;
}

// Writes name, length and data. The default `length` stands for the real size of the data; any
// other value is written as given, which lets a caller make a chunk that lies about its size.
// 0xFFFFFFFF itself can't be claimed this way.
void appendChunk(Bytes& file, std::string_view name, const Bytes& data,
                 std::uint32_t length = 0xFFFFFFFFu) {
    file.insert(file.end(), name.begin(), name.end());
    appendLe32(file, length == 0xFFFFFFFFu ? static_cast<std::uint32_t>(data.size()) : length);
    file.insert(file.end(), data.begin(), data.end());
}

Bytes dumpSnapshot(Sequence& random, const SnapshotShape& shape) {
    Bytes file = snapshotHeader(random, shape);
    // One block of 64K for each 64 KB declared. The sequence runs on between blocks, so the two
    // halves of a 128 KB dump differ, and a declared size of 0 leaves the header alone.
    for (unsigned kb = 0; kb < shape.dumpKb; kb += 64) {
        const Bytes memory = memoryBytes(random);
        file.insert(file.end(), memory.begin(), memory.end());
    }
    return file;
}

struct Chunk {
    std::string name;
    Bytes data;
};

// Declares a dump of 0 KB, so the first chunk follows the header directly. Chunks are written in
// the order given, without checks, so doubled, missing or oddly named ones reach the file
// unchanged.
Bytes chunkedSnapshot(Sequence& random, std::uint8_t multiConfig,
                      const std::vector<Chunk>& chunks) {
    Bytes file = snapshotHeader(random, {3, multiConfig, 0});
    for (const auto& chunk : chunks) appendChunk(file, chunk.name, chunk.data);
    return file;
}

void snapshots(const Corpus& corpus) {
    // Shared by all the snapshots, so their order below is part of what fixes their bytes.
    Sequence random(2);
    const char* modes[] = {"mode0", "mode1", "mode2", "mode3"};
    // Twelve files, each version with each mode. The mode goes into the two low bits of 0x8C,
    // which are clear: mode 1 gives 0x8D.
    for (std::uint8_t version : {1, 2, 3})
        for (std::uint8_t mode = 0; mode < 4; ++mode)
            corpus.add("sna-v" + std::to_string(version) + "-" + modes[mode] + ".sna",
                       dumpSnapshot(random, {version, static_cast<std::uint8_t>(0x8C | mode), 64}));
    corpus.add("sna-v3-128k-mode1.sna", dumpSnapshot(random, {3, 0x8D, 128}));
    corpus.add("sna-v2-128k-mode0.sna", dumpSnapshot(random, {2, 0x8C, 128}));
    corpus.add("GAME-UPPER.SNA", dumpSnapshot(random, {3, 0x8D, 64}));
    corpus.add("sna-v3-mode1-second.sna", dumpSnapshot(random, {3, 0x8D, 64}));
    // Inks as the Gate Array takes them, with bit 6 set.
    corpus.add("sna-v3-mode1-ink-bit6.sna", [&] {
        Bytes file = dumpSnapshot(random, {3, 0x8D, 64});
        // Changes the inks after the dump is built, turning values 0 to 31 into 64 to 95 without
        // drawing from the sequence.
        for (std::size_t i = 0x2F; i <= 0x3F; ++i) file[i] |= 0x40;
        return file;
    }());

    const Bytes whole = dumpSnapshot(random, {3, 0x8D, 64});
    // The cuts fall on edges of the layout. 0x41 ends just after the mode byte and 0x6C between
    // the two bytes of the dump size. 49408 is the header plus memory up to 0xC000, so that file
    // holds nothing from that address on, and 49409 holds one byte of it.
    for (std::size_t size : {0u, 100u, 0x41u, 0x6Cu, 0x100u, 49408u, 49409u, 49500u, 65000u})
        corpus.add("sna-cut-" + std::to_string(size) + ".sna", cut(whole, size));

    // The chunked files share this one memory, plain in some and packed in others, so the two
    // forms can be compared on the same contents.
    const Bytes memory = memoryBytes(random);
    const Bytes small = random.bytes(200);
    corpus.add("sna-chunks-plain-mode1.sna", chunkedSnapshot(random, 0x8D, {{"MEM0", memory}}));
    corpus.add("sna-chunks-plain-mode0.sna", chunkedSnapshot(random, 0x8C, {{"MEM0", memory}}));
    corpus.add("sna-chunks-plain-mode2.sna", chunkedSnapshot(random, 0x8E, {{"MEM0", memory}}));
    corpus.add(
        "sna-chunks-packed-mode1.sna",
        chunkedSnapshot(random, 0x8D,
                        {{"CPC+", small}, {"MEM0", packed(memory)}, {"MEM1", packed(memory)}}));
    corpus.add("sna-chunks-packed-mode0.sna",
               chunkedSnapshot(random, 0x8C, {{"MEM0", packed(memory)}, {"ROMS", small}}));
    corpus.add("sna-chunks-464-flop.sna", chunkedSnapshot(random, 0x8D,
                                                          {{"MEM0", packed(memory)},
                                                           {"DOSR", small},
                                                           {"BASR", small},
                                                           {"LOWR", small},
                                                           {"FDC0", small},
                                                           {"DRV0", small},
                                                           {"FloP", small}}));
    corpus.add("sna-chunks-lower-case.sna",
               chunkedSnapshot(random, 0x8D, {{"MEM0", packed(memory)}, {"mem1", small}}));
    corpus.add("sna-chunks-control-name.sna",
               chunkedSnapshot(random, 0x8D, {{"MEM0", packed(memory)}, {"ME\x01X", small}}));
    corpus.add("sna-chunks-no-mem0.sna",
               chunkedSnapshot(random, 0x8D, {{"CPC+", small}, {"MEM1", memory}}));
    corpus.add("sna-chunks-two-mem0.sna",
               chunkedSnapshot(random, 0x8D, {{"MEM0", memory}, {"MEM0", packed(memory)}}));
    // Here the packed data stops early but the length field agrees with what is left. In the next
    // file the length is right for the whole chunk and the file ends ten bytes before it.
    corpus.add("sna-chunks-packed-short.sna",
               chunkedSnapshot(random, 0x8D, {{"MEM0", cut(packed(memory), 5000)}}));
    const Bytes chunked = chunkedSnapshot(random, 0x8D, {{"MEM0", packed(memory)}});
    corpus.add("sna-chunks-cut.sna", cut(chunked, chunked.size() - 10));
    // Keeps the four bytes of the chunk's name and nothing of its length.
    corpus.add("sna-chunks-cut-at-name.sna", cut(chunked, kHeaderSize + 4));
    Bytes pastEnd = snapshotHeader(random, {3, 0x8D, 0});
    // The data starts at 0x108, and adding this length in 32 bits wraps round to 0xF8, so a
    // reader's bounds check is tried with a sum that looks small.
    appendChunk(pastEnd, "MEM0", packed(memory), 0xFFFFFFF0u);
    corpus.add("sna-chunks-length-past-end.sna", pastEnd);

    Bytes dumpAndChunks = dumpSnapshot(random, {3, 0x8D, 64});
    appendChunk(dumpAndChunks, "CPC+", small);
    appendChunk(dumpAndChunks, "MEM2", packed(memory));
    corpus.add("sna-dump-then-chunks.sna", dumpAndChunks);
    Bytes zeroDump = snapshotHeader(random, {3, 0x8D, 0});
    // The header declares no dump, yet 64K follow. 0x5C is a printable character where a chunk
    // name would start; the second file keeps the same header but puts 0x9C there, which is not
    // printable ASCII.
    zeroDump.resize(kHeaderSize + kMemorySize, 0x5C);  // printable at 0x100
    corpus.add("sna-dump-size-0-printable.sna", zeroDump);
    std::fill(zeroDump.begin() + kHeaderSize, zeroDump.end(), 0x9C);
    corpus.add("sna-dump-size-0-binary.sna", zeroDump);
    corpus.add("sna-garbage.sna", random.bytes(70000));
}

// ---- Pictures --------------------------------------------------------------------------------

constexpr QRgb kPenColours[] = {qRgb(0x00, 0x00, 0x7F), qRgb(0xFF, 0xFF, 0x00),
                                qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0x00, 0x00)};

// Bands of the four default pen colours with a few pixels off them.
QImage penPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The colour steps on every 7 pixels across and every 5 down, so the bands run diagonally:
        // the block starting at x = 7, y = 5 uses entry 2.
        for (int x = 0; x < width; ++x) line[x] = kPenColours[((x / 7) + (y / 5)) % 4];
    }
    image.setPixel(0, 0, qRgb(1, 2, 3));
    return image;
}

// Smooth gradients with a ripple and some noise: a stand-in for a photo.
QImage photo(int width, int height, std::uint32_t seed) {
    Sequence random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A side of one pixel would divide zero by zero here, so it takes the middle of the
            // gradient.
            const double u = width > 1 ? double(x) / (width - 1) : 0.5;
            const double v = height > 1 ? double(y) / (height - 1) : 0.5;
            // One draw serves all three channels, so the noise from 0 to 23 changes brightness
            // more than hue.
            const int noise = random.byte() % 24;
            const int r = int(200 * u + 40 * std::sin(9 * v)) + noise;
            const int g = int(180 * v + 50 * std::cos(7 * u)) + noise;
            const int b = int(120 + 100 * std::sin(5 * (u + v))) + noise;
            // The sums can leave the byte range: red reaches 200 + 40 + 23 = 263 at most, and red
            // and green can both fall below zero. qRgb keeps the low eight bits, so without the
            // clamp they would wrap.
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

// Encodes in memory, so that the result can be cut or patched before it is written. A negative
// quality leaves the writer's default; a format that can't be written ends the program.
QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) {
        std::fprintf(stderr, "compare_corpus: cannot encode %s\n", format);
        std::exit(1);
    }
    return bytes;
}

// GIF89a with 8-bit codes stored without compression (a clear code every 128 codes keeps the
// code width at 9 bits); Qt reads GIF but does not write it.
Bytes gifBytes(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const int width = image.width();
    const int height = image.height();
    Bytes out{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0xF7, 0, 0};
    putLe16(out, 6, static_cast<unsigned>(width));
    putLe16(out, 8, static_cast<unsigned>(height));
    const auto table = image.colorTable();
    // The table is written with all 256 entries, black where the image has fewer colours, because
    // the header declares that many and a reader skips that far to find the image.
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.insert(out.end(), {static_cast<std::uint8_t>(qRed(colour)),
                               static_cast<std::uint8_t>(qGreen(colour)),
                               static_cast<std::uint8_t>(qBlue(colour))});
    }
    // Ten bytes of image descriptor, then the code size that opens the image data.
    Bytes descriptor{0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8};
    putLe16(descriptor, 5, static_cast<unsigned>(width));
    putLe16(descriptor, 7, static_cast<unsigned>(height));
    out.insert(out.end(), descriptor.begin(), descriptor.end());

    Bytes data;
    unsigned bits = 0;
    int count = 0;
    // Packs codes of 9 bits, lowest bit first. At most 7 bits wait between calls, so `bits` holds
    // 16 at its fullest. The first clear code, 256, gives the byte 00 and leaves one bit set; a
    // pixel of 5 then joins it as 1 + (5 << 1) and gives 0B, with two bits left.
    const auto put = [&](unsigned code) {
        bits |= code << count;
        count += 9;
        while (count >= 8) {
            data.push_back(static_cast<std::uint8_t>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    std::size_t index = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++index) {
            // Also true at index 0, so the stream opens with a clear code. Of the 128 pixels after
            // a clear, all but the first add a table entry, 258 to 384, which stays short of the
            // 512 where codes would widen to ten bits.
            if (index % 128 == 0) put(256);
            put(image.constScanLine(y)[x]);
        }
    put(257);
    // The end code may leave a part of a byte waiting; it goes out with zeros in the unused high
    // bits.
    if (count > 0) data.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    // Image data travels in blocks with a one-byte size, hence 255 at most. The zero after the
    // loop is the empty block that ends them.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t size = std::min<std::size_t>(255, data.size() - at);
        out.push_back(static_cast<std::uint8_t>(size));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

Bytes bytesOf(const QByteArray& bytes) { return Bytes(bytes.begin(), bytes.end()); }

// The usual reflected CRC-32 over `from` up to but not including `to`; an empty range gives 0.
// Subtracting the low bit from zero makes a mask of all ones or all zeros, so the polynomial is
// applied just when that bit is set.
std::uint32_t crc32(const Bytes& bytes, std::size_t from, std::size_t to) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < to; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A PNG chunk whose length field says `length`, with its checksum over what it holds.
void appendPngChunk(Bytes& png, std::string_view type, const Bytes& data, std::uint32_t length) {
    appendBe32(png, length);
    // Taken after the length field, since a PNG checksum covers type and data but not the length.
    // A false length therefore leaves the checksum matching the bytes present.
    const std::size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    appendBe32(png, crc32(png, start, png.size()));
}

Bytes pngHeader(std::uint32_t width, std::uint32_t height) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    appendBe32(ihdr, width);
    appendBe32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, not interlaced
    appendPngChunk(png, "IHDR", ihdr, 13);
    return png;
}

// A 3x3 PNG whose next chunk claims about 1.4 GB while the whole file is 121 bytes.
Bytes pngWithHugeChunk(std::string_view type) {
    Bytes png = pngHeader(3, 3);
    // The header takes 33 bytes and the chunk's length, type and checksum 12, which leaves 76
    // bytes of filler to reach 121.
    Bytes data(121 - png.size() - 12, 0x41);
    appendPngChunk(png, type, data, 0x5628F0BFu);
    return png;
}

// A PNG whose header claims width x height pixels while its image data holds none: an empty
// zlib stream (one empty final block, then the checksum of nothing).
Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes png = pngHeader(width, height);
    // Both chunk lengths are true here, so the chunks parse normally and the mismatch lies between
    // the claimed size and the empty data.
    appendPngChunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}, 8);
    appendPngChunk(png, "IEND", {}, 0);
    return png;
}

Bytes gifClaiming(unsigned width, unsigned height) {
    Bytes gif{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
    putLe16(gif, 6, width);
    putLe16(gif, 8, height);
    // The array runs past the descriptor to the end of the file: code size, one block of two data
    // bytes, the empty block and the trailer. The claimed size thus stands against almost no data.
    Bytes descriptor{0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0x4C, 0x01, 0, 0x3B};
    putLe16(descriptor, 5, width);
    putLe16(descriptor, 7, height);
    gif.insert(gif.end(), descriptor.begin(), descriptor.end());
    return gif;
}

// A real JPEG with the size in its frame header changed.
Bytes jpegClaiming(const QByteArray& jpeg, unsigned width, unsigned height) {
    Bytes bytes = bytesOf(jpeg);
    // Looks for the first FF C0 or FF C2 after the two opening bytes. Past the marker come two
    // bytes of length and one of precision, then height before width, high byte first: 8000
    // becomes 1F 40. The bound keeps i + 8 inside the data, and without a match the copy is
    // returned as it was.
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
            bytes[i + 6] = static_cast<std::uint8_t>(height & 0xFF);
            bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
            bytes[i + 8] = static_cast<std::uint8_t>(width & 0xFF);
            break;
        }
    return bytes;
}

// A 24-bit BMP header for width x height (negative: top-down) followed by `pixels` bytes.
Bytes bmpClaiming(int width, int height, std::size_t pixels) {
    Bytes bmp(54, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    const auto put32 = [&bmp](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    // BMP rows are padded to a multiple of four bytes: a width of 3 needs 9 and takes 12, while
    // 320 needs 960 and gets no padding.
    const std::uint32_t row = (static_cast<std::uint32_t>(std::abs(width)) * 3 + 3) / 4 * 4;
    // The file size field tells the real size, while the image size further down follows from the
    // claimed width and height.
    put32(2, static_cast<std::uint32_t>(54 + pixels));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    // The cast keeps the two's complement form, so -200 is stored as 0xFFFFFF38 and reads back as
    // negative.
    put32(22, static_cast<std::uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, row * static_cast<std::uint32_t>(std::abs(height)));
    Sequence random(7);
    const Bytes body = random.bytes(pixels);
    bmp.insert(bmp.end(), body.begin(), body.end());
    return bmp;
}

// Unlike the screens and snapshots, no sequence is shared here: each photo and each BMP body
// starts from its own seed, so pictures can be added or moved without changing the others.
void pictures(const Corpus& corpus) {
    const QImage pens = penPicture(320, 200);
    corpus.add("pens.png", encoded(pens, "png"));
    corpus.add("pens.bmp", encoded(pens, "bmp"));
    corpus.add("pens.gif", gifBytes(pens));
    corpus.add("pens-small.png", encoded(penPicture(100, 60), "png"));
    corpus.add("PENS-UPPER.PNG", encoded(pens, "png"));
    corpus.add("pens@2x.png", encoded(penPicture(64, 40), "png"));

    const QImage shot = photo(320, 200, 3);
    corpus.add("photo.png", encoded(shot, "png"));
    corpus.add("photo.jpg", encoded(shot, "jpg", 85));
    corpus.add("photo.bmp", encoded(shot, "bmp"));
    corpus.add("photo.gif", gifBytes(shot));
    corpus.add("photo.jpeg", encoded(shot, "jpg", 85));  // not a picture's name: a screen
    corpus.add("photo-alpha.png",
               encoded(
                   [&] {
                       // ARGB32 keeps colour apart from alpha, so even the transparent columns
                       // hold the photo's colours. Alpha rises from 0 at the left to 319 * 255 /
                       // 320 = 254 at the right, so no column is fully opaque.
                       QImage image = shot.convertToFormat(QImage::Format_ARGB32);
                       for (int y = 0; y < image.height(); ++y) {
                           auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                           for (int x = 0; x < image.width(); ++x)
                               line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]),
                                               (x * 255) / image.width());
                       }
                       return image;
                   }(),
                   "png"));
    corpus.add("photo-grey.png", encoded(shot.convertToFormat(QImage::Format_Grayscale8), "png"));
    corpus.add("photo-grey.jpg",
               encoded(shot.convertToFormat(QImage::Format_Grayscale8), "jpg", 70));
    corpus.add("photo-indexed.png", encoded(shot.convertToFormat(QImage::Format_Indexed8), "png"));
    corpus.add("photo-mono.png", encoded(shot.convertToFormat(QImage::Format_Mono), "png"));
    corpus.add("photo-16bit.png", encoded(shot.convertToFormat(QImage::Format_RGBA64), "png"));
    corpus.add("photo-indexed.bmp", encoded(shot.convertToFormat(QImage::Format_Indexed8), "bmp"));
    corpus.add("photo-mono.bmp", encoded(shot.convertToFormat(QImage::Format_Mono), "bmp"));
    corpus.add("photo-32.bmp", encoded(shot.convertToFormat(QImage::Format_ARGB32), "bmp"));

    struct Size {
        int width, height;
        const char* format;
    };
    for (const Size& size : {Size{1, 1, "png"}, Size{3, 7, "bmp"}, Size{17, 13, "gif"},
                             Size{321, 201, "png"}, Size{640, 400, "jpg"}, Size{100, 300, "gif"},
                             Size{1000, 20, "png"}, Size{20, 1000, "bmp"}, Size{319, 199, "jpg"}}) {
        // The widths all differ, and so do the seeds made from them. The 1x1 picture takes the
        // single-pixel branch for both of the photo's gradients.
        const QImage image = photo(size.width, size.height, 4 + size.width);
        const std::string name = "odd-" + std::to_string(size.width) + "x" +
                                 std::to_string(size.height) + "." + size.format;
        // Compares the text; comparing the pointers would not tell whether the two names are
        // equal. GIF has to take its own path because the Qt writer can't produce it.
        if (std::string_view(size.format) == "gif")
            corpus.add(name, gifBytes(image));
        else
            corpus.add(name, encoded(image, size.format, 80));
    }

    const Bytes png = bytesOf(encoded(shot, "png"));
    const Bytes jpg = bytesOf(encoded(shot, "jpg", 85));
    const Bytes bmp = bytesOf(encoded(shot, "bmp"));
    const Bytes gif = gifBytes(shot);
    corpus.add("cut-half.png", cut(png, png.size() / 2));
    corpus.add("cut-half.jpg", cut(jpg, jpg.size() / 2));
    corpus.add("cut-half.bmp", cut(bmp, bmp.size() / 2));
    corpus.add("cut-half.gif", cut(gif, gif.size() / 2));
    // The closing chunk has no data and takes 12 bytes, so all the image data is still there.
    corpus.add("cut-before-iend.png", cut(png, png.size() - 12));
    // Signature, length, type and width make 20 bytes; the file ends before the height.
    corpus.add("cut-header.png", cut(png, 20));
    corpus.add("empty.png", Bytes{});
    corpus.add("broken.png", Bytes{0x89, 'P', 'N', 'G', ' ', 'n', 'o', 't'});
    corpus.add("broken.gif", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 2, 3});
    corpus.add("broken.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F'});
    corpus.add("broken.bmp", Bytes{'B', 'M', 'n', 'o', 't'});
    // Intact pictures under another format's extension, for telling apart a reader that goes by
    // the name from one that goes by the contents.
    corpus.add("png-named.bmp", png);
    corpus.add("bmp-named.png", bmp);
    corpus.add("jpg-named.gif", jpg);

    corpus.add("bomb-ztxt.png", pngWithHugeChunk("zTXt"));
    corpus.add("bomb-idat.png", pngWithHugeChunk("IDAT"));
    corpus.add("bomb-text.png", pngWithHugeChunk("tEXt"));
    corpus.add("claim-8000x8000.png", pngClaiming(8000, 8000));
    corpus.add("claim-60000x60000.png", pngClaiming(60000, 60000));
    corpus.add("claim-8000x8000.gif", gifClaiming(8000, 8000));
    // 65535 is the largest side a 16-bit size field can hold.
    corpus.add("claim-65535x65535.gif", gifClaiming(65535, 65535));
    const QByteArray tiny = encoded(photo(16, 16, 9), "jpg", 50);
    corpus.add("claim-8000x8000.jpg", jpegClaiming(tiny, 8000, 8000));
    corpus.add("claim-65000x65000.jpg", jpegClaiming(tiny, 65000, 65000));
    corpus.add("claim-8000x8000.bmp", bmpClaiming(8000, 8000, 64));
    corpus.add("claim-30000x30000.bmp", bmpClaiming(30000, 30000, 64));
    // 320 * 3 * 200 bytes is the full pixel data, so unlike the other two BMP claims this one is
    // complete; the negative height is what it tries.
    corpus.add("claim-top-down.bmp", bmpClaiming(320, -200, 320 * 3 * 200));
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage returns 2, apart from the 1 that a failed write or encoding gives.
    if (argc != 2) {
        std::fprintf(stderr, "usage: compare_corpus FOLDER\n");
        return 2;
    }
    // The JPEG writer is a plugin, found through the application.
    QCoreApplication application(argc, argv);
    const Corpus corpus{fs::path(argv[1])};
    screenFiles(corpus);
    snapshots(corpus);
    pictures(corpus);
    return 0;
}
