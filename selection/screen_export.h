// The three exports of a screen (an AMSDOS screen file, a patch into a file, an assembler hex
// listing, or the screen as assembler or C data) and the mode-1 screen each of them writes for a
// selection, for the window's tool commands and the command line alike.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "codec/option_words.h"
#include "codec/palette.h"
#include "codec/pixel_buffer.h"
#include "codec/result.h"
#include "codec/screen_layout.h"
#include "formats/file_error.h"
#include "selection/selection.h"

namespace tessel::selection {

enum class ExportKind {
    ScreenFile,  // a new AMSDOS screen file beside the selected file
    Patch,       // 16383 bytes put into the selected file
    HexListing,  // an assembler hex listing beside the selected file
};

// Every pixel of the top-left 320x200 of `canvas` (codec::Rgb words) matched exactly against the
// four pen colours: the first equal pen wins, no match gives pen 0; the gap bytes stay 0.
codec::ScreenBytes encodeCanvas(codec::ConstPixelSpan canvas, const codec::PenRgbTable& pens);

// `screen` drawn in mode 1 with `inks` and matched back against `pens`: what a screen becomes on
// its way through the mode-1 canvas.
codec::ScreenBytes throughModeOneCanvas(const codec::ScreenBytes& screen,
                                        const codec::PenInkTable& inks,
                                        const codec::PenRgbTable& pens);

// The mode-1 screen an export writes for a selection: a picture's canvas matched against `pens`
// (the colours of its inks when none are given), a screen file or a snapshot drawn in mode 1 with
// its inks and matched against their colours. Fails with the reason its screen could not be read,
// or EmptyPicture for a picture that could not be read. The mode of a snapshot is not looked at.
formats::Result<codec::ScreenBytes> exportedScreen(const Selection& selected,
                                                   const std::optional<codec::PenRgbTable>& pens);

// The screen file of `source` as the window names it: its file name upper-cased followed by
// ".BIN", beside it.
std::filesystem::path screenFileNameFor(const std::filesystem::path& source);

// Header and screen at the start of `target`: an existing file is overwritten from its start and
// not shortened; a new one appears only once complete. `entry` goes into the header (a screen
// with a routine of its own; 0 otherwise).
formats::Status writeScreenFile(const std::filesystem::path& target,
                                const codec::ScreenBytes& screen, std::uint16_t entry = 0);

// The listing of `screen`, titled with the file name of the long form of `source`, replacing
// `target` (by default the long form of `source` followed by ".txt"). A source that names nothing
// writes nothing (NoLongPathName).
formats::Status writeHexListing(const std::filesystem::path& source,
                                const codec::ScreenBytes& screen,
                                const std::optional<std::filesystem::path>& target = std::nullopt);

// The listings `tessel txt` writes: the hex listing above, assembler "db" lines and a C array
// (formats/data_listing.h).
enum class ListingFormat { Hex, Db, C };

inline constexpr std::array<codec::OptionWord<ListingFormat>, 3> kListingFormatWords{{
    {ListingFormat::Hex, "hex"},
    {ListingFormat::Db, "db"},
    {ListingFormat::C, "c"},
}};
constexpr std::string_view wordOf(ListingFormat format) {
    return codec::wordIn(kListingFormatWords, format);
}
constexpr std::optional<ListingFormat> listingFormatNamed(std::string_view word) {
    return codec::valueIn(kListingFormatWords, word);
}

// The listing of `screen` in `format` replacing `target`, named after the file name of the long
// form of `source`: the hex listing's title, the label or array name made from it. A source that
// names nothing writes nothing (NoLongPathName).
formats::Status writeListing(ListingFormat format, const std::filesystem::path& source,
                             const codec::ScreenBytes& screen, const std::filesystem::path& target);

// The screen put into the file at the 1-based `position`, keeping the bytes the file holds in the
// gaps between the screen's blocks. A snapshot (by its name) patched at 49409 gets its screen
// memory replaced wherever it keeps it, a MEM0 chunk included.
formats::Status patchScreen(const std::filesystem::path& target, std::int64_t position,
                            const codec::ScreenBytes& screen);

// The export of `kind` for the selected file at `path`, named as the window names it; only a
// patch uses `position`.
formats::Status writeExport(ExportKind kind, const std::filesystem::path& path,
                            std::int64_t position, const codec::ScreenBytes& screen);

}  // namespace tessel::selection
