// The builders the tests make their files with, read back by the program's own parsers: a builder
// that put a field in the wrong place would make every test that uses it prove less.
#include <gtest/gtest.h>

#include <algorithm>

#include "codec/snapshot_header.h"
#include "codec/snapshot_memory.h"
#include "formats/amsdos_file.h"
#include "tests/support/amsdos_file_builder.h"
#include "tests/support/random_bytes.h"
#include "tests/support/snapshot_builder.h"

namespace tessel::test {
namespace {

// Each field gets a value different from its default, so a setter that wrote elsewhere would leave
// a default behind and fail the comparison.
TEST(SnapshotBuilder, HeaderFieldsAreWhereTheProgramReadsThem) {
    SnaPalette palette{};
    // The entries become 1 to 17, all different and none zero, so a palette stored one byte off or
    // left out cannot compare equal.
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(i + 1);
    const Bytes file = SnapshotBuilder()
                           .version(2)
                           .multiConfig(0x8E)
                           .modeByte(7)
                           .palette(palette)
                           .dump(Bytes(0x10000, 0x33))
                           .bytes();
    ASSERT_EQ(file.size(), 0x100u + 0x10000u);
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 8, "MV - SNA"));
    const codec::SnaHeader header = codec::parseSnaHeader(file);
    EXPECT_EQ(header.version, 2);
    EXPECT_EQ(header.multiConfig, 0x8E);
    EXPECT_EQ(header.modeByte, 7);
    EXPECT_EQ(header.palette, palette);
    EXPECT_EQ(header.dumpSizeKb, 64);

    // Nothing is set here: this pins the defaults that other tests lean on, version 3, mode 1 and
    // no dump.
    const codec::SnaHeader defaults = codec::parseSnaHeader(SnapshotBuilder().bytes());
    EXPECT_EQ(defaults.version, 3);
    EXPECT_EQ(codec::snaScreenMode(defaults), 1);
    EXPECT_EQ(defaults.dumpSizeKb, 0);
}

TEST(SnapshotBuilder, MemoryReadsBackInEveryForm) {
    const codec::BaseMemory memory = patternedMemory(5);
    const Bytes compressed = SnapshotBuilder().mem0(memory).bytes();
    // The three-byte chunk in front makes the parser step over a chunk it does not need, of odd
    // length, before it reaches the memory.
    const Bytes stored =
        SnapshotBuilder().chunk("CPC+", Bytes(3, 1)).mem0(memory, Mem0::Stored).bytes();
    EXPECT_LT(compressed.size(), stored.size());
    for (const Bytes& file : {compressed, stored}) {
        const auto parsed = codec::parseSnapshotMemory(file);
        // Stops the test here on a failed parse, since the lines below read through `parsed`.
        ASSERT_TRUE(parsed.ok());
        EXPECT_EQ(parsed->kind, codec::SnapshotMemoryKind::Chunks);
        EXPECT_EQ(parsed->base, memory);
    }

    const Bytes dump = SnapshotBuilder().dump(memory).bytes();
    const auto parsed = codec::parseSnapshotMemory(dump);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed->kind, codec::SnapshotMemoryKind::Dump);
    // Compares the file itself, not the parsed memory: the dump has to start right after the
    // 0x100-byte header.
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), dump.begin() + 0x100));
}

// The length is four bytes, low byte first, and a given length changes only that field: 0x12345678
// is written as 78 56 34 12 although three data bytes follow.
TEST(SnapshotBuilder, ChunkLengthFieldAndCutAreAsAsked) {
    const Bytes data{1, 2, 3};
    EXPECT_EQ(chunkBytes("ABCD", data), (Bytes{'A', 'B', 'C', 'D', 3, 0, 0, 0, 1, 2, 3}));
    EXPECT_EQ(chunkBytes("ABCD", data, 0x12345678u),
              (Bytes{'A', 'B', 'C', 'D', 0x78, 0x56, 0x34, 0x12, 1, 2, 3}));

    SnapshotBuilder snapshot;
    snapshot.chunk("ABCD", data);
    const Bytes whole = snapshot.bytes();
    // 0x104 bytes are the header and the chunk's four-letter name, so the cut falls just before
    // the length field.
    EXPECT_EQ(snapshot.bytes(0x104), Bytes(whole.begin(), whole.begin() + 0x104));
    // The whole file is 0x100 + 8 + 3 = 0x10B bytes, so asking for 0x120 adds 21 zeros.
    const Bytes longer = snapshot.bytes(0x120);
    ASSERT_EQ(longer.size(), 0x120u);
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), longer.begin()));
    EXPECT_TRUE(std::all_of(longer.begin() + static_cast<std::ptrdiff_t>(whole.size()),
                            longer.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(AmsdosFileBuilder, IsTheProgramsFileUnlessChanged) {
    const codec::ScreenBytes screen = randomScreen(4);
    EXPECT_EQ(AmsdosFileBuilder(screen).bytes(), formats::amsdosFileBytes(screen));

    const Bytes foreign = AmsdosFileBuilder(screen).foreignHeader().append(Bytes{9}).bytes();
    ASSERT_EQ(foreign.size(), formats::kAmsdosFileSize + 1);
    const formats::AmsdosHeader own = formats::makeAmsdosHeader();
    // Holds only while the fill byte 0x5A occurs nowhere in the program's own header; a header
    // that came to contain it would fail here.
    for (std::size_t i = 0; i < own.size(); ++i) EXPECT_NE(foreign[i], own[i]) << i;
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), foreign.begin() + 128));
    EXPECT_EQ(foreign.back(), 9);
    // 129 bytes are the header and a single screen byte.
    EXPECT_EQ(AmsdosFileBuilder(screen).bytes(129).size(), 129u);
}

}  // namespace
}  // namespace tessel::test
