// The palette file reader and the palette kept inside a screen, on arbitrary bytes. Input: the
// file's bytes. A palette is read exactly when the body (after a valid AMSDOS header, if any)
// holds mode, animation, pens and border and the mode is 0 to 2; every colour is a hardware
// number below 32. The same bytes read as a screen give a palette only with the loader's first
// bytes at &C7D0, a mode of 0 to 2 and inks of 0 to 26, which are the bytes at &D7D0. A palette
// that is read, written again, reads back the same; a screen given the loader with its first 16
// bytes as inks gives them back as its palette and keeps every displayed byte.
#include "formats/palette_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

#include "codec/embedded_palette.h"
#include "formats/amsdos_header.h"
#include "fuzz_check.h"
#include "z80/screen_loader.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const auto body = formats::amsdosData(file);
    FUZZ_CHECK(body.size() == size || (size >= 128 && body.size() == size - 128));

    const auto reading = formats::parsePaletteFile(file);
    if (body.size() < formats::kPaletteBodySize) {
        FUZZ_CHECK(std::get<formats::PaletteIgnored>(reading) == formats::PaletteIgnored::TooShort);
    } else if (body[0] > 2) {
        FUZZ_CHECK(std::get<formats::PaletteIgnored>(reading) ==
                   formats::PaletteIgnored::ModeAboveTwo);
    } else {
        const auto& palette = std::get<formats::PaletteFile>(reading);
        FUZZ_CHECK(palette.mode == body[0]);
        for (std::size_t pen = 0; pen < 16; ++pen)
            FUZZ_CHECK(palette.pens[pen] == (body[3 + 12 * pen] & 31));
        FUZZ_CHECK(palette.border == (body[3 + 12 * 16] & 31));
        const auto again = formats::parsePaletteFile(
            formats::paletteFileBytes(palette.mode, palette.pens, palette.border));
        FUZZ_CHECK(std::get<formats::PaletteFile>(again) == palette);
    }

    const auto embedded = codec::embeddedPalette(file);
    bool expected = size >= 0x17E1 && file[0x7D0] == 0x3A && file[0x7D1] == 0xD0 &&
                    file[0x7D2] == 0xD7 && file[0x17D0] <= 2;
    for (std::size_t i = 0; expected && i < 16; ++i) expected = file[0x17D1 + i] <= 26;
    FUZZ_CHECK(embedded.has_value() == expected);
    if (embedded) {
        FUZZ_CHECK(embedded->mode == file[0x17D0]);
        for (std::size_t i = 0; i < 16; ++i) FUZZ_CHECK(embedded->inks[i] == file[0x17D1 + i]);
    }

    if (size >= codec::kScreenByteCount) {
        codec::ScreenBytes screen{};
        std::copy_n(data, screen.size(), screen.begin());
        codec::PenInkTable inks{};
        for (std::size_t i = 0; i < inks.size(); ++i) inks[i] = data[i] % codec::kInkCount;
        const int mode = data[16] % 3;
        const auto loaded = z80::withLoader(screen, mode, inks, data[17] % codec::kInkCount);
        for (int i = 0; i < codec::kScreenByteCount; ++i)
            if (codec::isShownIndex(i)) FUZZ_CHECK(loaded[i] == screen[i]);
        const auto palette = codec::embeddedPalette(loaded);
        FUZZ_CHECK(palette && palette->mode == mode && palette->inks == inks);
    }
    return 0;
}
