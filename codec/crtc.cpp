/*
 * Takes the CRTC registers from a snapshot's first bytes, or a standard set, and turns them into
 * the bounded CrtcScreen that holds the displayed area's start and size.
 */
#include "codec/crtc.h"

#include <algorithm>

namespace tessel::codec {

CrtcRegisters snaCrtcRegisters(std::span<const std::uint8_t> head) {
    CrtcRegisters registers{};
    for (std::size_t i = 0; i < registers.size(); ++i)
        if (kSnaCrtcRegistersOffset + i < head.size())
            registers[i] = head[kSnaCrtcRegistersOffset + i];
    return registers;
}

CrtcRegisters standardCrtcRegisters() {
    // The firmware's own settings for a 50 Hz machine.
    return {63, 40, 46, 0x8E, 38, 0, 25, 30, 0, 7, 0, 0, 0x30, 0x00, 0, 0, 0, 0};
}

Result<CrtcScreen> crtcScreen(const CrtcRegisters& registers) {
    // The widths the CRTC keeps of each register.
    const int r1 = registers[1];
    const int r6 = registers[6] & 127;
    const int r9 = registers[9] & 31;
    const int r12 = registers[12] & 63;
    const int r13 = registers[13];
    // Leaving here on 0 keeps shownCharacters and shownLines at 1 or more in every screen
    // returned.
    if (r1 == 0 || r6 == 0) return Error::NothingDisplayed;
    CrtcScreen screen;
    // R12 = 0x30 and R13 = 0 give 0x3000, which crtcByteAddress maps to 0xC000.
    screen.startAddress = r12 << 8 | r13;
    screen.charactersPerRow = r1;
    screen.shownCharacters = std::min(r1, kMaxShownCharacters);
    screen.linesPerRow = r9 + 1;
    // 25 rows of 8 lines give 200; 127 rows of 32 would give 4064 and are cut to 312.
    screen.shownLines = std::min(r6 * (r9 + 1), kMaxShownLines);
    return screen;
}

bool isStandardCrtcScreen(const CrtcScreen& screen) {
    return screen.startAddress == 0x3000 && screen.charactersPerRow == 40 &&
           screen.shownCharacters == 40 && screen.linesPerRow == 8 && screen.shownLines == 200;
}

}  // namespace tessel::codec
