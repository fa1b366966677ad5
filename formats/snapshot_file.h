// Reading a snapshot file: its header fields and its screen memory at CPC address 0xC000.
#pragma once

#include <filesystem>

#include "codec/result.h"
#include "codec/screen_layout.h"
#include "codec/snapshot_header.h"

namespace tessel::formats {

// The header fields; a file shorter than a field reads it as 0. Fails only when the file cannot
// be read at all (missing, not a regular file).
codec::Result<codec::SnaHeader> readSnaHeader(const std::filesystem::path& path);

// The 16383 screen bytes from CPC address 0xC000, read as the decoders read any file (from file
// position 49409), with the same failures.
codec::Result<codec::ScreenBytes> readSnapshotScreen(const std::filesystem::path& path);

// Puts a new screen into the snapshot at CPC address 0xC000; the gap bytes keep their values.
codec::Status patchSnapshotScreen(const std::filesystem::path& path, const codec::ScreenBytes& screen);

}  // namespace tessel::formats
