/*
 * Builds snapshot files in memory and checks how they are parsed, expanded and rebuilt. A table of
 * whole files, good and broken, goes through the parser, which must either return the layout and
 * chunk names or refuse the file with one error. The other tests take single steps: expanding a
 * memory chunk, copying the screen out of the 64 KB and back, writing a changed base memory into
 * an existing file, and judging chunk names. Rebuilding needs the parse result of the same file,
 * so the parser runs first there and once more on the output.
 */
#include "codec/snapshot_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "pack/run_length.h"
#include "tests/support/snapshot_builder.h"

namespace tessel::codec {
namespace {

using pack::kRunLengthMarker;
using test::appendBytes;
using test::Bytes;
using test::compressMemory;
using test::Mem0;
using test::patternedMemory;
using test::SnapshotBuilder;

// Packs the same pattern that patternedMemory() returns, so a compressed and a stored MEM0 in
// these tests stand for the same 64 KB.
Bytes compressedBase() { return compressMemory(patternedMemory()); }

// Run-length data for 64 KB of zeros, then `tail` appended.
Bytes zerosThen(std::size_t zeros, const Bytes& tail = {}) {
    // A run is three bytes: marker, count, value. The count is one byte, so long stretches are cut
    // into runs of 255. For 0x10000 zeros that makes 257 full runs (65535 bytes) and a last run of
    // 1; for 0xFFF0 it makes 256 full runs and one of 240.
    Bytes data;
    for (; zeros >= 255; zeros -= 255) data.insert(data.end(), {kRunLengthMarker, 255, 0});
    // 0xFFFF is exactly 257 times 255, so nothing remains and no run with a count of 0 is written.
    if (zeros > 0) data.insert(data.end(), {kRunLengthMarker, static_cast<std::uint8_t>(zeros), 0});
    appendBytes(data, tail);
    return data;
}

// Keeps the order of the chunks, so comparing the result also checks that order.
std::vector<std::string> namesOf(const SnapshotMemory& memory) {
    std::vector<std::string> names{};
    for (const auto& chunk : memory.chunks) names.push_back(chunk.name);
    return names;
}

// One file and what the parser must make of it. A refused file needs only the first three members,
// because kind and names are not looked at when readable is false.
struct ParseCase {
    const char* what = "";
    Bytes file;
    bool readable = false;
    SnapshotMemoryKind kind = SnapshotMemoryKind::Dump;
    std::vector<std::string> names{};
};

std::vector<ParseCase> parseCases() {
    const Bytes base = compressedBase();
    const BaseMemory raw = patternedMemory();
    const Bytes small(100, 0x11);
    const Bytes plain = SnapshotBuilder().dump(Bytes(0x10000, 0x22)).bytes();
    const Bytes plainWithExtras =
        SnapshotBuilder().dump(Bytes(1024, 0x33)).chunk("CPC+", small).chunk("MEM2", raw).bytes();
    // Five bytes follow the whole kilobyte. 0x44 is a printable letter, so four of them could pass
    // for a name, but five bytes are too few for the 8 bytes of name and length that start a
    // chunk.
    const Bytes plainWithJunk = SnapshotBuilder().dump(Bytes(1024 + 5, 0x44)).bytes();
    // The 0x7F makes the name unprintable, so the bytes after the header must be taken as a dump
    // although a chunk was written there.
    const Bytes notChunkLike = SnapshotBuilder().chunk("MEM\x7F", base).bytes();
    // Uses append instead of dump, so the 64 KB of zeros follow a header whose dump size stays 0.
    const Bytes zeroDumpNoChunk = SnapshotBuilder().append(Bytes(0x10000, 0)).bytes();

    // A header saying the memory is kept in chunks; chunks follow.
    const auto chunked = [] { return SnapshotBuilder(); };
    using K = SnapshotMemoryKind;
    // The broken rows sit right at a limit. A length of 0xFFFFFFF0 added to the data offset 0x108
    // would wrap in 32 bits to 0xF8, which looks like a place inside the file. The overflowing run
    // starts after 65520 zeros and adds 32, which is 16 bytes more than 64 KB holds. The run cut
    // short announces 16 bytes, just enough to fill the memory, but its value byte is absent.
    return {
        {"compressed MEM0", chunked().chunk("MEM0", base).bytes(), true, K::Chunks, {"MEM0"}},
        {"uncompressed MEM0", chunked().mem0(raw, Mem0::Stored).bytes(), true, K::Chunks, {"MEM0"}},
        {"unknown chunks kept around MEM0 and MEM1",
         chunked()
             .chunk("CPC+", small)
             .chunk("MEM0", base)
             .chunk("MEM1", base)
             .chunk("DSCA", {})
             .chunk("X 9+", small)
             .bytes(),
         true,
         K::Chunks,
         {"CPC+", "MEM0", "MEM1", "DSCA", "X 9+"}},
        {"table ends in a cut chunk header",
         chunked().chunk("MEM0", base).append(Bytes{'M', 'E', 'M'}).bytes(), false},
        {"table ends in a chunk name without a length",
         chunked().chunk("MEM0", base).append(Bytes{'M', 'E', 'M', '1', 0, 0, 0}).bytes(), false},
        {"MEM0 data cut by the end of the file",
         chunked().chunk("MEM0", base).bytes(0x100 + 8 + base.size() - 1), false},
        {"length one past the end", chunked().chunk("MEM0", base, base.size() + 1).bytes(), false},
        {"length near 2^32", chunked().chunk("MEM0", base, 0xFFFFFFF0u).bytes(), false},
        {"a later chunk's length past the end",
         chunked().chunk("MEM0", base).chunk("MEM1", small, 0xFFFFFFFFu).bytes(), false},
        {"run-length data giving one byte too many",
         chunked().chunk("MEM0", zerosThen(0x10000, {0x01})).bytes(), false},
        {"run-length run overflowing 64 KB",
         chunked().chunk("MEM0", zerosThen(0xFFF0, {kRunLengthMarker, 0x20, 7})).bytes(), false},
        {"run-length data one byte short", chunked().chunk("MEM0", zerosThen(0xFFFF)).bytes(),
         false},
        {"empty MEM0", chunked().chunk("MEM0", {}).bytes(), false},
        {"run-length data ending on its marker",
         chunked().chunk("MEM0", zerosThen(0xFFFF, {kRunLengthMarker})).bytes(), false},
        {"run-length data ending inside a run",
         chunked().chunk("MEM0", zerosThen(0xFFF0, {kRunLengthMarker, 0x10})).bytes(), false},
        {"no MEM0", chunked().chunk("CPC+", small).chunk("MEM1", base).bytes(), false},
        {"two MEM0", chunked().chunk("MEM0", base).mem0(raw, Mem0::Stored).bytes(), false},
        {"a later chunk name that is no chunk name",
         chunked()
             .chunk("MEM0", base)
             .chunk("ME\x1F"
                    "1",
                    small)
             .bytes(),
         false},
        {"a real 464's chunks, one named in mixed case",
         [&] {
             // The loop needs a named builder. Calls to chunk() change that object itself, so
             // their return value can be dropped inside the loop.
             SnapshotBuilder snapshot = chunked().chunk("MEM0", base);
             for (const char* name : {"DOSR", "BASR", "LOWR", "FDC0", "DRV0"})
                 snapshot.chunk(name, small);
             return snapshot.chunk("FloP", small).bytes();
         }(),
         true,
         K::Chunks,
         {"MEM0", "DOSR", "BASR", "LOWR", "FDC0", "DRV0", "FloP"}},
        {"lower-case mem0 is not MEM0", chunked().chunk("mem0", base).bytes(), false},
        {"plain 64 KB dump", plain, true, K::Dump, {}},
        {"dump followed by chunks", plainWithExtras, true, K::Dump, {"CPC+", "MEM2"}},
        {"dump followed by bytes that are no chunks", plainWithJunk, true, K::Dump, {}},
        {"dump size 0, a control character at 0x100", notChunkLike, true, K::Dump, {}},
        {"dump size 0, zeros at 0x100", zeroDumpNoChunk, true, K::Dump, {}},
        {"header only", SnapshotBuilder().bytes(), true, K::Dump, {}},
        {"shorter than a header", Bytes(0x40, 0), true, K::Dump, {}},
    };
}

TEST(SnapshotMemory, LayoutIsParsedOrRefusedWithoutOverRead) {
    for (const auto& c : parseCases()) {
        SCOPED_TRACE(c.what);
        // A copy of exactly the file's size, so that the sanitizers catch any read past its end.
        const auto heap = std::make_unique<std::uint8_t[]>(c.file.size());
        std::copy(c.file.begin(), c.file.end(), heap.get());
        const auto memory = parseSnapshotMemory({heap.get(), c.file.size()});
        // An assertion that ends the test, because the lines below read either the error or the
        // value and a wrong verdict would make them read the one that is not there.
        ASSERT_EQ(memory.ok(), c.readable);
        if (!c.readable) {
            EXPECT_EQ(memory.error(), Error::UnreadableSnapshot);
            continue;
        }
        EXPECT_EQ(memory->kind, c.kind);
        EXPECT_EQ(namesOf(memory.value()), c.names);
    }
}

TEST(SnapshotMemory, MemZeroExpandsToTheMemoryItWasMadeFrom) {
    const BaseMemory memory = patternedMemory();
    const Bytes compressed = compressMemory(memory);
    // Data of exactly kBaseMemorySize bytes is taken as stored, so the packed form has to be
    // shorter or the expansion would not be tested at all.
    ASSERT_LT(compressed.size(), kBaseMemorySize);
    const auto expanded = expandMemoryChunk(compressed);
    ASSERT_TRUE(expanded.ok());
    EXPECT_EQ(expanded.value(), memory);
}

// The length alone tells stored data from packed data; the content is not consulted.
TEST(SnapshotMemory, ExactlyOneBankLongIsStoredAsIs) {
    BaseMemory memory{};
    memory.fill(kRunLengthMarker);  // would be a malformed token stream if it were expanded
    const auto expanded = expandMemoryChunk(memory);
    ASSERT_TRUE(expanded.ok());
    EXPECT_EQ(expanded.value(), memory);
}

TEST(SnapshotMemory, ScreenIsMemZeroFromC000WithoutItsLastByte) {
    const BaseMemory memory = patternedMemory();
    const Bytes file = SnapshotBuilder().mem0(memory).bytes();
    const auto parsed = parseSnapshotMemory(file);
    ASSERT_TRUE(parsed.ok());
    const ScreenBytes screen = screenInMemory(parsed->base);
    // The screen's own length sets how many bytes are compared, starting at 0xC000.
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), memory.begin() + 0xC000));

    BaseMemory patched = memory;
    ScreenBytes replacement{};
    replacement.fill(0x5A);
    placeScreenInMemory(patched, replacement);
    // Placing a screen must leave the 48 KB below 0xC000 alone, and the byte at 0xFFFF too, which
    // lies just past the screen's end.
    EXPECT_TRUE(std::equal(patched.begin(), patched.begin() + 0xC000, memory.begin()));
    EXPECT_EQ(screenInMemory(patched), replacement);
    EXPECT_EQ(patched[0xFFFF], memory[0xFFFF]);
}

// The input and the expected output come from the same lambda and differ only in the MEM0 data, so
// a single comparison of whole files covers the header, the other chunks and their order.
TEST(SnapshotMemory, RebuildStoresMemZeroWholeAndKeepsEverythingElse) {
    const Bytes small(37, 0x11);
    const Bytes mem1 = compressMemory(patternedMemory(9));
    // Any header byte travels unchanged, and so does every other chunk, in its place.
    const auto snapshotWith = [&](std::span<const std::uint8_t> mem0) {
        return SnapshotBuilder()
            .headerByte(0x41, 0x07)
            .chunk("CPC+", small)
            .chunk("MEM0", mem0)
            .chunk("MEM1", mem1)
            .chunk("ROMS", small)
            .bytes();
    };
    const Bytes file = snapshotWith(compressedBase());

    const auto memory = parseSnapshotMemory(file);
    ASSERT_TRUE(memory.ok());
    BaseMemory base = memory->base;
    // Flips one byte, so the memory written back is not the one already in the file and a rebuild
    // that kept the old data would fail.
    base[0xC123] ^= 0xFF;
    const Bytes rebuilt = rebuildWithBaseMemory(file, memory.value(), base);

    // The BaseMemory goes in as plain bytes, so the expected chunk is the full 64 KB and not a
    // packed form, though the input file had it packed.
    EXPECT_EQ(rebuilt, snapshotWith(base));
    // With 37 bytes in the first chunk, MEM0 starts at 256 + 8 + 37 = 301 and its length follows
    // the four name characters, at 305. The byte that must be 1 is at 307.
    const std::size_t lengthField = 0x100 + 8 + small.size() + 4;  // 65536: 00 00 01 00
    EXPECT_EQ(rebuilt[lengthField], 0x00);
    EXPECT_EQ(rebuilt[lengthField + 2], 0x01);

    // MEM0 has grown, so MEM1 and ROMS now start later; reading the file again shows that the
    // chunk lengths still lead to them.
    const auto reread = parseSnapshotMemory(rebuilt);
    ASSERT_TRUE(reread.ok());
    EXPECT_EQ(namesOf(reread.value()), (std::vector<std::string>{"CPC+", "MEM0", "MEM1", "ROMS"}));
    EXPECT_EQ(reread->base, base);
}

TEST(SnapshotMemory, ChunkNamesAreFourPrintableAsciiCharacters) {
    struct Case {
        std::string_view name;
        bool valid;
    };
    using namespace std::string_view_literals;
    // Some literals are split in two because a hex escape takes all the hex digits that follow:
    // "\x7F0" would be one character. The name with a zero byte needs the sv suffix, since a plain
    // literal would end at that zero and be tested as two characters.
    const Case cases[] = {{"MEM0", true},
                          {"CPC+", true},
                          {"X 9Z", true},
                          {"    ", true},
                          {"mem0", true},
                          {"FloP", true},
                          {"ME-0", true},
                          {"~!{}", true},
                          {"ME\x7F"
                           "0",
                           false},
                          {"ME\x1F"
                           "0",
                           false},
                          {"MEM\x80", false},
                          {"ME\0"
                           "0"sv,
                           false},
                          {"MEM", false},
                          {"MEM00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        // Read as unsigned bytes, so 0x80 arrives as 128 and not as a negative char. The size is
        // passed along, which lets the zero byte and the wrong lengths reach the check.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.name.data());
        EXPECT_EQ(isChunkName({bytes, c.name.size()}), c.valid);
    }
}

}  // namespace
}  // namespace tessel::codec
