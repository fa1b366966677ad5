// Reading screens and snapshot headers through the file layer at arbitrary positions. Input: a
// position (position.h), a 32-bit byte count for a raw read, then the file's content, written to
// a scratch file.
// A read is accepted exactly when 1 <= position <= length, gives the file's bytes from there with
// 0 past its end, and is refused with the right reason otherwise; a snapshot's screen comes from
// its memory chunks when it keeps them; the header read from the file is the header parsed from
// its bytes.
#include "formats/screen_file.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "codec/snapshot_header.h"
#include "codec/snapshot_memory.h"
#include "formats/file_access.h"
#include "formats/snapshot_file.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "position.h"
#include "scratch_file.h"

using namespace tessel;

namespace {

void checkScreenRead(const formats::Result<codec::ScreenBytes>& read,
                     std::span<const std::uint8_t> file, std::int64_t position) {
    const auto length = static_cast<std::int64_t>(file.size());
    if (position < 1) {
        FUZZ_CHECK(!read && read.error() == formats::FileError::PositionTooSmall);
    } else if (position > length) {
        FUZZ_CHECK(!read && read.error() == formats::FileError::FileTooShort);
    } else {
        FUZZ_CHECK(read.ok());
        const auto start = static_cast<std::size_t>(position - 1);
        for (std::size_t i = 0; i < read->size(); ++i)
            FUZZ_CHECK(read.value()[i] == (start + i < file.size() ? file[start + i] : 0));
    }
}

// A snapshot kept in chunks shows MEM0 at 0xC000, or is refused as unreadable; any other file is
// read from position 49409 like any screen.
void checkSnapshotScreen(const formats::Result<codec::ScreenBytes>& read,
                         std::span<const std::uint8_t> file) {
    if (!codec::isKeptInChunks(file)) {
        checkScreenRead(read, file, codec::kSnapshotScreenPosition);
        return;
    }
    const auto memory = codec::parseSnapshotMemory(file);
    if (!memory || memory->kind != codec::SnapshotMemoryKind::Chunks) {
        FUZZ_CHECK(!read && read.error() == codec::Error::UnreadableSnapshot);
        return;
    }
    FUZZ_CHECK(read.ok() && read.value() == codec::screenInMemory(memory->base));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::size_t headerSize = 9 + 4;
    const auto fileLength = static_cast<std::int64_t>(size > headerSize ? size - headerSize : 0);
    const std::int64_t position = fuzz::takePosition(input, fileLength);
    const std::size_t count = input.integer<std::uint32_t>() % 70000;
    const auto file = input.rest();
    const auto& path = fuzz::scratchPath("screen_file");
    fuzz::writeScratch(path, file);

    const auto length = formats::fileLength(path);
    FUZZ_CHECK(length.ok() && length.value() == file.size());

    checkScreenRead(formats::readScreenAt(path, position), file, position);
    checkSnapshotScreen(formats::readSnapshotScreen(path), file);

    const auto raw = formats::readAt(path, position, count);
    if (position < 1) {
        FUZZ_CHECK(!raw && raw.error() == formats::FileError::PositionTooSmall);
    } else {
        FUZZ_CHECK(raw.ok());
        const auto start = static_cast<std::uint64_t>(position - 1);
        const std::size_t available = start < file.size() ? file.size() - start : 0;
        FUZZ_CHECK(raw->size() == std::min(count, available));
        for (std::size_t i = 0; i < raw->size(); ++i) FUZZ_CHECK(raw.value()[i] == file[start + i]);
    }

    const auto header = formats::readSnaHeader(path);
    FUZZ_CHECK(header.ok());
    const codec::SnaHeader parsed = codec::parseSnaHeader(file);
    FUZZ_CHECK(header->version == parsed.version && header->multiConfig == parsed.multiConfig &&
               header->palette == parsed.palette && header->modeByte == parsed.modeByte &&
               header->dumpSizeKb == parsed.dumpSizeKb);
    return 0;
}
