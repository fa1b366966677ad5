// The files the reliability tests feed to the window and the command line, made by the tests
// themselves: good screens and snapshots, the same cut short or with broken chunks, pictures that
// are not what their names say, and things that are not regular files at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "codec/palette.h"
#include "codec/screen_layout.h"
#include "tests/support/fifo.h"

namespace tessel::reliability {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// The file sizes around the two screen positions and the snapshot header's fields.
inline constexpr std::size_t kPlainSnapshotSize = 0x100 + 0x10000;  // 65792
inline constexpr std::uint64_t kSparseSize = std::uint64_t{4} << 30;

// Hardware colours of pens 0 to 15 and the border: pens 0 to 3 black, bright white, bright red,
// bright green, so that mode-1 pixels decode and encode back to the same bytes.
codec::PenInkTable snapshotInks();

// A 128-byte AMSDOS header (not the program's own) and 16384 screen bytes from `seed`, cut to
// `size` when it is given.
Bytes screenFile(unsigned seed, std::size_t size = 128 + 16384);
// The screen bytes such a file gives from position 129.
codec::ScreenBytes screenOfScreenFile(unsigned seed);

// A version-3 mode-1 snapshot with a plain 64 KB dump, its memory from `seed`, cut to `size`.
Bytes plainSnapshot(unsigned seed, std::size_t size = kPlainSnapshotSize);
codec::ScreenBytes screenOfPlainSnapshot(unsigned seed);

// A version-3 mode-1 header saying the memory is kept in chunks, then `chunks` as they are.
Bytes chunkedSnapshot(const Bytes& chunks);
// A MEM0 chunk of the memory from `seed`, run-length compressed; its data length field as given
// (the data's own length by default).
Bytes compressedMemoryChunk(unsigned seed, std::uint64_t lengthField = ~std::uint64_t{0});
codec::ScreenBytes screenOfMemory(unsigned seed);
// A chunk with the given name and data.
Bytes chunk(std::string_view name, const Bytes& data,
            std::uint64_t lengthField = ~std::uint64_t{0});

// A file of kSparseSize bytes whose first bytes are `head` and the rest a hole: it takes no room
// on the disc.
void writeSparse(const fs::path& path, const Bytes& head);

// Pictures.
Bytes bmpFile(int width, int height);  // 24-bit
// A BMP header claiming `width` x `height` pixels of `bitsPerPixel`, with `data` as the pixels;
// compression 1 is 8-bit run-length data.
Bytes bmpHeaderClaiming(int width, int height, int bitsPerPixel, int compression,
                        const Bytes& data);
Bytes gifFile(int width, int height);
Bytes jpegFile(int width, int height);
// A one-bit grey PNG claiming `width` x `height` pixels whose data holds a single row.
Bytes pngHeaderClaiming(int width, int height);

void writeBytes(const fs::path& path, const Bytes& bytes);
using test::makeFifo;

}  // namespace tessel::reliability
