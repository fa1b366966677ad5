#include "z80/screen_loader.h"

#include <algorithm>

namespace tessel::z80 {

namespace {

// Called from BASIC (CALL &C7D0) the routine may change AF, BC, DE and HL, as the firmware
// routines it calls do; it never touches IX, IY or the second register set (the firmware keeps
// the Gate Array's state in BC'), and every PUSH has its POP before the RET. SCR SET INK keeps
// neither the pen in A nor the pointer in HL, so both go on the stack around it.
constexpr Instruction kInstructions[] = {
    {{0x3A, 0xD0, 0xD7}, "ld a,(&d7d0)"},  // &C7D0 the mode
    {{0xCD, 0x1C, 0xBD}, "call &bd1c"},    // &C7D3 MC SET MODE: the screen is not cleared
    {{0x21, 0xD1, 0xD7}, "ld hl,&d7d1"},   // &C7D6 the ink of pen 0
    {{0xAF}, "xor a"},                     // &C7D9 pen 0
    {{0x46}, "ld b,(hl)"},                 // &C7DA each pen: its ink, not flashing
    {{0x48}, "ld c,b"},                    // &C7DB
    {{0xE5}, "push hl"},                   // &C7DC
    {{0xF5}, "push af"},                   // &C7DD
    {{0xCD, 0x32, 0xBC}, "call &bc32"},    // &C7DE SCR SET INK
    {{0xF1}, "pop af"},                    // &C7E1
    {{0xE1}, "pop hl"},                    // &C7E2
    {{0x23}, "inc hl"},                    // &C7E3
    {{0x3C}, "inc a"},                     // &C7E4 the next pen
    {{0xFE, 0x10}, "cp &10"},              // &C7E5 until all 16 are set
    {{0x20, 0xF1}, "jr nz,&c7da"},         // &C7E7
    {{0x46}, "ld b,(hl)"},                 // &C7E9 the border's ink, at &D7E1
    {{0x48}, "ld c,b"},                    // &C7EA
    {{0xCD, 0x38, 0xBC}, "call &bc38"},    // &C7EB SCR SET BORDER
    {{0xCD, 0x06, 0xBB}, "call &bb06"},    // &C7EE KM WAIT CHAR: until a key is pressed
    {{0xC9}, "ret"},                       // &C7F1 back to BASIC
};

}  // namespace

Routine screenLoader() { return {kLoaderAddress, kInstructions}; }

std::vector<std::uint8_t> loaderBytes() { return screenLoader().bytes(); }

codec::ScreenBytes withLoader(const codec::ScreenBytes& screen, int mode,
                              const codec::PenInkTable& firmwareInks, std::uint8_t borderInk) {
    codec::ScreenBytes loaded = screen;
    const auto routine = loaderBytes();
    std::copy(routine.begin(), routine.end(), loaded.begin() + codec::kEmbeddedLoaderIndex);
    loaded[codec::kEmbeddedPaletteIndex] = static_cast<std::uint8_t>(mode);
    std::copy(firmwareInks.begin(), firmwareInks.end(),
              loaded.begin() + codec::kEmbeddedPaletteIndex + 1);
    loaded[kLoaderBorderIndex] = borderInk;
    return loaded;
}

}  // namespace tessel::z80
