// Real snapshots from the shared fixtures folder, when it is there. Expected screens are given as
// FNV-1a hashes worked out independently of this code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "formats/snapshot_file.h"
#include "tests/support/byte_hash.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::formats {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using codec::ScreenBytes;
using codec::SnapshotMemoryKind;
using test::readFile;
using test::TempDir;

const fs::path kFixtures = TESSEL_REAL_FIXTURES;

using test::fnv1a;

// screenHash covers the bytes of the screen at 0xC000 as stored, gaps included, and not its
// pixels. chunks lists the names in file order, which the comparison relies on.
struct RealSnapshot {
    const char* file;
    SnapshotMemoryKind kind;
    std::uint32_t screenHash;
    std::vector<std::string> chunks;
};

// CPC+ comes before MEM0 here, so the base memory cannot be assumed to be the first chunk.
const std::vector<std::string> kTilesetChunks = {"CPC+", "MEM0", "MEM1", "MEM2", "MEM3", "MEM4",
                                                 "MEM5", "MEM6", "MEM7", "MEM8", "ROMS", "DSCA"};

// A plain dump can have chunks after it. blinky_tileset_plain576k.sna has a 128 KB dump in place
// of MEM0 and MEM1, so its chunks go on from MEM2: 128 + 7 * 64 = 576 KB.
const RealSnapshot kRealSnapshots[] = {
    {"amstradpc_test_v1.sna", SnapshotMemoryKind::Dump, 0x69B50DD7, {}},
    {"chips_dtc_v2.sna", SnapshotMemoryKind::Dump, 0x22E6DA47, {}},
    {"chips_ghosts_n_goblins_64k.sna", SnapshotMemoryKind::Dump, 0x56CE8943, {}},
    {"chips_1943.sna", SnapshotMemoryKind::Dump, 0x5BA75A07, {}},
    {"chips_tire_au_flan.sna", SnapshotMemoryKind::Dump, 0x6B77A735, {}},
    {"blinky_tileset_plain576k.sna",
     SnapshotMemoryKind::Dump,
     0xA9D0A426,
     {"CPC+", "MEM2", "MEM3", "MEM4", "MEM5", "MEM6", "MEM7", "MEM8", "ROMS"}},
    {"blinky_ocp_mode1.sna", SnapshotMemoryKind::Chunks, 0xA7FAE841, {"MEM0", "MEM1"}},
    {"blinky_ancien_cpcplus.sna",
     SnapshotMemoryKind::Chunks,
     0x16F27D7A,
     {"CPC+", "MEM0", "MEM1", "ROMS"}},
    {"blinky_tileset2_overscan.sna", SnapshotMemoryKind::Chunks, 0x13978F84, kTilesetChunks},
};

class RealSnapshots : public ::testing::Test {
protected:
    // A skip here also keeps the body from running, so the tests need no check of their own for
    // the folder.
    void SetUp() override {
        if (!fs::is_directory(kFixtures))
            GTEST_SKIP() << "real fixtures not found at " << kFixtures << " (optional)";
    }
};

TEST_F(RealSnapshots, EachShowsItsScreenAndReportsItsMemory) {
    for (const auto& real : kRealSnapshots) {
        SCOPED_TRACE(real.file);
        const fs::path path = kFixtures / real.file;
        const auto screen = readSnapshotScreen(path);
        ASSERT_TRUE(screen.ok()) << formats::describe(screen.error());
        EXPECT_EQ(fnv1a(screen.value()), real.screenHash);
        if (real.kind == SnapshotMemoryKind::Dump) {
            const auto raw = readFile(path);
            // 49408 is the 256-byte header plus 0xC000. Only a plain dump has the screen at this
            // fixed offset; with chunks its place depends on what comes before MEM0.
            EXPECT_TRUE(std::equal(screen->begin(), screen->end(), raw.begin() + 49408));
        }
        const auto info = describeSnapshotMemory(path);
        ASSERT_TRUE(info.ok());
        EXPECT_EQ(info->kind, real.kind);
        EXPECT_EQ(info->chunkNames, real.chunks);
    }
}

// Chunk name to the chunk's whole bytes (name, length, data).
std::map<std::string, Bytes> chunksOf(const Bytes& file, const codec::SnapshotMemory& memory) {
    std::map<std::string, Bytes> chunks;
    for (const auto& c : memory.chunks) {
        const auto begin = file.begin() + static_cast<std::ptrdiff_t>(c.offset);
        // The offset points at the chunk's name, so 8 bytes for the name and the length come
        // before the data. The map is keyed by name: a second chunk of the same name would replace
        // the first.
        chunks[c.name] = Bytes(begin, begin + static_cast<std::ptrdiff_t>(8 + c.dataLength));
    }
    return chunks;
}

TEST_F(RealSnapshots, PatchedChunkedCopyShowsTheNewScreenAndKeepsEverythingElse) {
    TempDir dir;
    for (const auto& real : kRealSnapshots) {
        if (real.kind != SnapshotMemoryKind::Chunks) continue;
        SCOPED_TRACE(real.file);
        const fs::path copy = dir / real.file;
        fs::copy_file(kFixtures / real.file, copy);
        // The fixtures are read-only, and a copy keeps their permissions.
        fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
        // The old bytes are read before the patch, since they are the reference for what must stay
        // the same.
        const Bytes before = readFile(copy);
        const auto oldMemory = codec::parseSnapshotMemory(before);
        ASSERT_TRUE(oldMemory.ok());
        const ScreenBytes oldScreen = codec::screenInMemory(oldMemory->base);
        // The mask grows with the index (0x5A, 0x5B and so on), so bytes written at a shifted
        // place would not match.
        ScreenBytes screen{};
        for (int i = 0; i < codec::kScreenByteCount; ++i)
            screen[i] = static_cast<std::uint8_t>(oldScreen[i] ^ (0x5A + i));

        ASSERT_TRUE(patchSnapshotScreen(copy, screen).ok());

        const auto reread = readSnapshotScreen(copy);
        ASSERT_TRUE(reread.ok());
        // The patch keeps the gap bytes that the snapshot already had, so the expected screen has
        // the new pixels and the old gaps.
        EXPECT_EQ(reread.value(), codec::withGapBytesOf(screen, oldScreen));

        const Bytes after = readFile(copy);
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + 256, after.begin()));
        const auto newMemory = codec::parseSnapshotMemory(after);
        ASSERT_TRUE(newMemory.ok());
        ASSERT_EQ(newMemory->chunks.size(), oldMemory->chunks.size());
        for (std::size_t i = 0; i < newMemory->chunks.size(); ++i)
            EXPECT_EQ(newMemory->chunks[i].name, oldMemory->chunks[i].name);
        // After the patch MEM0 holds its 64 KB in full, whatever length its data had before.
        EXPECT_EQ(newMemory->chunks[newMemory->baseChunk].dataLength, codec::kBaseMemorySize);
        EXPECT_TRUE(std::equal(newMemory->base.begin(), newMemory->base.begin() + 0xC000,
                               oldMemory->base.begin()));
        // The screen is 16383 bytes long and ends at 0xFFFE. The last byte of memory is outside it
        // and must stay.
        EXPECT_EQ(newMemory->base[0xFFFF], oldMemory->base[0xFFFF]);
        // MEM0 was rewritten on purpose, so it is left out. The others are compared by content,
        // name and length, each found by its own file's offsets, so they may have moved.
        auto oldChunks = chunksOf(before, oldMemory.value());
        auto newChunks = chunksOf(after, newMemory.value());
        oldChunks.erase("MEM0");
        newChunks.erase("MEM0");
        EXPECT_EQ(newChunks, oldChunks);
    }
}

}  // namespace
}  // namespace tessel::formats
