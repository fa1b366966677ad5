// Small files for the selection's tests: an AMSDOS screen file, snapshots that keep their memory
// as a plain dump or in chunks, and a picture reader that records what it was asked.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "codec/snapshot_memory.h"
#include "selection/picture_reader.h"
#include "tests/support/chunked_snapshot.h"
#include "tests/support/random_bytes.h"

namespace tessel::selection::test {

using tessel::test::Bytes;

// Mode 1, pens 0 to 3 in inks 0, 26, 6 and 18 (hardware 0x14, 0x0B, 0x0C, 0x12), border ink 1.
inline Bytes headerWithInks(std::uint16_t dumpSizeKb) {
    Bytes header = tessel::test::snapshotHeader(dumpSizeKb);
    const std::uint8_t palette[17] = {0x14, 0x0B, 0x0C, 0x12, 0x14, 0x14, 0x14, 0x14, 0x14,
                                      0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x04};
    std::copy(std::begin(palette), std::end(palette), header.begin() + codec::kSnaPaletteOffset);
    return header;
}
inline const codec::PenInkTable kHeaderInks{0, 26, 6, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr std::uint8_t kHeaderBorder = 1;

inline Bytes screenFile(const codec::ScreenBytes& screen) {
    Bytes file(128, 0);
    file.insert(file.end(), screen.begin(), screen.end());
    return file;
}

inline Bytes plainSnapshot(const codec::BaseMemory& memory) {
    const Bytes header = headerWithInks(64);
    Bytes file(header.size() + memory.size());
    std::copy(memory.begin(), memory.end(), std::copy(header.begin(), header.end(), file.begin()));
    return file;
}

inline Bytes chunkedSnapshot(const codec::BaseMemory& memory, bool compressed) {
    Bytes file = headerWithInks(0);
    if (compressed)
        tessel::test::appendChunk(file, "MEM0", tessel::test::compressMemory(memory));
    else
        tessel::test::appendChunk(file, "MEM0", memory);
    tessel::test::appendChunk(file, "ROMS", Bytes(5, 1));
    return file;
}

class RecordingPictures : public PictureReader {
public:
    PictureCanvas readScreenCanvas(const std::filesystem::path& path) override {
        asked.push_back(path);
        if (!answer.canvas && answer.problem.empty())
            return {codec::Canvas(320, 200, 0xFFFFFF), {}};
        return answer;
    }

    PictureCanvas answer;
    std::vector<std::filesystem::path> asked;
};

}  // namespace tessel::selection::test
