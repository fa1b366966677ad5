/*
 * Turns the fit options of a command line into settings for the fitter, and carries a picture from
 * its file to fitted screen bytes and a listing of its inks. A FitOptionSet is built, adds its
 * options to a parser, and after parsing checks them in read, which leaves the settings in the
 * object only when every check passed. The free functions hold no state: fittedPicture takes those
 * settings, and its result goes to encodeFitted, while the inks go to writeInkListing and
 * inksLine. Bad option values end as usage errors with an exit status, whereas failures on files
 * come back as refusals.
 */
#include "cli/fit_options.h"

#include <QStringList>
#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/option_words.h"
#include "cli/picture_access.h"
#include "codec/encoder.h"
#include "formats/file_access.h"
#include "formats/ink_listing.h"
#include "platform/error_text.h"
#include "platform/paths.h"
#include "selection/self_display.h"

namespace tessel::cli {

namespace {

QString word(fit::Dither dither) { return wordText(fit::wordOf(dither)); }
QString word(fit::Scaling scaling) { return wordText(fit::wordOf(scaling)); }

using fit::FixedInks;

// `count` entries separated by commas, each a firmware number from 0 to 26 or "?" (left to the
// search).
std::optional<FixedInks> parseInks(const QString& text, int count) {
    const QStringList parts = text.split(QLatin1Char(','));
    // Empty parts are kept by the split, so "0,26,," also counts four entries; it is turned down
    // below because an empty part is not a number.
    if (parts.size() != count) return std::nullopt;
    FixedInks inks(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QString part = parts[i].trimmed();
        // The entry keeps the value the vector was built with, which marks a pen left to the
        // search.
        if (part == QLatin1String("?")) continue;
        bool ok = false;
        // Base 10 is fixed, so "010" is ten and "0x10" is refused.
        const uint ink = part.toUInt(&ok, 10);
        // The range is checked before the narrowing below, so 256 is refused rather than wrapping
        // to ink 0. Repeated inks are accepted: "1,1,1,1" passes.
        if (!ok || ink >= codec::kInkCount) return std::nullopt;
        inks[i] = static_cast<std::uint8_t>(ink);
    }
    return inks;
}

// The counts named here have to agree with fit::penCountOfMode, which read uses to check the
// entries.
QString inksUsage(int mode) {
    switch (mode) {
        case 0:
            return QStringLiteral(
                "--inks takes sixteen entries in mode 0, each a firmware ink number from 0 to 26 "
                "or "
                "? for the search's choice, separated by commas");
        case 2:
            return QStringLiteral(
                "--inks takes two entries in mode 2, each a firmware ink number from 0 to 26 or ? "
                "for the search's choice: a,b");
        default:
            return QStringLiteral(
                "--inks takes four firmware ink numbers from 0 to 26 (or ? for the search's "
                "choice): a,b,c,d");
    }
}

}  // namespace

// The defaults of --dither and --scale are the words of a default FitOptions, so read gets a valid
// word even when the user gives none. The help texts name the default in fixed wording, so a
// changed default in FitOptions needs a change there too.
FitOptionSet::FitOptionSet(bool withInks)
    : withInks_(withInks),
      // A patch changes only the screen memory, so it draws in the inks the snapshot has.
      fit_(QStringLiteral("fit"),
           withInks ? QStringLiteral("Fits the picture first: scales it to 320x200 and draws it in "
                                     "four CPC inks, then writes it with the pens set to those "
                                     "inks. Prints \"inks: a,b,c,d\", the firmware numbers of "
                                     "pens 0 to 3. With --mode 0 or 2 the picture keeps its shape "
                                     "on the mode's 160x200 or 640x200 pixels, drawn in 16 or 2 "
                                     "inks, and all of them are printed.")
                    : QStringLiteral("Fits the picture first: scales it to the screen of the "
                                     "snapshot's mode (160x200 in mode 0 or 3, 320x200 in mode 1, "
                                     "640x200 in mode 2; with --hardware the mode the CPC "
                                     "displays) and draws it in the snapshot's own inks of that "
                                     "mode's pens (0 to 15, 3 or 1), which stay as they are; the "
                                     "snapshot may then be in any mode. Prints \"inks: a,b,...\", "
                                     "the firmware numbers of those inks.")),
      dither_(QStringLiteral("dither"),
              QStringLiteral("With --fit: %1 (every pixel its nearest ink, the default), "
                             "%2 or %3 (ordered), %4 (Floyd-Steinberg).")
                  .arg(word(fit::Dither::None), word(fit::Dither::Bayer4),
                       word(fit::Dither::Bayer8), word(fit::Dither::FloydSteinberg)),
              QStringLiteral("D"), word(fit::FitOptions{}.dither)),
      inks_(QStringLiteral("inks"),
            QStringLiteral("With --fit: the firmware inks (0 to 26) of pens 0 to 3; by default "
                           "the best four of the 27 for the picture. An entry ? leaves that pen's "
                           "ink to the search (0,26,?,?). With --mode 0 sixteen entries, with "
                           "--mode 2 two."),
            QStringLiteral("a,b,c,d")),
      scale_(QStringLiteral("scale"),
             QStringLiteral("With --fit: %1 (scaled to fit inside 320x200 keeping its aspect, "
                            "centred on black, the default) or %2 (its own size, cut at the "
                            "top-left).")
                 .arg(word(fit::Scaling::Fit), word(fit::Scaling::Crop)),
             QStringLiteral("S"), word(fit::FitOptions{}.scaling)),
      paletteOutOption_(QStringLiteral("palette-out"),
                        QStringLiteral("With --fit: writes the inks to FILE as BASIC INK "
                                       "statements and as assembler bytes in firmware and in "
                                       "hardware numbers."),
                        QStringLiteral("FILE")) {}

void FitOptionSet::addTo(SubcommandParser& command) const {
    command.addOption(fit_);
    command.addOption(dither_);
    // Without --inks on offer, read must not ask the parser about it either; both test withInks_.
    if (withInks_) command.addOption(inks_);
    command.addOption(scale_);
    command.addOption(paletteOutOption_);
}

// No value returned means the command goes on, with or without --fit; options() tells the two
// apart. The parser must already have parsed the arguments, with the options added through addTo.
std::optional<int> FitOptionSet::read(const SubcommandParser& command, bool sourceIsPicture,
                                      bool pensGiven, Console& console, int mode) {
    // Results of an earlier call are dropped first, so a usage error or a missing --fit leaves
    // options() empty.
    options_.reset();
    paletteOut_.clear();
    if (!command.isSet(fit_)) {
        // An option that does nothing without --fit is reported, not silently ignored; the first
        // one set in this order is named.
        for (const QCommandLineOption* option : {&dither_, &inks_, &scale_, &paletteOutOption_})
            if ((option != &inks_ || withInks_) && command.isSet(*option))
                return command.usageError(
                    QStringLiteral("--%1 goes with --fit").arg(option->names().first()), console);
        return std::nullopt;
    }
    if (!sourceIsPicture)
        return command.usageError(QStringLiteral("--fit applies to a picture"), console);
    if (pensGiven)
        return command.usageError(
            QStringLiteral("--fit sets the pens to the colours of their inks; --pens does not go "
                           "with it"),
            console);

    fit::FitOptions options;
    options.mode = mode;
    const auto dither = valueNamed(fit::kDitherWords, command.value(dither_));
    if (!dither)
        return command.usageError(
            QStringLiteral("--dither takes ") + listedWords(fit::kDitherWords), console);
    options.dither = *dither;
    const auto scaling = valueNamed(fit::kScalingWords, command.value(scale_));
    if (!scaling)
        return command.usageError(
            QStringLiteral("--scale takes ") + listedWords(fit::kScalingWords), console);
    options.scaling = *scaling;
    if (withInks_ && command.isSet(inks_)) {
        // The mode decides the count: "0,26,?,?" is right for mode 1 but a usage error in mode 2,
        // which takes two entries.
        auto fixed = parseInks(command.value(inks_), fit::penCountOfMode(mode));
        if (!fixed) return command.usageError(inksUsage(mode), console);
        options.fixedInks = std::move(*fixed);
    }
    if (command.isSet(paletteOutOption_)) {
        paletteOut_ = command.value(paletteOutOption_);
        // An empty paletteOut() means that no listing is wanted, so an explicitly empty name has
        // to be turned down here or it would pass for that.
        if (paletteOut_.isEmpty())
            return command.usageError(QStringLiteral("--palette-out takes a file name"), console);
    }
    // Stored last, once nothing can fail any more, so that callers never see half-checked
    // settings.
    options_ = options;
    return std::nullopt;
}

Outcome<fit::FittedScreen> fittedPicture(const InputFile& file, const fit::FitOptions& options,
                                         const Pictures& pictures) {
    // The canvas stays alive in this function because the fitter works on a span of its pixels.
    const auto canvas = readPicture(pictures, file, PictureReading::Rgb);
    if (!canvas) return canvas.refusal();
    auto fitted = fit::fitPicture(canvas->span(), options);
    // Named as the user gave it, since for a file in a disk image the path read is that of a copy.
    if (!fitted) return refusal(file.given, platform::errorText(fitted.error()));
    return std::move(fitted).value();
}

codec::ScreenBytes encodeFitted(const fit::FittedScreen& fitted) {
    return selection::fittedScreenBytes(fitted);
}

std::optional<Refusal> writeInkListing(const QString& path, std::span<const std::uint8_t> inks) {
    // The text must outlive the call below, which gets only a view of its bytes, without the
    // terminating zero.
    const std::string text = formats::inkListingText(inks);
    const auto written = formats::replaceFile(
        platform::toFsPath(path),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!written)
        return refusal(
            path,
            QStringLiteral("cannot be written: %1").arg(platform::errorText(written.error())));
    // No value means the listing was written.
    return std::nullopt;
}

QString inksLine(std::span<const std::uint8_t> inks) {
    QStringList numbers;
    // The number overload takes the byte as an integer, so inks 0, 26, 6 and 18 give "inks:
    // 0,26,6,18", not characters.
    for (const std::uint8_t ink : inks) numbers << QString::number(ink);
    return QStringLiteral("inks: ") + numbers.join(QLatin1Char(','));
}

}  // namespace tessel::cli
