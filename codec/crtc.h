// The screen the CRTC displays: which memory bytes make each character row and raster line, from
// the registers a snapshot keeps, and how large the displayed area is.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "codec/result.h"

namespace tessel::codec {

inline constexpr int kCrtcRegisterCount = 18;
inline constexpr std::size_t kSnaCrtcRegistersOffset = 0x43;  // R0 to R17

// The widest and tallest area shown; wider or taller settings show their top-left part, as no
// monitor shows more.
inline constexpr int kMaxShownCharacters = 64;
inline constexpr int kMaxShownLines = 312;

using CrtcRegisters = std::array<std::uint8_t, kCrtcRegisterCount>;

// R0 to R17 from the first bytes of a snapshot; a register beyond the end of `head` reads 0.
CrtcRegisters snaCrtcRegisters(std::span<const std::uint8_t> head);

// The registers of a standard screen: 40 by 25 characters of 8 lines from &C000.
CrtcRegisters standardCrtcRegisters();

// The CPU address of the first of the two bytes of character address `ma` on raster line `ra`:
// bits 10 and 11 of MA and bits above 2 of the raster line take no part.
constexpr std::uint16_t crtcByteAddress(int ma, int ra) {
    return static_cast<std::uint16_t>(((ma & 0x3000) << 2) | ((ra & 7) << 11) |
                                      ((ma & 0x3FF) << 1));
}

// The displayed area as the registers set it, with the bounds on what is shown applied.
struct CrtcScreen {
    int startAddress = 0;      // MA of the first character: R12 & 63, R13
    int charactersPerRow = 0;  // R1: how far MA advances from one row to the next
    int shownCharacters = 0;   // R1, at most 64
    int linesPerRow = 0;       // (R9 & 31) + 1
    int shownLines = 0;        // (R6 & 127) rows of linesPerRow lines, at most 312

    int widthBytes() const { return shownCharacters * 2; }
    // The CPU address of the first displayed byte.
    std::uint16_t firstByteAddress() const { return crtcByteAddress(startAddress, 0); }
    // MA of character `c` of the line `line` of the area.
    int characterAddress(int line, int c) const {
        return (startAddress + (line / linesPerRow) * charactersPerRow + c) & 0x3FFF;
    }
};

// Fails (NothingDisplayed) when R1 or R6 is 0.
Result<CrtcScreen> crtcScreen(const CrtcRegisters& registers);

// True for the registers of a standard screen as far as the picture goes (R1, R6, R9, R12, R13).
bool isStandardCrtcScreen(const CrtcScreen& screen);

}  // namespace tessel::codec
