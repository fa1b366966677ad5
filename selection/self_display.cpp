/*
 * Works out the palette a screen is shown with and the files that show it on a CPC, then writes
 * them. Planning and writing are separate: selfDisplayFiles builds all the bytes in memory and
 * compares each extra file's path with the screen file and the source, while writeSelfDisplayFiles
 * carries out the plan without checking the names again. Palettes are held as firmware colours and
 * turned into hardware numbers for the palette file.
 */
#include "selection/self_display.h"

#include <algorithm>
#include <system_error>

#include "codec/encoder.h"
#include "formats/ascii_case.h"
#include "formats/file_access.h"
#include "formats/palette_file.h"
#include "selection/screen_export.h"
#include "z80/screen_loader.h"

namespace tessel::selection {

namespace fs = std::filesystem;

namespace {

std::array<std::uint8_t, 16> hardwareNumbers(const codec::PenInkTable& inks) {
    std::array<std::uint8_t, 16> numbers{};
    for (std::size_t pen = 0; pen < numbers.size(); ++pen)
        numbers[pen] = codec::hardwareColourOf(inks[pen]);
    return numbers;
}

// The file a write to `path` reaches: the writes follow symbolic links, a link that points at no
// file yet included, so its final link is followed by hand.
fs::path reachedBy(const fs::path& path) {
    std::error_code ec;
    fs::path reached = fs::absolute(path, ec);
    if (ec) return path.lexically_normal();
    // weakly_canonical resolves the part of the path that exists, so a result that is still a link
    // points at a missing file. If a.bin links to a missing out/b.bin, the first round keeps a.bin
    // and puts out/b.bin in its place for the next. The limit bounds the number of links followed.
    for (int hop = 0; hop < 40; ++hop) {
        const fs::path canonical = fs::weakly_canonical(reached, ec);
        if (ec) return reached.lexically_normal();
        reached = canonical;
        if (!fs::is_symlink(fs::symlink_status(reached, ec))) break;
        const fs::path target = fs::read_symlink(reached, ec);
        if (ec) break;
        // A relative link target counts from the directory that holds the link, not from the
        // current one.
        reached = target.is_absolute() ? target : reached.parent_path() / target;
    }
    return reached;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    // Comparing paths also works for files that do not exist yet, whereas equivalent() needs
    // existing ones.
    if (reachedBy(a) == reachedBy(b)) return true;
    std::error_code ec;
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

// Leaves `error` empty; the writing step fills it in when there is a cause to report.
SelfDisplayRefusal refusalOf(SelfDisplayReason reason, const ExtraFile& extra) {
    return {reason, extra.kind, extra.path, {}};
}

}  // namespace

std::optional<std::uint8_t> inkOf(codec::Rgb rgb) {
    // The match is exact, with no nearest colour.
    for (int ink = 0; ink < codec::kInkCount; ++ink)
        if (codec::firmwareColourRgb(ink) == rgb) return static_cast<std::uint8_t>(ink);
    return std::nullopt;
}

ScreenPalette penPalette(int mode, std::span<const codec::Rgb> colours) {
    ScreenPalette palette;
    palette.mode = mode;
    // A colour without an ink leaves the default in place. Four colours set pens 0 to 3 at most,
    // and pens 4 to 15 keep their defaults.
    for (std::size_t pen = 0; pen < std::min(colours.size(), palette.inks.size()); ++pen)
        palette.inks[pen] = inkOf(colours[pen]).value_or(palette.inks[pen]);
    // Has to follow the loop, or the border would miss a change to pen 0.
    palette.border = palette.inks[0];
    return palette;
}

ScreenPalette fittedPalette(int mode, std::span<const std::uint8_t> inks) {
    ScreenPalette palette;
    palette.mode = mode;
    std::copy_n(inks.begin(), std::min(inks.size(), palette.inks.size()), palette.inks.begin());
    palette.border = palette.inks[0];
    return palette;
}

std::optional<ScreenPalette> shownPalette(const Selection& selected,
                                          const std::optional<codec::PenRgbTable>& pens) {
    ScreenPalette palette;
    if (selected.hardware && selected.hardware->ok()) {
        const HardwareView& view = selected.hardware->value();
        palette.mode = view.mode;
        for (std::size_t pen = 0; pen < view.pens.size(); ++pen) {
            const auto ink = inkOf(view.pens[pen]);
            // All sixteen pens are tested, whatever the mode uses: a mode 1 view whose pen 9 has
            // no matching ink still gives no palette.
            if (!ink) return std::nullopt;
            palette.inks[pen] = *ink;
        }
        // Unlike a pen, a border without a matching ink does not rule the palette out.
        palette.border = inkOf(view.border).value_or(palette.inks[0]);
        return palette;
    }
    palette.inks = selected.penInks;
    if (pens)
        for (int pen = 0; pen < codec::kWorkingPenCount; ++pen)
            palette.inks[pen] = inkOf((*pens)[pen]).value_or(palette.inks[pen]);
    palette.border = selected.snapshot ? selected.snapshot->borderInk : palette.inks[0];
    return palette;
}

codec::ScreenBytes fittedScreenBytes(const fit::FittedScreen& fitted) {
    codec::PenPixels pens{};
    // The encoder is given colours to match pixels against, so each ink is turned into its RGB
    // value. Pens without a fitted ink stay 0.
    for (std::size_t pen = 0; pen < fitted.inks.size() && pen < pens.size(); ++pen)
        pens[pen] = codec::firmwareColourRgb(fitted.inks[pen]);
    return codec::encodeScreen(fitted.mode, fitted.screen.span(), pens);
}

SelfDisplayResult<SelfDisplayFiles> selfDisplayFiles(const SelfDisplayRequest& request) {
    const ScreenPalette& palette = request.palette;
    SelfDisplayFiles files;
    files.screenFile = request.screenFile;
    std::optional<formats::CpcName> discName;
    // The name is settled before anything is built, because the BASIC loader carries it in its
    // bytes.
    if (request.loader) {
        discName = formats::cpcNameOf(request.screenFile);
        if (!discName) return SelfDisplayRefusal{SelfDisplayReason::NoDiscName, {}, {}, {}};
    }
    files.screen = request.loader
                       ? z80::withLoader(request.screen, palette.mode, palette.inks, palette.border)
                       : request.screen;
    files.entry = request.loader ? z80::kLoaderAddress : 0;
    if (request.paletteFile)
        files.extras.push_back(
            {ExtraFile::Kind::Palette, formats::paletteFilePathFor(request.screenFile),
             formats::paletteFileBytes(palette.mode, hardwareNumbers(palette.inks),
                                       codec::hardwareColourOf(palette.border))});
    if (request.loader) {
        const fs::path loader = formats::basicLoaderPathFor(request.screenFile, *discName);
        files.extras.push_back({ExtraFile::Kind::BasicLoader, loader,
                                formats::basicLoaderBytes(*discName, z80::kLoaderAddress)});
        // The loader loads the screen by its name on a CPC disc.
        const std::string onDisc = formats::cpcFileName(*discName);
        // Letter case does not count, so title.bin agrees with TITLE.BIN. Any other difference
        // only adds a warning, and the files are still planned.
        if (!formats::equalIgnoringAsciiCase(request.screenFile.filename().string(), onDisc))
            files.warning = DiscNameWarning{onDisc, loader};
    }
    // A screen file itself named NAME.PAL, for example, would be overwritten by its own palette
    // file.
    for (const ExtraFile& extra : files.extras) {
        if (sameFile(extra.path, request.screenFile))
            return refusalOf(SelfDisplayReason::ExtraIsScreenFile, extra);
        if (sameFile(extra.path, request.source))
            return refusalOf(SelfDisplayReason::ExtraIsSource, extra);
    }
    return files;
}

SelfDisplayResult<codec::Done> writeSelfDisplayFiles(const SelfDisplayFiles& files) {
    const auto screen = writeScreenFile(files.screenFile, files.screen, files.entry);
    if (!screen)
        return SelfDisplayRefusal{SelfDisplayReason::ScreenFileNotWritten, {}, {}, screen.error()};
    // Nothing is rolled back: when an extra fails, the screen file and any extras before it stay
    // written.
    for (const ExtraFile& extra : files.extras) {
        const auto written = formats::replaceFile(extra.path, extra.bytes);
        if (!written) {
            SelfDisplayRefusal refused = refusalOf(SelfDisplayReason::ExtraNotWritten, extra);
            refused.error = written.error();
            return refused;
        }
    }
    return codec::Done{};
}

}  // namespace tessel::selection
