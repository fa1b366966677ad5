// Writes the example files of examples/: a screen file and a snapshot of each mode, a scrolled
// snapshot, and a picture to fit. Everything is drawn here in pens and encoded with the project's
// own tables and writers, so the files are the project's own and the same on every run.
//
//   make_examples FOLDER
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

#include "codec/decoders.h"
#include "codec/palette.h"
#include "codec/pixel_buffer.h"
#include "codec/screen_layout.h"
#include "codec/snapshot_header.h"
#include "formats/amsdos_file.h"
#include "formats/bmp_file.h"

namespace {

using namespace tessel;
using Bytes = std::vector<std::uint8_t>;

// A screen drawn in pens, one entry per CPC pixel of the mode.
struct PenScreen {
    int mode = 1;
    int width = 320;
    std::vector<std::uint8_t> pens;

    explicit PenScreen(int m)
        : mode(m),
          width(codec::canvasWidthOfMode(m)),
          pens(static_cast<std::size_t>(width) * codec::kScreenLines, 0) {}

    void set(int x, int y, int pen) {
        if (x >= 0 && x < width && y >= 0 && y < codec::kScreenLines)
            pens[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(pen);
    }
    void fill(int x, int y, int w, int h, int pen) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) set(i, j, pen);
    }
    void frame(int x, int y, int w, int h, int thickness, int pen) {
        fill(x, y, w, thickness, pen);
        fill(x, y + h - thickness, w, thickness, pen);
        fill(x, y, thickness, h, pen);
        fill(x + w - thickness, y, thickness, h, pen);
    }
};

// A 3x5 font: five rows of three bits per glyph, the top bit leftmost.
struct Glyph {
    char letter;
    std::array<std::uint8_t, 5> rows;
};
constexpr Glyph kFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {':', {0, 2, 0, 2, 0}}, {'&', {2, 5, 2, 5, 3}},
    {'=', {0, 7, 0, 7, 0}}, {'/', {1, 1, 2, 4, 4}},
};

const Glyph* glyphOf(char letter) {
    for (const Glyph& glyph : kFont)
        if (glyph.letter == letter) return &glyph;
    return nullptr;  // a space, or a letter the font lacks: left blank
}

// Each font dot is scaleX by scaleY pixels; a glyph advances by four dots.
int textWidth(std::string_view text, int scaleX) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * scaleX - scaleX;
}

void drawText(PenScreen& screen, int x, int y, std::string_view text, int pen, int scaleX,
              int scaleY) {
    for (const char letter : text) {
        if (const Glyph* glyph = glyphOf(letter))
            for (int row = 0; row < 5; ++row)
                for (int column = 0; column < 3; ++column)
                    if ((glyph->rows[row] >> (2 - column)) & 1)
                        screen.fill(x + column * scaleX, y + row * scaleY, scaleX, scaleY, pen);
        x += 4 * scaleX;
    }
}

void drawCentred(PenScreen& screen, int centre, int y, std::string_view text, int pen, int scaleX,
                 int scaleY) {
    drawText(screen, centre - textWidth(text, scaleX) / 2, y, text, pen, scaleX, scaleY);
}

// The screen memory of a pen screen: 16384 bytes from &C000, through the inverse of the
// decoders' own pen-bit tables, so the bytes decode to these pens in this mode exactly.
std::array<std::uint8_t, 16384> encode(const PenScreen& screen) {
    const int perByte = codec::pixelsPerByteOfMode(screen.mode);
    const int pensPerPixel = screen.mode == 0 ? 16 : screen.mode == 1 ? 4 : 2;
    std::array<std::uint8_t, 256> byteOfPens{};
    for (int b = 0; b < 256; ++b) {
        int key = 0;
        for (int k = perByte - 1; k >= 0; --k) {
            const auto byte = static_cast<std::uint8_t>(b);
            const int pen = screen.mode == 0   ? codec::mode0Pen(byte, k)
                            : screen.mode == 1 ? codec::mode1Pen(byte, k)
                                               : codec::mode2Pen(byte, k);
            key = key * pensPerPixel + pen;
        }
        byteOfPens[static_cast<std::size_t>(key)] = static_cast<std::uint8_t>(b);
    }
    std::array<std::uint8_t, 16384> memory{};
    for (int y = 0; y < codec::kScreenLines; ++y)
        for (int column = 0; column < codec::kBytesPerLine; ++column) {
            int key = 0;
            for (int k = perByte - 1; k >= 0; --k)
                key =
                    key * pensPerPixel +
                    screen.pens[static_cast<std::size_t>(y) * screen.width + column * perByte + k];
            memory[static_cast<std::size_t>(codec::screenIndex(y, column))] =
                byteOfPens[static_cast<std::size_t>(key)];
        }
    return memory;
}

// The same memory as the CRTC shows it from the start offset `words` (registers 12 and 13):
// each character row starts `words` two-byte words further into each 2048-byte block, wrapping
// within the block, so bytes that rest in the unshown 48 come into view.
std::array<std::uint8_t, 16384> scrolled(const std::array<std::uint8_t, 16384>& shown, int words) {
    std::array<std::uint8_t, 16384> memory{};
    for (int y = 0; y < codec::kScreenLines; ++y)
        for (int column = 0; column < codec::kBytesPerLine; ++column) {
            const int inBlock =
                (2 * words + (y / 8) * codec::kBytesPerLine + column) % codec::kBlockSize;
            memory[static_cast<std::size_t>((y % 8) * codec::kBlockSize + inBlock)] =
                shown[static_cast<std::size_t>(codec::screenIndex(y, column))];
        }
    return memory;
}

std::string number(int value) { return std::to_string(value); }

// Sixteen bars, one per pen, with the pen above and the ink below each.
PenScreen modeZeroCard(const codec::PenInkTable& inks) {
    PenScreen screen(0);
    drawCentred(screen, 80, 4, "MODE 0", 1, 2, 2);
    drawCentred(screen, 80, 18, "160X200  16 PENS", 1, 1, 1);
    for (int pen = 0; pen < 16; ++pen) {
        const int x = pen * 10;
        screen.fill(x + 1, 30, 8, 128, pen);
        drawCentred(screen, x + 5, 162, number(pen), 1, 1, 2);
        drawCentred(screen, x + 5, 176, number(inks[static_cast<std::size_t>(pen)]), 1, 1, 2);
    }
    screen.frame(1, 30, 8, 128, 1, 1);  // pen 0's bar, on pen 0
    drawCentred(screen, 80, 192, "PEN ABOVE  INK BELOW", 1, 1, 1);
    return screen;
}

// A test card: four bars with their pens and inks, gratings of 1, 2 and 4 pixels, a frame.
PenScreen modeOneCard(const codec::PenInkTable& inks, std::string_view title,
                      std::string_view subtitle) {
    PenScreen screen(1);
    screen.frame(0, 0, 320, 200, 2, 1);
    drawCentred(screen, 160, 8, title, 1, 3, 3);
    drawCentred(screen, 160, 28, subtitle, 2, 1, 1);
    for (int pen = 0; pen < 4; ++pen) {
        const int x = 12 + pen * 76;
        screen.fill(x, 42, 68, 88, pen);
        if (pen == 0) screen.frame(x, 42, 68, 88, 1, 1);
        drawCentred(screen, x + 34, 136, "PEN " + number(pen), 1, 2, 2);
        drawCentred(screen, x + 34, 150, "INK " + number(inks[static_cast<std::size_t>(pen)]), 3, 2,
                    2);
    }
    // Vertical stripes of 1, 2 and 4 pixels in pens 1 and 3, then a checkerboard of pens 1 and 2.
    const int widths[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        const int x = 12 + i * 76;
        for (int dx = 0; dx < 68; ++dx)
            screen.fill(x + dx, 168, 1, 20, (dx / widths[i]) % 2 == 0 ? 1 : 3);
    }
    for (int y = 0; y < 20; ++y)
        for (int dx = 0; dx < 68; ++dx)
            screen.set(240 + dx, 168 + y, ((dx / 2) + (y / 2)) % 2 == 0 ? 1 : 2);
    return screen;
}

// Two pens: text at three sizes and gratings down to one pixel.
PenScreen modeTwoCard(const codec::PenInkTable& inks) {
    PenScreen screen(2);
    screen.frame(0, 0, 640, 200, 2, 1);
    drawCentred(screen, 320, 10, "MODE 2  640X200  2 PENS", 1, 4, 2);
    drawCentred(screen, 320, 30, "PEN 0 INK " + number(inks[0]) + "   PEN 1 INK " + number(inks[1]),
                1, 2, 1);
    drawText(screen, 16, 48, "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 .:-/=&", 1, 1, 1);
    drawText(screen, 16, 60, "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", 1, 2, 2);
    drawText(screen, 16, 76, "ABCDEFGHIJKLMNOPQ 0123456789", 1, 4, 3);
    const int widths[] = {1, 2, 4, 8};
    for (int i = 0; i < 4; ++i) {
        const int x = 16 + i * 152;
        for (int dx = 0; dx < 136; ++dx)
            screen.fill(x + dx, 104, 1, 40, (dx / widths[i]) % 2 == 0 ? 1 : 0);
        for (int dy = 0; dy < 40; ++dy)
            screen.fill(x, 148 + dy, 136, 1, (dy / widths[i]) % 2 == 0 ? 1 : 0);
        drawCentred(screen, x + 68, 190, number(widths[i]) + " PX", 1, 1, 1);
    }
    return screen;
}

void put(Bytes& bytes, std::size_t at, std::initializer_list<std::uint8_t> values) {
    std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// A version-3 snapshot of 64 KB: the screen at &C000 in `mode` with `inks` and `border`, the
// CRTC at the firmware's settings with the screen start `startWords`, and a Z80 that waits with
// interrupts off in a loop at &4000, so an emulator that runs it shows the screen and stays.
Bytes snapshot(int mode, const codec::PenInkTable& inks, int border,
               const std::array<std::uint8_t, 16384>& screen, int startWords = 0) {
    Bytes bytes(codec::kSnaHeaderSize + 65536, 0);
    const std::string_view signature = "MV - SNA";
    std::copy(signature.begin(), signature.end(), bytes.begin());
    bytes[codec::kSnaVersionOffset] = 3;
    put(bytes, 0x21, {0x00, 0xC0});  // SP
    put(bytes, 0x23, {0x00, 0x40});  // PC
    bytes[0x25] = 1;                 // interrupt mode
    for (std::size_t pen = 0; pen < 16; ++pen)
        bytes[codec::kSnaPaletteOffset + pen] = codec::hardwareColourOf(inks[pen]);
    bytes[codec::kSnaPaletteOffset + 16] = codec::hardwareColourOf(border);
    // Mode, both ROMs off, as the Gate Array's register 2 is written.
    bytes[codec::kSnaMultiConfigOffset] = static_cast<std::uint8_t>(0x8C | mode);
    const std::uint8_t crtc[18] = {63,
                                   40,
                                   46,
                                   0x8E,
                                   38,
                                   0,
                                   25,
                                   30,
                                   0,
                                   7,
                                   0,
                                   0,
                                   static_cast<std::uint8_t>(0x30 | ((startWords >> 8) & 3)),
                                   static_cast<std::uint8_t>(startWords & 0xFF),
                                   0xC0,
                                   0,
                                   0,
                                   0};
    std::copy(std::begin(crtc), std::end(crtc), bytes.begin() + 0x43);
    bytes[codec::kSnaDumpSizeOffset] = 64;
    const std::size_t memory = codec::kSnaHeaderSize;
    put(bytes, memory + 0x4000, {0xF3, 0x18, 0xFE});  // di; jr $
    std::copy(screen.begin(), screen.end(), bytes.begin() + memory + 0xC000);
    return bytes;
}

Bytes screenFile(const std::array<std::uint8_t, 16384>& memory) {
    codec::ScreenBytes screen{};
    std::copy_n(memory.begin(), screen.size(), screen.begin());
    return formats::amsdosFileBytes(screen);
}

// A sunset in smooth colours, which no four inks match exactly: a picture for --fit and the
// window's Fit.
Bytes sunsetPicture() {
    constexpr int kWidth = 256;
    constexpr int kHeight = 160;
    codec::Canvas canvas(kWidth, kHeight);
    const auto word = [](double r, double g, double b) {
        const auto level = [](double v) {
            return static_cast<std::uint32_t>(std::clamp(std::lround(v * 255.0), 0L, 255L));
        };
        return level(r) << 16 | level(g) << 8 | level(b);
    };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double t = static_cast<double>(y) / kHeight;
            // Sky from deep blue to orange, a sun, then hills in two greens.
            double r = 0.10 + 0.90 * t, g = 0.10 + 0.45 * t, b = 0.45 - 0.35 * t;
            const double dx = x - 170.0, dy = y - 88.0;
            const double sun = std::sqrt(dx * dx + dy * dy);
            if (sun < 22.0) {
                r = 1.0, g = 0.85 - sun / 80.0, b = 0.3;
            } else if (sun < 40.0) {
                const double glow = (40.0 - sun) / 18.0 * 0.5;
                r += (1.0 - r) * glow, g += (0.8 - g) * glow;
            }
            const double far = 100.0 + 12.0 * std::sin(x / 23.0) + 6.0 * std::sin(x / 7.0);
            const double near = 122.0 + 14.0 * std::sin(x / 41.0 + 1.0);
            if (y > near) {
                const double shade = (y - near) / (kHeight - near);
                r = 0.05 + 0.15 * shade, g = 0.35 - 0.2 * shade, b = 0.05;
            } else if (y > far) {
                r = 0.20, g = 0.45, b = 0.25;
            }
            canvas.pixels[static_cast<std::size_t>(y) * kWidth + x] = word(r, g, b);
        }
    return formats::bmpFileBytes(canvas.span(), formats::BmpResolution{});
}

bool writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "make_examples: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_examples FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const codec::PenInkTable defaults = codec::kDefaultPenInks;
    // The snapshots show their own inks: mode 1 on black with a sky-blue border, mode 2 green
    // on black as on the green-screen monitor.
    codec::PenInkTable modeOneInks = defaults;
    modeOneInks[0] = 0, modeOneInks[1] = 26, modeOneInks[2] = 6, modeOneInks[3] = 18;
    codec::PenInkTable modeTwoInks = defaults;
    modeTwoInks[0] = 0, modeTwoInks[1] = 18;

    const auto zero = encode(modeZeroCard(defaults));
    const auto one = encode(modeOneCard(defaults, "MODE 1", "320X200  4 PENS  DEFAULT INKS"));
    const auto two = encode(modeTwoCard(defaults));
    constexpr int kScrollWords = 200;  // five character rows
    const auto toScroll = encode(
        modeOneCard(defaults, "SCROLLED", "CRTC R12=&30 R13=&C8: THE SCREEN STARTS 400 BYTES ON"));

    bool ok = true;
    ok &= writeFile(folder / "mode0.scr", screenFile(zero));
    ok &= writeFile(folder / "mode1.scr", screenFile(one));
    ok &= writeFile(folder / "mode2.scr", screenFile(two));
    ok &= writeFile(folder / "mode0.sna", snapshot(0, defaults, 1, zero));
    ok &= writeFile(
        folder / "mode1.sna",
        snapshot(1, modeOneInks, 11,
                 encode(modeOneCard(modeOneInks, "MODE 1", "320X200  4 PENS  OWN INKS"))));
    ok &= writeFile(folder / "mode2.sna",
                    snapshot(2, modeTwoInks, 0, encode(modeTwoCard(modeTwoInks))));
    ok &= writeFile(folder / "scrolled.sna",
                    snapshot(1, defaults, 1, scrolled(toScroll, kScrollWords), kScrollWords));
    ok &= writeFile(folder / "sunset.bmp", sunsetPicture());
    return ok ? 0 : 1;
}
