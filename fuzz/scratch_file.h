// A file (or folder) of this process for targets that go through the file layer: rewritten for
// every input and removed with its content when the process ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace tessel::fuzz {

// The same path for every call with the same tag, unique to this process; a target may also make
// it a folder.
const std::filesystem::path& scratchPath(std::string_view tag);

// Replaces the scratch file's content with `bytes`.
void writeScratch(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace tessel::fuzz
