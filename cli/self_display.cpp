/*
 * Carries out --pal and --loader: offers them on a subcommand, checks them against the other
 * arguments, and writes the screen file with the files that go beside it. read() keeps the two
 * flags as members and write() acts on them, so read() has to come first; until then both are
 * false. write() leaves the work to selection in two steps, planning the files and then writing
 * them, and one helper puts the refusal of either step into words. shownPalette() uses neither
 * flag and gives a palette or a refusal.
 */
#include "cli/self_display.h"

#include <QDir>
#include <filesystem>

#include "platform/error_text.h"
#include "platform/paths.h"

namespace tessel::cli {

namespace {

QString shown(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(platform::fromNativeString(path.string()));
}

// Any kind other than Palette is worded as the BASIC loader, so a further kind needs a case of its
// own here.
QString whatIs(selection::ExtraFile::Kind kind) {
    return kind == selection::ExtraFile::Kind::Palette ? QStringLiteral("palette file")
                                                       : QStringLiteral("BASIC loader");
}

// Refusals are filed under the target, except ExtraNotWritten, which names the extra file that
// failed.
Refusal refusalOf(const selection::SelfDisplayRefusal& refused, const QString& source,
                  const QString& target) {
    using Reason = selection::SelfDisplayReason;
    // Empty when the refusal carries no extra kind; the ExtraIsScreenFile and ExtraIsSource
    // messages put this word in their text and so count on it being set.
    const QString what = refused.extraKind ? whatIs(*refused.extraKind) : QString();
    switch (refused.reason) {
        case Reason::NoDiscName:
            return refusal(target, QStringLiteral("--loader needs a name a CPC disc can hold: "
                                                  "letters, digits and -_!#$%&'()@^{}~ only"));
        case Reason::ExtraIsScreenFile:
            return refusal(target,
                           QStringLiteral("its %1 would be the screen file itself").arg(what));
        case Reason::ExtraIsSource:
            return refusal(target, QStringLiteral("its %1 %2 would be written over %3")
                                       .arg(what, shown(refused.extra), source));
        case Reason::ScreenFileNotWritten:
            return notALegalPicture(target, refused.error);
        case Reason::ExtraNotWritten:
            return refusal(
                shown(refused.extra),
                QStringLiteral("cannot be written: %1").arg(platform::errorText(refused.error)));
    }
    // Each case returns, so this serves only a reason that has no case; the function must return a
    // value even then.
    return refusal(target, QString());
}

}  // namespace

SelfDisplayOptions::SelfDisplayOptions()
    : paletteOption_(
          QStringLiteral("pal"),
          QStringLiteral("Also writes the screen's mode and inks as a palette file "
                         "beside it (its name with the extension .PAL, with an AMSDOS "
                         "header), which CPC paint programs and the hardware view read.")),
      loaderOption_(QStringLiteral("loader"),
                    QStringLiteral("Makes the screen file show itself on a CPC: its mode and inks "
                                   "and a short routine go into bytes the screen does not show, "
                                   "the header starts the routine (&C7D0), and NAME.BAS beside it "
                                   "loads and calls it. On a CPC, with both files on a disc: "
                                   "RUN\"NAME\", or LOAD\"NAME.BIN\":CALL &C7D0; a key returns to "
                                   "BASIC.")) {}

void SelfDisplayOptions::addTo(SubcommandParser& command) const {
    command.addOption(paletteOption_);
    command.addOption(loaderOption_);
}

std::optional<int> SelfDisplayOptions::read(const SubcommandParser& command,
                                            const QStringList& files,
                                            std::span<const codec::Rgb> pens, Console& console) {
    // Both flags are set anew before any check, so a second read() keeps nothing of the first.
    palette_ = command.isSet(paletteOption_);
    loader_ = command.isSet(loaderOption_);
    if (!palette_ && !loader_) return std::nullopt;
    // Several screens may have one name on a CPC disc (A.PNG and A.GIF are both A.BIN), so that
    // their loaders would be one file.
    if (loader_ && files.size() > 1)
        return command.usageError(QStringLiteral("--loader takes one file at a time"), console);
    // Stops at the first colour that is no ink and names only that one; an empty span passes.
    for (const codec::Rgb colour : pens)
        if (!selection::inkOf(colour)) {
            // As the user writes it, red first.
            const std::uint32_t written =
                codec::redOf(colour) << 16 | codec::greenOf(colour) << 8 | codec::blueOf(colour);
            // Padded to six digits so that a small red keeps its zeros: red 1, green 2, blue 255
            // is held as 0xFF0201, becomes 0x0102FF in `written` and reads "0102FF", not "102FF".
            const QString hex =
                QStringLiteral("%1").arg(written, 6, 16, QLatin1Char('0')).toUpper();
            return command.usageError(
                QStringLiteral("--pal and --loader need --pens colours that are CPC inks: "
                               "%1 is none")
                    .arg(hex),
                console);
        }
    return std::nullopt;
}

Outcome<QString> SelfDisplayOptions::write(const QString& source, const QString& target,
                                           const codec::ScreenBytes& screen,
                                           const ScreenPalette& palette) const {
    selection::SelfDisplayRequest request;
    request.screenFile = platform::toFsPath(target);
    request.source = platform::toFsPath(source);
    request.screen = screen;
    request.palette = palette;
    request.paletteFile = palette_;
    request.loader = loader_;
    // A refusal found while planning returns before writeSelfDisplayFiles is called, so planning
    // has to stay ahead of writing.
    const auto files = selection::selfDisplayFiles(request);
    if (!files) return refusalOf(files.error(), source, target);
    const auto written = selection::writeSelfDisplayFiles(files.value());
    if (!written) return refusalOf(written.error(), source, target);

    // The target comes first, as the caller spelled it, then the extras in the plan's order with
    // native separators; the join leaves no line end after the last name.
    QStringList names{target};
    for (const auto& extra : files->extras) names << shown(extra.path);
    Outcome<QString> result(names.join(QLatin1Char('\n')));
    // The files are written by now, so a doubtful disc name only adds a warning to a successful
    // result; the loader is named without its folder.
    if (const auto& warning = files->warning)
        result.warn({platform::discNameWarningText(
            target, QString::fromStdString(warning->discName),
            platform::fromNativeString(warning->loader.filename().string()))});
    return result;
}

Outcome<ScreenPalette> shownPalette(const SelectedFile& file,
                                    const std::optional<codec::PenRgbTable>& pens) {
    const auto palette = selection::shownPalette(file.selected, pens);
    // An empty result is given this one explanation, whatever file was selected.
    if (!palette)
        return refusal(file.path, QStringLiteral("the CPC shows a colour that is no CPC "
                                                 "ink, which a palette cannot hold"));
    return *palette;
}

}  // namespace tessel::cli
