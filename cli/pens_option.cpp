/*
 * Turns the text of --pens into RGB colours and tells the caller whether the command may go on.
 * Text is split and checked in one parser, which the four-colour form wraps into a fixed table.
 * The two readers clear their output first, then return an exit status on a usage error or nothing
 * to continue. Nothing returned therefore also covers an option that was not given, which only the
 * empty output shows.
 */
#include "cli/pens_option.h"

#include <QStringList>
#include <algorithm>

namespace tessel::cli {

QCommandLineOption pensOption() {
    return {QStringLiteral("pens"),
            QStringLiteral("The colours of pens 0 to 3 that the picture's pixels are matched "
                           "against, as hex RGB (default: the colours of the pens' inks, "
                           "00007F,FFFF00,00FFFF,FF0000 for the default inks). With --mode 0 the "
                           "colours of pens 0 to 15, with --mode 2 of pens 0 and 1."),
            QStringLiteral("RRGGBB,RRGGBB,RRGGBB,RRGGBB")};
}

std::optional<codec::PenRgbTable> parsePens(const QString& text) {
    const auto colours = parsePenColours(text, codec::kWorkingPenCount);
    if (!colours) return std::nullopt;
    codec::PenRgbTable pens{};
    // The parser returns exactly kWorkingPenCount colours or nothing, so the copy fills the table
    // from its first pen.
    std::copy(colours->begin(), colours->end(), pens.begin());
    return pens;
}

std::optional<std::vector<codec::Rgb>> parsePenColours(const QString& text, int count) {
    const QStringList parts = text.split(QLatin1Char(','));
    // Empty parts count: "FF0000," splits into two, so a trailing comma is refused when one colour
    // is wanted.
    if (parts.size() != count) return std::nullopt;
    std::vector<codec::Rgb> pens(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        QString hex = parts[i].trimmed();
        if (hex.startsWith(QLatin1Char('#'))) hex.remove(0, 1);
        bool ok = false;
        const uint rgb = hex.toUInt(&ok, 16);
        // The length check refuses short forms that would still parse: "FFF" would otherwise be
        // read as 000FFF.
        if (!ok || hex.size() != 6) return std::nullopt;
        // The shifts leave higher channels in place: FFFF00 gives 0xFF, 0xFFFF and 0xFFFF00, whose
        // low bytes FF, FF, 00 are the channels.
        pens[i] = codec::makeRgb(rgb >> 16, rgb >> 8, rgb);
    }
    return pens;
}

std::optional<int> readPens(const SubcommandParser& command, const QCommandLineOption& option,
                            bool sourceIsPicture, const QString& notForThisSource, Console& console,
                            std::optional<codec::PenRgbTable>& pens) {
    pens.reset();
    if (!command.isSet(option)) return std::nullopt;
    // Tested before parsing, so a malformed value for such a source gets this message, not the one
    // about the format.
    if (!sourceIsPicture) return command.usageError(notForThisSource, console);
    pens = parsePens(command.value(option));
    if (!pens)
        return command.usageError(
            QStringLiteral("--pens takes four hex RGB colours: RRGGBB,RRGGBB,RRGGBB,RRGGBB"),
            console);
    return std::nullopt;
}

std::optional<int> readPensOfMode(const SubcommandParser& command, const QCommandLineOption& option,
                                  bool sourceIsPicture, const QString& notForThisSource, int mode,
                                  Console& console, std::optional<std::vector<codec::Rgb>>& pens) {
    pens.reset();
    // Mode 1 shares the four-pen reader and its message; its fixed table is then copied into the
    // vector the other modes fill.
    if (mode == 1) {
        std::optional<codec::PenRgbTable> four;
        if (const auto end =
                readPens(command, option, sourceIsPicture, notForThisSource, console, four))
            return end;
        if (four) pens.emplace(four->begin(), four->end());
        return std::nullopt;
    }
    if (!command.isSet(option)) return std::nullopt;
    if (!sourceIsPicture) return command.usageError(notForThisSource, console);
    // Any mode other than 0 and 1 is taken as having two pens here.
    pens = parsePenColours(command.value(option), mode == 0 ? 16 : 2);
    if (!pens)
        return command.usageError(
            mode == 0 ? QStringLiteral("--pens takes sixteen hex RGB colours in mode 0, separated "
                                       "by commas: RRGGBB,RRGGBB,...")
                      : QStringLiteral("--pens takes two hex RGB colours in mode 2: RRGGBB,RRGGBB"),
            console);
    return std::nullopt;
}

}  // namespace tessel::cli
