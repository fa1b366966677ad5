// The state that lives for the whole run and is shared by the window's handlers: the colour
// tables, the mode of the screen shown, the arrow-key position and the colour picker's state.
// The program owns one and hands it to the window; each test makes its own.
#pragma once

#include <cstdint>

#include "codec/palette.h"

namespace tessel::ui {

struct ModMain {
    codec::InkRgbTable InkRgb{};  // firmware colour -> RGB
    codec::PenInkTable PenInk{};  // pen -> firmware colour
    codec::PenRgbTable PenRgb{};  // the four working pen colours the encoder matches
    // 0, 1, 2: the CPC mode shown; 255: a PC picture is shown; anything else: nothing is shown.
    std::uint8_t ScreenMode = 0;
    // The 1-based file position from which a key press redraws the mode-2 view.
    std::int32_t ViewOffset = 0;
    bool Picking = false;          // a pen colour is being picked from the picture
    std::int16_t SelectedPen = 0;  // the pen the next pick sets, 0 to 3
};

}  // namespace tessel::ui
