// The run-length scheme that snapshot files use for their memory chunks: 0xE5 nn bb is the byte
// bb nn times (nn from 1 to 255, bb any byte, 0xE5 too), 0xE5 0x00 is one 0xE5, and every other
// byte stands for itself. The data carries no length of its own: it ends where its bytes end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pack/result.h"

namespace tessel::pack {

inline constexpr std::uint8_t kRunLengthMarker = 0xE5;

// The bytes `packed` stands for, never more than `limit` of them. Refuses a marker or a run that
// the end of the data cuts off (EndsEarly) and an item that would go past `limit`
// (OutputOverLimit), each with the offset of the item's first byte.
Result<std::vector<std::uint8_t>> expandRunLength(std::span<const std::uint8_t> packed,
                                                  std::size_t limit);

}  // namespace tessel::pack
