// Screen bytes in any file at a 1-based position: what the decoders read and a patch writes.
#pragma once

#include <cstdint>
#include <filesystem>

#include "codec/screen_layout.h"
#include "formats/file_error.h"

namespace tessel::formats {

// The 16383 bytes from `position` on; where the file ends first, the rest stays 0. Fails when the
// file is shorter than `position` (a position equal to the length is accepted), when the position
// is below 1, or when the file is not a readable regular file.
Result<codec::ScreenBytes> readScreenAt(const std::filesystem::path& path, std::int64_t position);

// Overwrites 16383 bytes from `position` on, exactly as given.
Status ExportPatch(const std::filesystem::path& path, std::int64_t position,
                   const codec::ScreenBytes& screen);

// A screen patch that keeps the bytes the file already holds in the gaps between the screen's
// blocks (programs keep code and data there); only the bytes that hold pixels change.
Status patchScreenKeepingGaps(const std::filesystem::path& path, std::int64_t position,
                              const codec::ScreenBytes& screen);

}  // namespace tessel::formats
