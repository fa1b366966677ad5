// Screen patches through the file layer at arbitrary positions. Input: a flag byte (bit 0: no file
// before the patch, bit 1: a plain patch instead of one that keeps the gap bytes), a 16-bit
// length of the old content, a position (position.h), the old content, then the screen bytes
// (missing ones are 0).
// A position below 1 changes nothing. Otherwise the 16383 bytes from the position are the screen
// (with the old gap bytes kept where asked), the file grows only as far as the patch reaches, and
// every other byte stays as it was; bytes between an old end and the position read 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "codec/screen_layout.h"
#include "formats/screen_file.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "position.h"
#include "scratch_file.h"

using namespace tessel;

namespace {

constexpr std::int64_t kCheckedReach = std::int64_t{1} << 40;  // sparse files stay cheap up to here
constexpr std::int64_t kZeroRunChecked = 1 << 20;

std::vector<std::uint8_t> readRegion(const std::filesystem::path& path, std::int64_t offset,
                                     std::int64_t count) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(bytes.data()), count);
    FUZZ_CHECK(in.gcount() == count);
    return bytes;
}

bool equalRegion(const std::vector<std::uint8_t>& bytes, std::span<const std::uint8_t> expected) {
    return std::equal(bytes.begin(), bytes.end(), expected.begin(), expected.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t flags = input.byte();
    const bool existed = (flags & 1) == 0;
    const bool keepGaps = (flags & 2) == 0;
    const std::size_t wanted = input.integer<std::uint16_t>();
    const std::size_t headerSize = 1 + 2 + 9;
    const std::size_t oldLength =
        existed ? std::min(wanted, size > headerSize ? size - headerSize : 0) : 0;
    const std::int64_t position = fuzz::takePosition(input, static_cast<std::int64_t>(oldLength));
    const auto old = input.take(oldLength);
    codec::ScreenBytes screen{};
    const auto bytes = input.rest();
    std::copy_n(bytes.begin(), std::min(bytes.size(), screen.size()), screen.begin());

    const auto& path = fuzz::scratchPath("screen_patch");
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (existed) fuzz::writeScratch(path, old);

    const formats::Status status = keepGaps
                                       ? formats::patchScreenKeepingGaps(path, position, screen)
                                       : formats::ExportPatch(path, position, screen);
    const auto length = static_cast<std::int64_t>(old.size());
    // One past the last byte the patch writes; beyond the checked reach its exact value is not
    // needed. A position below 1 writes nothing (and the smallest 64-bit one has no position - 1).
    const std::int64_t reach = position < 1               ? 0
                               : position > kCheckedReach ? kCheckedReach + 1
                                                          : position - 1 + codec::kScreenByteCount;

    if (position < 1) {
        FUZZ_CHECK(!status && status.error() == formats::FileError::PositionTooSmall);
        FUZZ_CHECK(std::filesystem::exists(path) == existed);
        if (existed) FUZZ_CHECK(equalRegion(readRegion(path, 0, length), old));
    } else if (reach <= kCheckedReach) {
        FUZZ_CHECK(status.ok());
        const auto start = position - 1;
        FUZZ_CHECK(static_cast<std::int64_t>(std::filesystem::file_size(path)) ==
                   std::max(length, reach));

        const std::int64_t before = std::min(length, start);
        FUZZ_CHECK(
            equalRegion(readRegion(path, 0, before), old.first(static_cast<std::size_t>(before))));
        if (start > length && start - length <= kZeroRunChecked) {
            const auto gap = readRegion(path, length, start - length);
            FUZZ_CHECK(std::all_of(gap.begin(), gap.end(), [](std::uint8_t b) { return b == 0; }));
        }
        const auto patched = readRegion(path, start, codec::kScreenByteCount);
        for (int i = 0; i < codec::kScreenByteCount; ++i) {
            const std::int64_t at = start + i;
            const std::uint8_t kept = at < length ? old[static_cast<std::size_t>(at)] : 0;
            FUZZ_CHECK(patched[i] == (keepGaps && !codec::isShownIndex(i) ? kept : screen[i]));
        }
        if (reach < length)
            FUZZ_CHECK(equalRegion(readRegion(path, reach, length - reach),
                                   old.subspan(static_cast<std::size_t>(reach))));
    }
    std::filesystem::remove(path, ec);
    return 0;
}
