// Snapshot header fields from arbitrary bytes. Input: the first bytes of a snapshot file.
// Every field is the byte at its offset (0 past the end), the mode is always one the decoders
// draw, and every ink is one of the 27 firmware colours.
#include <cstddef>
#include <cstdint>
#include <span>

#include "codec/palette.h"
#include "codec/snapshot_header.h"
#include "fuzz_check.h"

using namespace tessel;

namespace {

// Every firmware colour has exactly one of the 27 hardware numbers that are not repeats.
bool hardwareTableIsABijection() {
    constexpr int kRepeats[] = {1, 8, 9, 16, 17};
    int seen[codec::kInkCount] = {};
    for (int h = 0; h < 32; ++h) {
        bool repeat = false;
        for (int r : kRepeats) repeat = repeat || r == h;
        const int firmware = codec::Get_GA_Color(static_cast<std::uint8_t>(h));
        if (firmware >= codec::kInkCount) return false;
        if (repeat) {
            if (firmware != 0) return false;
        } else if (seen[firmware]++ != 0) {
            return false;
        }
    }
    for (int h = 32; h < 256; ++h)
        if (codec::Get_GA_Color(static_cast<std::uint8_t>(h)) != 0) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool bijection = hardwareTableIsABijection();
    FUZZ_CHECK(bijection);

    const std::span<const std::uint8_t> head(data, size);
    auto at = [&](std::size_t offset) -> std::uint8_t { return offset < size ? data[offset] : 0; };

    const codec::SnaHeader header = codec::parseSnaHeader(head);
    FUZZ_CHECK(header.version == at(0x10));
    FUZZ_CHECK(header.multiConfig == at(0x40));
    FUZZ_CHECK(header.modeByte == at(0x6F));
    FUZZ_CHECK(header.dumpSizeKb == (at(0x6B) | at(0x6C) << 8));
    for (std::size_t i = 0; i < header.palette.size(); ++i)
        FUZZ_CHECK(header.palette[i] == at(0x2F + i));

    const int mode = codec::snaScreenMode(header);
    FUZZ_CHECK(mode >= 0 && mode <= 2);
    FUZZ_CHECK(mode == (header.multiConfig & 3) || (mode == 0 && (header.multiConfig & 3) == 3));

    const codec::PenInkTable inks = codec::snaPenInks(header);
    for (int i = 0; i < codec::kPenCount; ++i) {
        FUZZ_CHECK(inks[i] < codec::kInkCount);
        FUZZ_CHECK(inks[i] == codec::Get_GA_Color(header.palette[i]));
    }
    FUZZ_CHECK(codec::snaBorderInk(header) == codec::Get_GA_Color(header.palette[16]));

    codec::InkRgbTable inkRgb{};
    codec::PenInkTable defaults{};
    codec::InitPalette(inkRgb, defaults);
    const codec::PenRgbTable pens = codec::workingPensFromInks(inkRgb, inks);
    for (int i = 0; i < codec::kWorkingPenCount; ++i)
        FUZZ_CHECK(pens[i] == codec::firmwareColourRgb(inks[i]));
    return 0;
}
