// Offset browsing: the arrow keys move the 1-based file position from which the mode-2 view is
// drawn, a byte (eight mode-2 pixels) across or a character row of 80 bytes down at a time.
#pragma once

#include <cstdint>

namespace tessel::ui {

// The change of position a key press makes, by its Qt key: -1 and 1 for Left and Right, -80 and
// 80 for Up and Down, 0 for any other key.
std::int32_t viewOffsetChangeOf(int qtKey);

// `offset` moved by `change`: no bound is put on the position, except that it cannot wrap around.
std::int32_t movedViewOffset(std::int32_t offset, std::int32_t change);

}  // namespace tessel::ui
