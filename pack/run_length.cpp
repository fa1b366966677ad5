/*
 * Expands run-length data in one pass, taking one item at a time and either appending its bytes or
 * returning an error that points at the item's first byte, so a caller never gets partial output.
 */
#include "pack/run_length.h"

#include <algorithm>

namespace tessel::pack {

Result<std::vector<std::uint8_t>> expandRunLength(std::span<const std::uint8_t> packed,
                                                  std::size_t limit) {
    std::vector<std::uint8_t> out;
    out.reserve(std::min(limit, packed.size()));
    std::size_t in = 0;
    while (in < packed.size()) {
        // Every subtraction below is from a size already known to be at least as large.
        const std::size_t left = packed.size() - in;
        std::uint8_t value = packed[in];
        std::size_t count = 1;
        std::size_t used = 1;
        if (value == kRunLengthMarker) {
            if (left < 2) return Error{Reason::EndsEarly, in};
            count = packed[in + 1];
            used = 2;
            if (count == 0) {
                count = 1;  // the escaped marker itself
            } else {
                if (left < 3) return Error{Reason::EndsEarly, in};
                value = packed[in + 2];
                used = 3;
            }
        }
        // The output never exceeds limit, so this subtraction cannot wrap; with limit 10 and 8
        // bytes out, a run of 3 is refused before anything is appended.
        if (count > limit - out.size()) return Error{Reason::OutputOverLimit, in};
        out.insert(out.end(), count, value);
        in += used;
    }
    return out;
}

}  // namespace tessel::pack
