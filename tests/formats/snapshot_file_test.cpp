/*
 * Checks how snapshot files are read, patched and described, using real files in a temporary
 * folder and both ways of keeping memory: a flat dump after the 0x100-byte header, or chunks of
 * name, length and data. The builders at the top give a known chunked file, so a test can spoil
 * one field of it or predict the whole result byte for byte. Flat files are compared with
 * readScreenAt at position 49409, chunked ones with the patterned memory. A refused patch is
 * followed by a look at the file's bytes, or at its size when it is huge, because refusal must
 * leave the file alone.
 */
#include "formats/snapshot_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "formats/screen_file.h"
#include "tests/support/snapshot_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::formats {
namespace {

using codec::BaseMemory;
using codec::ScreenBytes;
using codec::SnapshotMemoryKind;
using test::Bytes;
using test::compressMemory;
using test::Mem0;
using test::patternedMemory;
using test::readFile;
using test::SnapshotBuilder;
using test::TempDir;
using test::writeFile;

// Its 45 bytes fix where the next chunk begins: 0x100 of header + 8 of chunk name and length + 45
// = 309. The offsets in kMalformed use the same 45, so the two must change together.
const Bytes kSmallChunk(45, 0x11);

// Header, a CPC+ chunk, MEM0 with `mem0` as its data and a compressed MEM1.
Bytes chunkedSnapshotWith(std::span<const std::uint8_t> mem0) {
    return SnapshotBuilder()
        .headerByte(0x41, 0x07)
        .chunk("CPC+", kSmallChunk)
        .chunk("MEM0", mem0)
        .chunk("MEM1", compressMemory(patternedMemory(3)))
        .bytes();
}

// The same with MEM0 holding the patterned memory, compressed or stored whole.
Bytes chunkedSnapshot(Mem0 form = Mem0::Compressed) {
    const BaseMemory memory = patternedMemory();
    return chunkedSnapshotWith(form == Mem0::Stored ? Bytes(memory.begin(), memory.end())
                                                    : compressMemory(memory));
}

ScreenBytes screenOf(const BaseMemory& memory) { return codec::screenInMemory(memory); }

// A screen whose every byte differs from the patterned memory's.
ScreenBytes newScreen() {
    ScreenBytes screen = screenOf(patternedMemory());
    // A complement never equals its source (0x11 gives 0xEE), so a byte the patch missed cannot
    // pass for a written one. The cast drops the high bits that promotion to int adds.
    for (auto& b : screen) b = static_cast<std::uint8_t>(~b);
    return screen;
}

TEST(SnapshotFile, ChunkedScreenComesFromMemZeroAtC000) {
    TempDir dir;
    for (const bool raw : {false, true}) {
        SCOPED_TRACE(raw ? "uncompressed MEM0" : "compressed MEM0");
        writeFile(dir / "a.sna", chunkedSnapshot(raw ? Mem0::Stored : Mem0::Compressed));
        const auto screen = readSnapshotScreen(dir / "a.sna");
        ASSERT_TRUE(screen.ok()) << formats::describe(screen.error());
        EXPECT_EQ(screen.value(), screenOf(patternedMemory()));
    }
}

// Everything that is not kept in chunks reads exactly as a screen at position 49409 would.
TEST(SnapshotFile, PlainSnapshotsReadAsAScreenAtPosition49409) {
    TempDir dir;
    Bytes memory(0x10000);
    // Since 13 is odd, the low byte runs through 256 different values before it repeats, so a
    // screen taken from a slightly wrong offset does not match.
    for (std::size_t a = 0; a < memory.size(); ++a)
        memory[a] = static_cast<std::uint8_t>((a + 0x100) * 13);
    const Bytes dump = SnapshotBuilder().dump(memory).bytes();
    // With no dump the size in the header is 0, which is also how a chunked file looks; only the
    // bytes after the header tell them apart. The data reaches 100 bytes into the screen.
    const Bytes zeroDumpNoChunks = SnapshotBuilder()
                                       .append(Bytes(0xC000 + 100, 0x9C))
                                       .bytes();  // not printable: no chunk name
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Positions count from 1, so 49409 is offset 49408 = 0x100 + 0xC000. A file of 49409 bytes
    // therefore holds one screen byte, and one of 49407 bytes ends before any.
    const Case cases[] = {
        {"64 KB dump", [&](const auto& p) { writeFile(p, dump); }},
        {"ends at position 49409",
         [&](const auto& p) { writeFile(p, Bytes(dump.begin(), dump.begin() + 49409)); }},
        {"ends just before the screen",
         [&](const auto& p) { writeFile(p, Bytes(dump.begin(), dump.begin() + 49407)); }},
        {"dump size 0, nothing chunk-like", [&](const auto& p) { writeFile(p, zeroDumpNoChunks); }},
        {"header only", [&](const auto& p) { writeFile(p, SnapshotBuilder().bytes()); }},
        {"missing", [](const auto&) {}},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = dir / (std::string(c.what) + ".sna");
        c.make(path);
        // The expected value comes from the same path, so the cases that fail must also fail with
        // the same error, not merely fail.
        const auto expected = readScreenAt(path, codec::kSnapshotScreenPosition);
        const auto screen = readSnapshotScreen(path);
        ASSERT_EQ(screen.ok(), expected.ok());
        if (screen.ok())
            EXPECT_EQ(screen.value(), expected.value());
        else
            EXPECT_EQ(screen.error(), expected.error());
    }
}

TEST(SnapshotFile, PatchingChunksRewritesMemZeroAndKeepsTheRest) {
    TempDir dir;
    const auto path = dir / "game.sna";
    writeFile(path, chunkedSnapshot());

    const ScreenBytes screen = newScreen();
    const ScreenBytes old = screenOf(patternedMemory());
    ASSERT_TRUE(patchSnapshotScreen(path, screen).ok());

    BaseMemory expectedMemory = patternedMemory();
    // The expected memory takes its shown bytes from the new screen and its gap bytes from the old
    // one, because a patch must not disturb what a program keeps in the gaps.
    codec::placeScreenInMemory(expectedMemory, codec::withGapBytesOf(screen, old));
    // MEM0 went in compressed but is expected back stored whole, while the header, CPC+ and the
    // still compressed MEM1 return byte for byte.
    EXPECT_EQ(readFile(path), chunkedSnapshotWith(expectedMemory));

    const auto reread = readSnapshotScreen(path);
    ASSERT_TRUE(reread.ok());
    for (int i = 0; i < codec::kScreenByteCount; ++i) {
        const auto want = codec::isShownIndex(i) ? screen[i] : old[i];
        ASSERT_EQ(reread.value()[i], want) << "screen index " << i;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no temporary file is left behind";
}

// A real rewrite would store MEM0 uncompressed, as the test before this one shows. Finding the
// compressed file unchanged therefore proves that a patch which alters no shown byte writes no new
// form of the file.
TEST(SnapshotFile, PatchingChunksWithTheScreenTheyHoldLeavesTheFileAsItIs) {
    TempDir dir;
    const Bytes file = chunkedSnapshot();
    const auto path = dir / "game.sna";
    writeFile(path, file);
    // The gap bytes of the screen given do not matter: the snapshot keeps its own.
    ScreenBytes same = screenOf(patternedMemory());
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        if (!codec::isShownIndex(i)) same[i] = 0;
    ASSERT_TRUE(patchSnapshotScreen(path, same).ok());
    EXPECT_EQ(readFile(path), file);
}

TEST(SnapshotFile, PatchingAPlainDumpWritesInPlaceAt49409) {
    TempDir dir;
    const Bytes dump = SnapshotBuilder().dump(Bytes(0x10000, 0x77)).bytes();
    const auto path = dir / "plain.sna";
    writeFile(path, dump);

    const ScreenBytes screen = newScreen();
    ASSERT_TRUE(patchSnapshotScreen(path, screen).ok());

    Bytes expected = dump;
    // Index i of the screen lies at file offset 49408 + i. Gap bytes are skipped, so they must
    // still be 0x77 from the dump.
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        if (codec::isShownIndex(i)) expected[49408 + i] = screen[i];
    EXPECT_EQ(readFile(path), expected);
}

Bytes compressedBase() { return compressMemory(patternedMemory()); }

Bytes withByte(Bytes bytes, std::uint8_t extra) {
    bytes.push_back(extra);
    return bytes;
}

// One way to damage a good chunked snapshot: spoil edits the bytes in place or replaces them
// altogether.
struct Malformed {
    const char* what;
    std::function<void(Bytes&)> spoil;
};

// MEM0's chunk header starts at 0x100 + 8 + 45 = 309: its name fills 309 to 312 and its
// little-endian length 313 to 316. Setting byte 316 to 1 thus adds 16 MB to the length, and
// changing byte 312 turns the name into MEM9.
const Malformed kMalformed[] = {
    {"chunk table cut in a header",
     [](Bytes& f) {
         // Five bytes are a full name and one of the four length bytes, so the file ends inside a
         // chunk header.
         f.insert(f.end(), {'R', 'O', 'M', 'S', 1});
     }},
    {"last chunk cut short", [](Bytes& f) { f.pop_back(); }},
    {"MEM0 length past the end", [](Bytes& f) { f[0x100 + 8 + 45 + 4 + 3] = 0x01; }},
    {"MEM0 length 0xFFFFFFF0",
     [](Bytes& f) {
         // This length catches end checks that wrap in 32 bits: the data starts at 317, and 317 +
         // 0xFFFFFFF0 would come out as 301, well inside the file.
         const std::size_t field = 0x100 + 8 + 45 + 4;
         f[field] = 0xF0, f[field + 1] = f[field + 2] = f[field + 3] = 0xFF;
     }},
    {"no MEM0", [](Bytes& f) { f[0x100 + 8 + 45 + 3] = '9'; }},
    {"MEM0 expanding past 64 KB",
     [](Bytes& f) { f = chunkedSnapshotWith(withByte(compressedBase(), 0x42)); }},
    {"MEM0 expanding short of 64 KB",
     [](Bytes& f) {
         // The compressed data is well formed but yields 65535 bytes, one too few, so only a check
         // of the expanded size can refuse it.
         const BaseMemory memory = patternedMemory();
         f = chunkedSnapshotWith(
             compressMemory(std::span(memory).first(codec::kBaseMemorySize - 1)));
     }},
};

// Reading, patching and describing must agree on the same error for each spoiled file, so no
// caller can be told that a file is usable and then fail on it.
TEST(SnapshotFile, MalformedChunksAreRefusedAndNeverWritten) {
    TempDir dir;
    for (const auto& c : kMalformed) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh snapshot, so damage does not add up from one to the next.
        Bytes file = chunkedSnapshot();
        c.spoil(file);
        const auto path = dir / "bad.sna";
        writeFile(path, file);

        const auto screen = readSnapshotScreen(path);
        ASSERT_FALSE(screen.ok());
        EXPECT_EQ(screen.error(), codec::Error::UnreadableSnapshot);
        const auto patched = patchSnapshotScreen(path, newScreen());
        ASSERT_FALSE(patched.ok());
        EXPECT_EQ(patched.error(), codec::Error::UnreadableSnapshot);
        EXPECT_EQ(readFile(path), file);
        const auto info = describeSnapshotMemory(path);
        ASSERT_FALSE(info.ok());
        EXPECT_EQ(info.error(), codec::Error::UnreadableSnapshot);
    }
}

TEST(SnapshotFile, HugeFilesAreNotReadWhole) {
    TempDir dir;
    const auto chunked = dir / "huge-chunks.sna";
    writeFile(chunked, chunkedSnapshot());
    const auto plain = dir / "huge-dump.sna";
    // The header is made to claim 128 KB although only 64 KB of data are written; the resizing
    // below supplies the rest as zeros.
    writeFile(plain, SnapshotBuilder().dump(Bytes(0x10000, 0x66)).dumpSizeKb(128).bytes());
    // The first size is one byte over the limit. The second is 2 to the power 32, which becomes 0
    // if it is cut to 32 bits; the shift is done in 64 bits because it would overflow an int.
    for (const std::uint64_t size : {kMaxChunkedSnapshotSize + 1, std::uint64_t{4} << 30}) {
        SCOPED_TRACE(size);
        std::filesystem::resize_file(chunked, size);  // sparse: costs no disc space
        std::filesystem::resize_file(plain, size);

        const auto screen = readSnapshotScreen(chunked);
        ASSERT_FALSE(screen.ok());
        EXPECT_EQ(screen.error(), codec::Error::UnreadableSnapshot);
        EXPECT_FALSE(patchSnapshotScreen(chunked, newScreen()).ok());
        EXPECT_EQ(std::filesystem::file_size(chunked), size);

        // The limit applies to chunked files only: a dump's screen sits at a fixed offset, so it
        // stays readable at any of these sizes.
        const auto plainScreen = readSnapshotScreen(plain);
        ASSERT_TRUE(plainScreen.ok());
        EXPECT_EQ(plainScreen.value()[0], 0x66);
        const auto info = describeSnapshotMemory(plain);
        ASSERT_TRUE(info.ok());
        EXPECT_EQ(info->kind, SnapshotMemoryKind::Dump);
        EXPECT_TRUE(info->chunkNames.empty());
    }
}

// Renaming a new file over this one would need write permission on the folder alone, so the patch
// has to respect the file's own mode.
TEST(SnapshotFile, ReadOnlyChunkedSnapshotIsNotReplaced) {
    TempDir dir;
    const auto path = dir / "locked.sna";
    const Bytes file = chunkedSnapshot();
    writeFile(path, file);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // A privileged user can write despite mode 0444, and the refusal could not be observed then.
    if (::access(path.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write read-only files";
    EXPECT_FALSE(patchSnapshotScreen(path, newScreen()).ok());
    EXPECT_EQ(readFile(path), file);
}

TEST(SnapshotFile, DescribeGivesKindAndChunkNames) {
    TempDir dir;
    const Bytes plain = SnapshotBuilder().dump(Bytes(0x10000)).bytes();
    const Bytes withExtras = SnapshotBuilder()
                                 .dump(Bytes(0x10000))
                                 .chunk("CPC+", kSmallChunk)
                                 .chunk("MEM2", patternedMemory())
                                 .bytes();
    struct Case {
        const char* what;
        Bytes file;
        SnapshotMemoryKind kind;
        std::vector<std::string> names;
    };
    // The kind follows where the base memory is kept, not whether chunks exist: a dump with CPC+
    // and MEM2 behind it is still a Dump, yet its chunk names are listed. A file too short for a
    // header counts as a Dump without chunks.
    const Case cases[] = {
        {"chunks", chunkedSnapshot(), SnapshotMemoryKind::Chunks, {"CPC+", "MEM0", "MEM1"}},
        {"dump followed by chunks", withExtras, SnapshotMemoryKind::Dump, {"CPC+", "MEM2"}},
        {"plain dump", plain, SnapshotMemoryKind::Dump, {}},
        {"short file", Bytes(10, 0), SnapshotMemoryKind::Dump, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dir / "s.sna", c.file);
        const auto info = describeSnapshotMemory(dir / "s.sna");
        ASSERT_TRUE(info.ok());
        EXPECT_EQ(info->kind, c.kind);
        EXPECT_EQ(info->chunkNames, c.names);
    }
    const auto missing = describeSnapshotMemory(dir / "missing.sna");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), formats::FileError::CannotOpen);
}

}  // namespace
}  // namespace tessel::formats
