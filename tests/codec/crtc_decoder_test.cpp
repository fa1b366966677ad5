/*
 * Checks the decoder that draws the screen the CRTC registers describe, wherever they place it in
 * the 64 KB and whatever its size. Registers go through crtcScreen, which refuses those that
 * display nothing; its result gives the canvas size and is then passed to decodeCrtcScreen with
 * the memory. The picture is compared with a slow reference that works out each pixel from the
 * registers, and with the decoder for the standard screen. Other tests cover refusals, addresses
 * and reading the registers from a snapshot.
 */
#include "codec/crtc_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "codec/screen_layout.h"
#include "tests/support/random_bytes.h"

namespace tessel::codec {
namespace {

using Memory = std::vector<std::uint8_t>;

// Gives each pen its own value, so equal pixels mean equal pens: pen 5 is 0xC005. None of the
// values is 7, the filler used in the refusal test.
PenPixels namedPens() {
    PenPixels pens{};
    for (int p = 0; p < 16; ++p) pens[p] = 0xC000u + static_cast<std::uint32_t>(p);
    return pens;
}

// Registers that are not named keep their standard values.
CrtcRegisters registersOf(int r1, int r6, int r9, int r12, int r13) {
    CrtcRegisters registers = standardCrtcRegisters();
    registers[1] = static_cast<std::uint8_t>(r1);
    registers[6] = static_cast<std::uint8_t>(r6);
    registers[9] = static_cast<std::uint8_t>(r9);
    registers[12] = static_cast<std::uint8_t>(r12);
    registers[13] = static_cast<std::uint8_t>(r13);
    return registers;
}

// The pen of pixel k of a byte, from the video hardware's wiring.
int wiredPen(int mode, std::uint8_t byte, int k) {
    // Entry [k][n] is the bit of the byte that supplies bit n of pixel k's pen. In mode 0, byte
    // 0x22 has bits 5 and 1 set, which gives pixel 0 pen 4 + 8 = 12. In mode 1, byte 0x88 gives
    // pixel 0 pen 3.
    static constexpr int kMode0Bit[2][4] = {{7, 3, 5, 1}, {6, 2, 4, 0}};
    static constexpr int kMode1Bit[4][2] = {{7, 3}, {6, 2}, {5, 1}, {4, 0}};
    const auto bit = [byte](int b) { return (byte >> b) & 1; };
    if (mode == 0)
        return bit(kMode0Bit[k][0]) | bit(kMode0Bit[k][1]) << 1 | bit(kMode0Bit[k][2]) << 2 |
               bit(kMode0Bit[k][3]) << 3;
    if (mode == 1) return bit(kMode1Bit[k][0]) | bit(kMode1Bit[k][1]) << 1;
    // Mode 2 has one bit per pixel, the leftmost in bit 7.
    return bit(7 - k);
}

// Pixel by pixel from the registers as the CRTC and the Gate Array work: row and raster line of
// the CPC line, the character's MA, its two bytes, the pixel's pen.
Canvas referencePicture(int mode, const Memory& memory, const CrtcRegisters& r) {
    // Mode 3 is expected to look like mode 0, with two pixels per byte and the same pens.
    const int shownMode = mode == 3 ? 0 : mode;
    const int perByte = shownMode == 0 ? 2 : shownMode == 1 ? 4 : 8;
    // Drops the bits the CRTC does not have. In the "unused register bits" row, 0x99 becomes 25,
    // 0xE7 becomes 7 and 0xF0 becomes 0x30, which is the standard screen.
    const int r1 = r[1], r6 = r[6] & 0x7F, r9 = r[9] & 0x1F, start = (r[12] & 0x3F) * 256 + r[13];
    // A character is two bytes wide and at most 64 are shown, so R1 = 255 gives 128 bytes.
    const int width = std::min(r1, 64) * 2 * perByte;
    // The limit is 312 lines: R6 = 127 with 8-line rows would otherwise give 1016.
    const int height = std::min(r6 * (r9 + 1), 312);
    const PenPixels pens = namedPens();
    Canvas picture(width, height);
    for (int y = 0; y < height; ++y) {
        const int row = y / (r9 + 1), ra = y % (r9 + 1);
        for (int x = 0; x < width; ++x) {
            const int c = x / (2 * perByte);
            // Rows advance by the full R1 even when fewer characters are shown, and MA wraps at 14
            // bits. A carry out of the low 12 bits moves on to the next 16 KB page: from 0x0C10,
            // character 0x3F0 has MA 0x1000, at address 0x4000.
            const int ma = (start + row * r1 + c) % 16384;
            const int address =
                ((ma & 0x3000) << 2) | ((ra & 7) << 11) | ((ma & 0x3FF) << 1) | (x / perByte) % 2;
            picture.pixels[static_cast<std::size_t>(y) * width + x] =
                pens[wiredPen(shownMode, memory[address], x % perByte)];
        }
    }
    return picture;
}

Canvas decoded(int mode, const Memory& memory, const CrtcRegisters& registers) {
    const auto screen = crtcScreen(registers);
    // A refusal returns an empty canvas, which the callers' size checks then report.
    if (!screen) return {};
    Canvas picture(crtcCanvasWidth(mode, screen.value()), crtcCanvasHeight(screen.value()));
    if (!decodeCrtcScreen(mode, memory, screen.value(), namedPens(), picture.span())) return {};
    return picture;
}

// The size is written out by hand, so it checks the decoder and the reference alike: R1 = 48, R6 =
// 34 and R9 = 7 give 96 bytes by 272 lines.
struct Case {
    const char* what;
    int r1, r6, r9, r12, r13;
    int width, height;  // in bytes and lines
};

const Case kCases[] = {
    {"standard", 40, 25, 7, 0x30, 0x00, 80, 200},
    {"scrolled", 40, 25, 7, 0x33, 0x70, 80, 200},
    {"resized at &4000", 50, 35, 7, 0x10, 0x00, 100, 280},
    {"MA past &3FF in a row", 40, 25, 7, 0x33, 0xF0, 80, 200},
    {"32 KB overscan", 48, 34, 7, 0x0C, 0x10, 96, 272},
    {"overscan from page 1", 48, 34, 7, 0x1C, 0x10, 96, 272},
    {"overscan from page 2", 48, 34, 7, 0x2C, 0x00, 96, 272},
    {"overscan from page 3, past the end", 48, 34, 7, 0x3C, 0x00, 96, 272},
    {"crossing from page 0 into page 1", 40, 25, 7, 0x0F, 0xE0, 80, 200},
    {"short rows of 4 lines", 32, 20, 3, 0x20, 0x00, 64, 80},
    {"R9 above 7 repeats lines", 40, 8, 15, 0x30, 0x00, 80, 128},
    {"R1 255 shows 64", 255, 4, 7, 0x30, 0x00, 128, 32},
    {"R9 31", 40, 9, 31, 0x30, 0x00, 80, 288},
    {"R9 above 7 from page 0", 40, 8, 15, 0x00, 0x00, 80, 128},
    {"R9 31 from page 1", 40, 9, 31, 0x10, 0x00, 80, 288},
    {"R6 127 shows 312 lines", 40, 127, 7, 0x30, 0x00, 80, 312},
    {"unused register bits", 40, 0x99, 0xE7, 0xF0, 0x00, 80, 200},
    {"one character", 1, 1, 0, 0x00, 0x00, 2, 1},
};

TEST(CrtcDecoder, EveryModeMatchesPixelByPixelReference) {
    const Memory memory = test::randomBytes(0x10000, 16);
    for (const auto& c : kCases) {
        const auto registers = registersOf(c.r1, c.r6, c.r9, c.r12, c.r13);
        for (int mode = 0; mode <= 3; ++mode) {
            SCOPED_TRACE(testing::Message() << c.what << ", mode " << mode);
            const Canvas fast = decoded(mode, memory, registers);
            const Canvas reference = referencePicture(mode, memory, registers);
            const int perByte = mode == 1 ? 4 : mode == 2 ? 8 : 2;
            EXPECT_EQ(fast.width, c.width * perByte);
            EXPECT_EQ(fast.height, c.height);
            // The sizes must agree before the pixels are compared, so these stop the test.
            ASSERT_EQ(fast.width, reference.width);
            ASSERT_EQ(fast.height, reference.height);
            EXPECT_TRUE(fast.pixels == reference.pixels);
        }
    }
}

TEST(CrtcDecoder, StandardRegistersGiveTheScreenDecodersPicture) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        // The memory outside the screen is random too, so reading from the wrong page changes the
        // picture. The screen is copied in at 0xC000, where the standard registers point.
        Memory memory = test::randomBytes(0x10000, seed * 7);
        const ScreenBytes screen = test::randomScreen(seed);
        std::copy(screen.begin(), screen.end(), memory.begin() + 0xC000);
        for (int mode = 0; mode <= 2; ++mode) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", mode " << mode);
            Canvas designed(canvasWidthOfMode(mode), kScreenLines);
            ASSERT_TRUE(decodeScreen(mode, screen, namedPens(), designed.span()));
            const Canvas shown = decoded(mode, memory, standardCrtcRegisters());
            ASSERT_EQ(shown.width, designed.width);
            ASSERT_EQ(shown.height, designed.height);
            EXPECT_TRUE(shown.pixels == designed.pixels);
        }
    }
}

TEST(CrtcDecoder, NoCharactersOrNoRowsDisplayNothing) {
    // R1 = 0 and R6 = 0 leave no area. R6 = 0x80 counts as 0 as well, because bit 7 is not part of
    // the register.
    for (const auto& registers : {registersOf(0, 25, 7, 0x30, 0), registersOf(40, 0, 7, 0x30, 0),
                                  registersOf(40, 0x80, 7, 0x30, 0)}) {
        const auto screen = crtcScreen(registers);
        ASSERT_FALSE(screen.ok());
        EXPECT_EQ(screen.error(), Error::NothingDisplayed);
    }
}

TEST(CrtcDecoder, RefusesShortMemoryAndSmallCanvasWithoutPainting) {
    const auto screen = crtcScreen(registersOf(48, 34, 7, 0x0C, 0x10)).value();
    const Memory memory(0x10000, 0xFF);
    // One byte short of 64 KB. This screen stays within the first 32 KB, so the refusal concerns
    // the memory's size, not an address that was needed.
    const Memory shortMemory(0xFFFF, 0xFF);
    Canvas right(crtcCanvasWidth(1, screen), crtcCanvasHeight(screen), 7);
    EXPECT_FALSE(decodeCrtcScreen(1, shortMemory, screen, namedPens(), right.span()));
    // One pixel too narrow, and below one line too low, to test each limit on its own.
    Canvas narrow(right.width - 1, right.height, 7);
    EXPECT_FALSE(decodeCrtcScreen(1, memory, screen, namedPens(), narrow.span()));
    Canvas low(right.width, right.height - 1, 7);
    EXPECT_FALSE(decodeCrtcScreen(1, memory, screen, namedPens(), low.span()));
    // Each canvas must still hold its filler, so the checks have to come before any drawing.
    for (const auto& canvas : {right, narrow, low})
        EXPECT_TRUE(std::all_of(canvas.pixels.begin(), canvas.pixels.end(),
                                [](std::uint32_t p) { return p == 7; }));
}

TEST(CrtcScreenGeometry, FirstByteAddressAndStandardTest) {
    const auto standard = crtcScreen(standardCrtcRegisters()).value();
    EXPECT_EQ(standard.firstByteAddress(), 0xC000);
    EXPECT_TRUE(isStandardCrtcScreen(standard));
    const auto scrolled = crtcScreen(registersOf(40, 25, 7, 0x33, 0x70)).value();
    EXPECT_EQ(scrolled.firstByteAddress(), 0xC000 + 0x370 * 2);
    EXPECT_FALSE(isStandardCrtcScreen(scrolled));
    const auto overscan = crtcScreen(registersOf(48, 34, 7, 0x0C, 0x10)).value();
    EXPECT_EQ(overscan.firstByteAddress(), 0x0020);
    // Bits 10 and 11 of MA do not address memory.
    EXPECT_EQ(crtcByteAddress(0x0C10, 0), crtcByteAddress(0x0010, 0));
    // Only the low three bits of the raster line count: 9 & 7 is 1, so both addresses are 0xC800.
    EXPECT_EQ(crtcByteAddress(0x3000, 9), crtcByteAddress(0x3000, 1));
}

TEST(CrtcRegistersOfSnapshot, ReadFromOffset0x43AndShortHeadsReadZero) {
    std::vector<std::uint8_t> head(0x100, 0);
    // Register i holds i + 1, so register 0 is not zero and cannot be mistaken for a missing one.
    for (int i = 0; i < kCrtcRegisterCount; ++i) head[0x43 + i] = static_cast<std::uint8_t>(i + 1);
    const auto registers = snaCrtcRegisters(head);
    for (int i = 0; i < kCrtcRegisterCount; ++i) EXPECT_EQ(registers[i], i + 1);
    // Cuts the header after register 6: that one is still read as 7, and those from 7 to 17 read
    // as zero.
    const auto cut = snaCrtcRegisters(std::span(head).first(0x43 + 7));
    EXPECT_EQ(cut[6], 7);
    EXPECT_EQ(cut[7], 0);
    EXPECT_EQ(cut[17], 0);
}

}  // namespace
}  // namespace tessel::codec
