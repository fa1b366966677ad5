// A standard screen patched into a snapshot through its CRTC registers. Input: a flag byte (bit 0:
// memory kept in a MEM0 chunk stored whole instead of a plain dump; bit 1: the dump cut short),
// R1, R6, R9, R12 and R13, a fill byte for the 64 KB, the 16-bit length of a cut dump, then the
// screen bytes (missing ones are 0).
// Registers that do not display 40x25 characters of 8 lines are refused and the file is left
// byte-identical. Otherwise the file becomes exactly what a reference of the address rule makes of
// it: every displayed byte of the screen at its address, nothing else changed, a cut dump grown
// with zeros as far as a 16383-byte screen from the start of the last written address's page.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "codec/screen_layout.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "scratch_file.h"
#include "selection/hardware_export.h"

using namespace tessel;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kHeaderSize = 0x100;
constexpr std::size_t kMemorySize = 0x10000;

std::vector<std::uint8_t> readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t flags = input.byte();
    const bool chunks = (flags & 1) != 0;
    const bool cut = !chunks && (flags & 2) != 0;
    std::array<int, 5> r{};  // R1, R6, R9, R12, R13
    for (int& value : r) value = input.byte();
    const std::uint8_t fill = input.byte();
    const std::size_t cutLength = input.integer<std::uint16_t>();
    codec::ScreenBytes screen{};
    const auto bytes = input.rest();
    std::copy_n(bytes.begin(), std::min(bytes.size(), screen.size()), screen.begin());

    Bytes memory(kMemorySize);
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<std::uint8_t>((i * 7 + fill) ^ (i >> 8));
    Bytes header(kHeaderSize, 0);
    const char signature[] = "MV - SNA";
    std::copy(signature, signature + 8, header.begin());
    header[0x10] = 3;
    header[0x40] = 0x8D;
    const std::array<std::uint8_t, 18> standard{63, 40, 46, 0x8E, 38, 0, 25, 30, 0,
                                                7,  0,  0,  0x30, 0,  0, 0,  0,  0};
    std::copy(standard.begin(), standard.end(), header.begin() + 0x43);
    const int shown[] = {1, 6, 9, 12, 13};
    for (std::size_t i = 0; i < r.size(); ++i)
        header[0x43 + shown[i]] = static_cast<std::uint8_t>(r[i]);
    if (!chunks) header[0x6B] = 64;

    // The file before, and the file the memory `after` would give.
    const auto fileOf = [&](const Bytes& mem, std::size_t dumpLength) {
        Bytes file = header;
        if (chunks) {
            const char name[] = "MEM0";
            file.insert(file.end(), name, name + 4);
            for (int i = 0; i < 4; ++i)
                file.push_back(static_cast<std::uint8_t>(kMemorySize >> (8 * i)));
            file.insert(file.end(), mem.begin(), mem.end());
        } else {
            file.insert(file.end(), mem.begin(),
                        mem.begin() + static_cast<std::ptrdiff_t>(dumpLength));
        }
        return file;
    };
    const std::size_t dumpLength = cut ? std::min(cutLength, kMemorySize) : kMemorySize;
    // What a cut dump does not hold reads 0, and is written as 0 where no screen byte lands.
    std::fill(memory.begin() + static_cast<std::ptrdiff_t>(dumpLength), memory.end(), 0);
    const Bytes before = fileOf(memory, dumpLength);
    const auto& path = fuzz::scratchPath("crtc_patch");
    fuzz::writeScratch(path, before);

    const formats::Status status = selection::patchScreenThroughCrtc(path, screen);
    const Bytes file = readWhole(path);
    const bool standardSize = r[0] == 40 && (r[1] & 127) == 25 && (r[2] & 31) == 7;
    if (!standardSize) {
        FUZZ_CHECK(!status && status.error() == codec::Error::NotStandardScreenSize);
        FUZZ_CHECK(file == before);
        return 0;
    }
    FUZZ_CHECK(status.ok());
    Bytes after = memory;
    std::size_t reach = dumpLength;
    std::size_t last = 0;
    for (int y = 0; y < codec::kScreenLines; ++y)
        for (int x = 0; x < codec::kBytesPerLine; ++x) {
            const int ma = ((r[3] & 63) * 256 + r[4] + (y / 8) * 40 + x / 2) % 16384;
            const int address =
                (((ma & 0x3000) << 2) | ((y % 8) << 11) | ((ma & 0x3FF) << 1)) + (x & 1);
            after[static_cast<std::size_t>(address)] = screen[codec::screenIndex(y, x)];
            last = std::max(last, static_cast<std::size_t>(address));
        }
    // A cut dump grows as far as a screen from the start of the last address's page reaches.
    reach = std::max({reach, last + 1, (last & 0xC000) + codec::kScreenByteCount});
    Bytes expected = fileOf(after, reach);
    FUZZ_CHECK(file == expected);
    return 0;
}
