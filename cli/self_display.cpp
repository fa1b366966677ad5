#include "cli/self_display.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "formats/basic_loader.h"
#include "formats/file_access.h"
#include "formats/palette_file.h"
#include "platform/error_text.h"
#include "platform/paths.h"
#include "selection/screen_export.h"

namespace tessel::cli {

namespace {

using selection::inkOf;

QString comparable(const std::filesystem::path& path) {
    return QDir::cleanPath(
        QDir::current().absoluteFilePath(platform::fromNativeString(path.string())));
}

QString shown(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(platform::fromNativeString(path.string()));
}

std::optional<Refusal> writeWhole(const std::filesystem::path& path,
                                  std::span<const std::uint8_t> bytes) {
    const auto written = formats::replaceFile(path, bytes);
    if (written) return std::nullopt;
    return refusal(
        shown(path),
        QStringLiteral("cannot be written: %1").arg(platform::errorText(written.error())));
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
    palette_ = command.isSet(paletteOption_);
    loader_ = command.isSet(loaderOption_);
    if (!palette_ && !loader_) return std::nullopt;
    // Several screens may have one name on a CPC disc (A.PNG and A.GIF are both A.BIN), so that
    // their loaders would be one file.
    if (loader_ && files.size() > 1)
        return command.usageError(QStringLiteral("--loader takes one file at a time"), console);
    for (const codec::Rgb colour : pens)
        if (!inkOf(colour)) {
            // As the user writes it, red first.
            const std::uint32_t written =
                codec::redOf(colour) << 16 | codec::greenOf(colour) << 8 | codec::blueOf(colour);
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
    const std::filesystem::path screenPath = platform::toFsPath(target);
    QStringList written{target};

    const auto files = selection::screenFilesFor(screenPath, screen, palette, palette_, loader_);
    if (!files)
        return refusal(target, QStringLiteral("--loader needs a name a CPC disc can hold: "
                                              "letters, digits and -_!#$%&'()@^{}~ only"));
    // Every name is checked before anything is written.
    const auto what = [](const selection::ExtraFile& extra) {
        return extra.kind == selection::ExtraFile::Kind::Palette ? QStringLiteral("palette file")
                                                                 : QStringLiteral("BASIC loader");
    };
    const QString sourceName = comparable(platform::toFsPath(source));
    const QString targetName = comparable(screenPath);
    for (const auto& extra : files->extras) {
        const QString name = comparable(extra.path);
        if (name == targetName)
            return refusal(
                target, QStringLiteral("its %1 would be the screen file itself").arg(what(extra)));
        if (name == sourceName)
            return refusal(target, QStringLiteral("its %1 %2 would be written over %3")
                                       .arg(what(extra), shown(extra.path), source));
    }

    const auto status = selection::writeScreenFile(screenPath, files->screen, files->entry);
    if (!status) return notALegalPicture(target, status.error());

    QStringList warnings;
    for (const auto& extra : files->extras) {
        if (auto refused = writeWhole(extra.path, extra.bytes)) return *refused;
        written << shown(extra.path);
        if (extra.kind != selection::ExtraFile::Kind::BasicLoader) continue;
        // The loader names the screen as a CPC disc holds it.
        const QString discName = QString::fromStdString(formats::cpcFileName(*files->discName));
        if (QFileInfo(target).fileName().toUpper() != discName)
            warnings << QStringLiteral("%1: on a CPC disc its name is to be %2, as %3 loads it")
                            .arg(target, discName, QFileInfo(shown(extra.path)).fileName());
    }
    Outcome<QString> result(written.join(QLatin1Char('\n')));
    result.warn(warnings);
    return result;
}

Outcome<ScreenPalette> shownPalette(const SelectedFile& file,
                                    const std::optional<codec::PenRgbTable>& pens) {
    const selection::Selection& selected = file.selected;
    ScreenPalette palette;
    if (selected.hardware && selected.hardware->ok()) {
        const selection::HardwareView& view = selected.hardware->value();
        palette.mode = view.mode;
        for (std::size_t pen = 0; pen < view.pens.size(); ++pen) {
            const auto ink = inkOf(view.pens[pen]);
            if (!ink)
                return refusal(file.path, QStringLiteral("the CPC shows a colour that is no CPC "
                                                         "ink, which a palette cannot hold"));
            palette.inks[pen] = *ink;
        }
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

}  // namespace tessel::cli
