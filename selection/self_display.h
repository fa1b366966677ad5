// A screen file written to be shown on a CPC in a mode other than the default, or to show itself:
// its palette file (NAME.PAL) and, for a self-displaying screen, the routine inside the screen and
// the BASIC loader NAME.BAS beside it. The window's "BMP to BIN" after a fit and the command
// line's `--pal` and `--loader` both ask selfDisplayFiles() what to write, which decides every
// name and every refusal, and then write it with writeSelfDisplayFiles(); they only turn the
// answers into their own messages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/palette.h"
#include "codec/result.h"
#include "codec/screen_layout.h"
#include "fit/fitter.h"
#include "formats/basic_loader.h"
#include "formats/file_error.h"
#include "selection/selection.h"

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

// How the screen exported for a selection is shown: in the hardware view in the mode, pens and
// border the machine shows; otherwise mode 1 with the selection's inks (a picture's default ones),
// pens 0 to 3 taking the inks of the `pens` colours that are CPC inks, the border a snapshot's own
// or pen 0's ink. None when the machine shows a pen in a colour that no CPC ink has (a CPC+
// palette), which a palette file cannot hold.
std::optional<ScreenPalette> shownPalette(const Selection& selected,
                                          const std::optional<codec::PenRgbTable>& pens);

// A fitted screen encoded in its mode, each pen matched against its ink's colour.
codec::ScreenBytes fittedScreenBytes(const fit::FittedScreen& fitted);

// What is asked for: the screen, where it goes, and which files go with it. Later kinds of screen
// file (packed, overscan, CPC+) add their fields here.
struct SelfDisplayRequest {
    std::filesystem::path screenFile;
    // The file the screen was made from, which nothing written may replace.
    std::filesystem::path source;
    codec::ScreenBytes screen{};
    ScreenPalette palette;
    bool paletteFile = false;  // NAME.PAL beside the screen file
    bool loader = false;       // the routine inside the screen, NAME.BAS beside it
};

struct ExtraFile {
    enum class Kind { Palette, BasicLoader } kind;
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
};

// The screen file's name is not the one its loader loads: on a CPC disc it is to be `discName`.
struct DiscNameWarning {
    std::string discName;          // NAME.EXT
    std::filesystem::path loader;  // the BASIC loader that loads it by that name
};

// What is written: the screen as stored (with the routine and the palette inside for a loader)
// and the header's entry, then the extra files in the order they are written (the palette file
// first), and what to warn of once they are written.
struct SelfDisplayFiles {
    std::filesystem::path screenFile;
    codec::ScreenBytes screen{};
    std::uint16_t entry = 0;
    std::vector<ExtraFile> extras;
    std::optional<DiscNameWarning> warning;
};

enum class SelfDisplayReason {
    NoDiscName,            // a loader needs a name a CPC disc can hold, and the screen has none
    ExtraIsScreenFile,     // `extra` would be the screen file itself
    ExtraIsSource,         // `extra` would be written over the source
    ScreenFileNotWritten,  // `error` says why
    ExtraNotWritten,       // `extra` could not be written, `error` says why
};

struct SelfDisplayRefusal {
    SelfDisplayReason reason = SelfDisplayReason::NoDiscName;
    // The extra file concerned (ExtraIsScreenFile, ExtraIsSource, ExtraNotWritten).
    std::optional<ExtraFile::Kind> extraKind;
    std::filesystem::path extra;
    formats::Error error{};  // ScreenFileNotWritten, ExtraNotWritten
};

template <class T>
using SelfDisplayResult = codec::Result<T, SelfDisplayRefusal>;

// The files for `request`, every name checked and nothing written yet. Two names are one file when
// they are after being made absolute, cleaned of "." and ".." and followed through symbolic links
// (as the writes follow them), or when both exist as the same file on the disc (a second name for
// it, or a disc that does not tell letter cases apart). Refused with NoDiscName, ExtraIsScreenFile
// or ExtraIsSource, the first extra file found at fault named.
SelfDisplayResult<SelfDisplayFiles> selfDisplayFiles(const SelfDisplayRequest& request);

// Writes the screen file (an existing one overwritten from its start and not shortened), then each
// extra file whole. Stops at the first that cannot be written (ScreenFileNotWritten,
// ExtraNotWritten).
SelfDisplayResult<codec::Done> writeSelfDisplayFiles(const SelfDisplayFiles& files);

}  // namespace tessel::selection
