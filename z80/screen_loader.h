// A screen that shows itself on a CPC: a short routine in the unused bytes at &C7D0 sets the mode
// (without clearing the screen), the 16 inks and the border from the bytes kept at &D7D0, waits
// for a key and returns. The routine starts with LD A,(&D7D0), as the hardware view expects of a
// screen with its palette inside (codec/embedded_palette.h).
#pragma once

#include <cstdint>
#include <vector>

#include "codec/embedded_palette.h"
#include "codec/palette.h"
#include "codec/screen_layout.h"
#include "z80/routine.h"

namespace tessel::z80 {

// The routine's address, the entry address of the screen file's header.
inline constexpr std::uint16_t kLoaderAddress = 0xC7D0;
// The mode at &D7D0, then the inks of pens 0 to 15, then the border's at &D7E1.
inline constexpr std::size_t kLoaderBorderIndex =
    codec::kEmbeddedPaletteIndex + 1 + codec::kPenCount;

// The routine, one instruction after another from &C7D0.
Routine screenLoader();

// The routine's bytes in the order they are stored.
std::vector<std::uint8_t> loaderBytes();

// `screen` with the routine at &C7D0, `mode` at &D7D0, the firmware colours (below 27) of pens 0
// to 15 after it and `borderInk` at &D7E1. Only gap bytes change: every displayed byte is kept.
codec::ScreenBytes withLoader(const codec::ScreenBytes& screen, int mode,
                              const codec::PenInkTable& firmwareInks, std::uint8_t borderInk);

}  // namespace tessel::z80
