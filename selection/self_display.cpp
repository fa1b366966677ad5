#include "selection/self_display.h"

#include <algorithm>

#include "codec/encoder.h"
#include "formats/palette_file.h"
#include "z80/screen_loader.h"

namespace tessel::selection {

namespace {

std::array<std::uint8_t, 16> hardwareNumbers(const codec::PenInkTable& inks) {
    std::array<std::uint8_t, 16> numbers{};
    for (std::size_t pen = 0; pen < numbers.size(); ++pen)
        numbers[pen] = codec::hardwareColourOf(inks[pen]);
    return numbers;
}

}  // namespace

std::optional<std::uint8_t> inkOf(codec::Rgb rgb) {
    for (int ink = 0; ink < codec::kInkCount; ++ink)
        if (codec::firmwareColourRgb(ink) == rgb) return static_cast<std::uint8_t>(ink);
    return std::nullopt;
}

ScreenPalette penPalette(int mode, std::span<const codec::Rgb> colours) {
    ScreenPalette palette;
    palette.mode = mode;
    for (std::size_t pen = 0; pen < std::min(colours.size(), palette.inks.size()); ++pen)
        palette.inks[pen] = inkOf(colours[pen]).value_or(palette.inks[pen]);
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

codec::ScreenBytes fittedScreenBytes(const fit::FittedScreen& fitted) {
    codec::PenPixels pens{};
    for (std::size_t pen = 0; pen < fitted.inks.size() && pen < pens.size(); ++pen)
        pens[pen] = codec::firmwareColourRgb(fitted.inks[pen]);
    return codec::encodeScreen(fitted.mode, fitted.screen.span(), pens);
}

std::optional<ScreenFiles> screenFilesFor(const std::filesystem::path& screenPath,
                                          const codec::ScreenBytes& screen,
                                          const ScreenPalette& palette, bool withPalette,
                                          bool withLoader) {
    ScreenFiles files;
    if (withLoader) {
        files.discName = formats::cpcNameOf(screenPath);
        if (!files.discName) return std::nullopt;
    }
    files.screen =
        withLoader ? z80::withLoader(screen, palette.mode, palette.inks, palette.border) : screen;
    files.entry = withLoader ? z80::kLoaderAddress : 0;
    if (withPalette)
        files.extras.push_back(
            {ExtraFile::Kind::Palette, formats::paletteFilePathFor(screenPath),
             formats::paletteFileBytes(palette.mode, hardwareNumbers(palette.inks),
                                       codec::hardwareColourOf(palette.border))});
    if (withLoader)
        files.extras.push_back({ExtraFile::Kind::BasicLoader,
                                formats::basicLoaderPathFor(screenPath, *files.discName),
                                formats::basicLoaderBytes(*files.discName, z80::kLoaderAddress)});
    return files;
}

}  // namespace tessel::selection
