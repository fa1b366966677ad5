// The AMSDOS screen file on arbitrary screens, and its helpers on arbitrary values. Input: a
// 32-bit value, a 16-bit name length (taken modulo 512), the name, then the screen bytes (missing
// ones are 0). The same bytes are also summed as a whole by HeaderChecksum.
// The file is always the one fixed header followed by the screen; the byte groups, the checksum
// and the output name follow their rules for any value, byte run and path.
#include "formats/amsdos_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"

using namespace tessel;

namespace {

// The 128 header bytes every export writes, as the AMSDOS header of a screen file at 0xC000.
constexpr std::array<std::uint8_t, 128> kExpectedHeader = [] {
    std::array<std::uint8_t, 128> h{};
    const std::uint8_t start[] = {0x00, 'S', 'C', 'R', 'E', 'E', 'N', ' ', ' ', 'B', 'I', 'N'};
    std::copy(std::begin(start), std::end(start), h.begin());
    h[18] = 0x02;
    h[22] = 0xC0;
    h[24] = 0xFE;
    h[25] = 0x3F;
    h[64] = 0xFE;
    h[65] = 0x3F;
    h[67] = 0x15;
    h[68] = 0x06;
    return h;
}();

std::string upperAscii(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);

    const auto value = input.integer<std::int32_t>();
    const auto unsignedValue = static_cast<std::uint32_t>(value);
    const auto word = formats::WordBytes(value);
    FUZZ_CHECK(unsigned(word[0] | word[1] << 8) == (unsignedValue & 0xFFFF));
    const auto triple = formats::TripleBytes(value);
    FUZZ_CHECK(unsigned(triple[0] | triple[1] << 8 | triple[2] << 16) ==
               (unsignedValue & 0xFFFFFF));

    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < size; ++i) sum += data[i];
    std::array<std::uint8_t, 2> checksum{0xAA, 0xAA};
    formats::HeaderChecksum(std::span(data, size), checksum);
    FUZZ_CHECK(unsigned(checksum[0] | checksum[1] << 8) == (sum & 0xFFFF));

    const auto nameBytes = input.take(input.integer<std::uint16_t>() % 512);
    const std::filesystem::path source(std::string(nameBytes.begin(), nameBytes.end()));
    const std::filesystem::path output = formats::binOutputPath(source);
    FUZZ_CHECK(output.parent_path() == source.parent_path());
    FUZZ_CHECK(output.filename().string() == upperAscii(source.filename().string()) + ".BIN");

    codec::ScreenBytes screen{};
    const auto bytes = input.rest();
    std::copy_n(bytes.begin(), std::min(bytes.size(), screen.size()), screen.begin());
    const std::vector<std::uint8_t> file = formats::amsdosFileBytes(screen);
    FUZZ_CHECK(file.size() == 16511);
    FUZZ_CHECK(std::equal(kExpectedHeader.begin(), kExpectedHeader.end(), file.begin()));
    FUZZ_CHECK(std::equal(screen.begin(), screen.end(), file.begin() + 128));
    return 0;
}
