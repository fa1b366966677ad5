// Small files for the selection's tests: an AMSDOS screen file, snapshots that keep their memory
// as a plain dump or in chunks, and a picture reader that records what it was asked.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "codec/snapshot_memory.h"
#include "selection/picture_reader.h"
#include "tests/support/amsdos_file_builder.h"
#include "tests/support/random_bytes.h"
#include "tests/support/snapshot_builder.h"

namespace tessel::selection::test {

using tessel::test::Bytes;

// Mode 1, pens 0 to 3 in inks 0, 26, 6 and 18 (hardware 0x14, 0x0B, 0x0C, 0x12), border ink 1.
inline tessel::test::SnapshotBuilder snapshotWithInks() {
    tessel::test::SnapshotBuilder snapshot;
    snapshot.palette({0x14, 0x0B, 0x0C, 0x12, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
                      0x14, 0x14, 0x14, 0x04});
    return snapshot;
}
inline const codec::PenInkTable kHeaderInks{0, 26, 6, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr std::uint8_t kHeaderBorder = 1;

// Behind a header of zeros: the selection never looks at the header.
inline Bytes screenFile(const codec::ScreenBytes& screen) {
    return tessel::test::AmsdosFileBuilder(screen).foreignHeader(0).bytes();
}

inline Bytes plainSnapshot(const codec::BaseMemory& memory) {
    return snapshotWithInks().dump(memory).bytes();
}

inline Bytes chunkedSnapshot(const codec::BaseMemory& memory, bool compressed) {
    return snapshotWithInks()
        .mem0(memory, compressed ? tessel::test::Mem0::Compressed : tessel::test::Mem0::Stored)
        .chunk("ROMS", Bytes(5, 1))
        .bytes();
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
