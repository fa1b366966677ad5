/*
 * Turns a selection into a mode-1 screen and writes a screen out as an AMSDOS file, a patch or a
 * listing. exportedScreen makes the screen by matching pixels against four pen colours: a
 * picture's canvas directly, any other selection after being drawn in mode 1. The writing
 * functions take finished screen bytes and know nothing of the selection, so the two halves meet
 * only in the caller. Errors come back as results, and the listings check their source name before
 * anything is written.
 */
#include "selection/screen_export.h"

#include <span>
#include <string>

#include "codec/decoders.h"
#include "codec/encoder.h"
#include "codec/file_kind.h"
#include "formats/amsdos_file.h"
#include "formats/data_listing.h"
#include "formats/file_access.h"
#include "formats/hex_listing.h"
#include "formats/screen_file.h"
#include "formats/snapshot_file.h"

namespace tessel::selection {

// Mode 1 has two bits per pixel, so only the first four pens can be matched.
codec::ScreenBytes encodeCanvas(codec::ConstPixelSpan canvas, const codec::PenRgbTable& pens) {
    return codec::encodeMode1(canvas, {pens[0], pens[1], pens[2], pens[3]});
}

// The round trip can change pen numbers. If pens 1 and 2 share an ink, both are drawn in one
// colour, and a pixel of pen 2 comes back as pen 1. Gap bytes are not drawn, so they come back as
// 0.
codec::ScreenBytes throughModeOneCanvas(const codec::ScreenBytes& screen,
                                        const codec::PenInkTable& inks,
                                        const codec::PenRgbTable& pens) {
    codec::PenPixels words{};
    for (int pen = 0; pen < codec::kPenCount; ++pen)
        words[pen] = inkRgb()[inks[pen] % codec::kInkCount];
    // Mode 1 is fixed here whatever the selection's mode: the bytes of a mode-0 snapshot are split
    // into mode-1 pixels too.
    codec::Canvas canvas(codec::canvasWidthOfMode(1), codec::kScreenLines);
    codec::decodeScreen(1, screen, words, canvas.span());
    return encodeCanvas(canvas.span(), pens);
}

formats::Result<codec::ScreenBytes> exportedScreen(const Selection& selected,
                                                   const std::optional<codec::PenRgbTable>& pens) {
    // With no pens given, the colours matched come from the same inks the screen is drawn with, so
    // pens 0 to 3 find an equal colour.
    const codec::PenRgbTable matched = pens.value_or(penColoursOf(selected.penInks));
    if (selected.isPicture()) {
        if (!selected.picture.canvas) return codec::Error::EmptyPicture;
        return encodeCanvas(selected.picture.canvas->span(), matched);
    }
    if (!selected.screen) return selected.screen.error();
    return throughModeOneCanvas(selected.screen.value(), selected.penInks, matched);
}

std::filesystem::path screenFileNameFor(const std::filesystem::path& source) {
    return formats::binOutputPath(source);
}

formats::Status writeScreenFile(const std::filesystem::path& target,
                                const codec::ScreenBytes& screen, std::uint16_t entry) {
    return formats::writeFromStartCreatingWhole(target, formats::amsdosFileBytes(screen, entry));
}

formats::Status writeHexListing(const std::filesystem::path& source,
                                const codec::ScreenBytes& screen,
                                const std::optional<std::filesystem::path>& target) {
    // Not const because FileTitleOf may change it; the check and the default target below rely on
    // the string as that call leaves it.
    std::string longPath = source.string();
    const std::string title = formats::FileTitleOf(longPath);
    // Without this return an empty path would give the default target ".txt".
    if (longPath.empty()) return formats::FileError::NoLongPathName;
    // Needs a name of its own: the span passed to replaceFile points into this string.
    const std::string text = formats::hexListingText(title, screen);
    return formats::replaceFile(
        target.value_or(std::filesystem::path(longPath + ".txt")),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

formats::Status writeListing(ListingFormat format, const std::filesystem::path& source,
                             const codec::ScreenBytes& screen,
                             const std::filesystem::path& target) {
    if (format == ListingFormat::Hex) return writeHexListing(source, screen, target);
    std::string longPath = source.string();
    const std::string name = formats::listingNameOf(formats::FileTitleOf(longPath));
    if (longPath.empty()) return formats::FileError::NoLongPathName;
    // Hex has returned above, so anything other than Db becomes a C array, including a format
    // added later.
    const std::string text = format == ListingFormat::Db ? formats::dbListingText(name, screen)
                                                         : formats::cArrayText(name, screen);
    return formats::replaceFile(
        target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

formats::Status patchScreen(const std::filesystem::path& target, std::int64_t position,
                            const codec::ScreenBytes& screen) {
    // Both conditions are needed. Position 49409 is the 256-byte header plus &C000 (49152),
    // counted from 1; a snapshot patched elsewhere is treated as a plain file.
    const bool snapshotScreen =
        position == codec::kSnapshotScreenPosition &&
        codec::kindOfName(target.filename().string()) == codec::FileKind::Snapshot;
    return snapshotScreen ? formats::patchSnapshotScreen(target, screen)
                          : formats::patchScreenKeepingGaps(target, position, screen);
}

formats::Status writeExport(ExportKind kind, const std::filesystem::path& path,
                            std::int64_t position, const codec::ScreenBytes& screen) {
    switch (kind) {
        case ExportKind::ScreenFile:
            return writeScreenFile(screenFileNameFor(path), screen);
        case ExportKind::Patch:
            return patchScreen(path, position, screen);
        case ExportKind::HexListing:
            return writeHexListing(path, screen);
    }
    // Reached only by a value outside the enumerators, and then reports success with nothing
    // written.
    return formats::success();
}

}  // namespace tessel::selection
