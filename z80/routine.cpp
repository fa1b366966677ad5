/*
 * Joins the instructions' bytes in list order; size() adds them up first so that bytes() can
 * reserve its memory in one go.
 */
#include "z80/routine.h"

namespace tessel::z80 {

std::vector<std::uint8_t> Routine::bytes() const {
    std::vector<std::uint8_t> out;
    out.reserve(size());
    for (const auto& instruction : instructions) {
        const auto code = instruction.code();
        out.insert(out.end(), code.begin(), code.end());
    }
    return out;
}

std::size_t Routine::size() const {
    std::size_t total = 0;
    // Counts only the bytes used, not the four-byte array.
    for (const auto& instruction : instructions) total += instruction.size;
    return total;
}

}  // namespace tessel::z80
