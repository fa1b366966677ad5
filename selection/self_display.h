// The files that go with a screen file shown on a CPC in a mode other than the default or that
// shows itself: its palette file (NAME.PAL) and, for a self-displaying screen, the routine inside
// the screen and the BASIC loader NAME.BAS beside it. The window's "BMP to BIN" after a fit and
// the command line's `--pal` and `--loader` write the same bytes through this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "codec/palette.h"
#include "codec/screen_layout.h"
#include "fit/fitter.h"
#include "formats/basic_loader.h"

namespace tessel::selection {

// The mode and inks a screen is shown in on a CPC.
struct ScreenPalette {
    int mode = 1;
    codec::PenInkTable inks = codec::kDefaultPenInks;  // firmware colours
    std::uint8_t border = codec::kDefaultPenInks[0];   // firmware colour
};

// The firmware colour shown as `rgb`; none for a colour no CPC ink has.
std::optional<std::uint8_t> inkOf(codec::Rgb rgb);

// A picture in `mode` matched against the colours of its pens: the inks of those colours (the
// default inks for a colour that is none), the default inks for the other pens, the border pen 0's.
ScreenPalette penPalette(int mode, std::span<const codec::Rgb> colours);

// A fitted screen in `mode` with `inks` for its first pens; the others keep their default inks,
// the border takes pen 0's.
ScreenPalette fittedPalette(int mode, std::span<const std::uint8_t> inks);

// A fitted screen encoded in its mode, each pen matched against its ink's colour.
codec::ScreenBytes fittedScreenBytes(const fit::FittedScreen& fitted);

struct ExtraFile {
    enum class Kind { Palette, BasicLoader } kind;
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
};

// What is written for `screen` at `screenPath`: the screen as stored (with the routine and the
// palette inside for a loader) and the header's entry, then the extra files in the order they are
// written (the palette file first).
struct ScreenFiles {
    codec::ScreenBytes screen{};
    std::uint16_t entry = 0;
    std::vector<ExtraFile> extras;
    std::optional<formats::CpcName> discName;  // with a loader: the name the loader loads
};

// None when a loader is asked for and the screen's name is none a CPC disc can hold.
std::optional<ScreenFiles> screenFilesFor(const std::filesystem::path& screenPath,
                                          const codec::ScreenBytes& screen,
                                          const ScreenPalette& palette, bool withPalette,
                                          bool withLoader);

}  // namespace tessel::selection
