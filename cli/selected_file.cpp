#include "cli/selected_file.h"

#include "cli/picture_access.h"
#include "codec/decoders.h"
#include "formats/screen_file.h"
#include "formats/snapshot_file.h"
#include "platform/paths.h"
#include "codec/pixel_words.h"
#include "codec/screen_pixels.h"
#include "platform/error_text.h"

namespace tessel::cli {

std::int64_t SelectedFile::screenPosition() const {
    return kind == codec::FileKind::Snapshot ? codec::kSnapshotScreenPosition
                                             : codec::kAmsdosScreenPosition;
}

Outcome<SelectedFile> selectFile(const QString& path) {
    SelectedFile file;
    file.path = path;
    file.kind = codec::kindOfName(platform::toNativeString(path));
    if (file.kind == codec::FileKind::Picture) {
        file.mode = kPictureMode;
    } else if (file.kind == codec::FileKind::Snapshot) {
        auto header = formats::readSnaHeader(platform::toFsPath(path));
        if (!header)
            return refusal(path, QStringLiteral("the snapshot cannot be read: %1")
                                     .arg(platform::errorText(header.error())));
        file.header = header.value();
        file.mode = codec::snaScreenMode(*file.header);
        file.penInks = codec::snaPenInks(*file.header);
    }
    return file;
}

Outcome<codec::Canvas> drawSelected(const SelectedFile& file, const Pictures& pictures) {
    if (file.kind == codec::FileKind::Picture) return pictureCanvas(file.path, pictures);
    if (!codec::isDrawableMode(file.mode))
        return refusal(file.path,
                       QStringLiteral("the snapshot's screen mode is %1; only modes 0, 1 and 2 "
                                      "can be shown")
                           .arg(file.mode));
    if (file.kind == codec::FileKind::Snapshot)
        return drawSnapshotScreen(file.path, file.mode, file.penInks);
    return drawFileScreen(file.path, file.mode, file.screenPosition(), file.penInks);
}

Outcome<codec::Canvas> drawFileScreen(const QString& path, int mode, std::int64_t position,
                                      const codec::PenInkTable& penInks) {
    auto screen = formats::readScreenAt(platform::toFsPath(path), position);
    if (!screen) return notALegalPicture(path, screen.error());
    return codec::drawScreenPixels(mode, screen.value(), inkRgb(), penInks);
}

Outcome<codec::Canvas> drawSnapshotScreen(const QString& path, int mode,
                                          const codec::PenInkTable& penInks) {
    auto screen = formats::readSnapshotScreen(platform::toFsPath(path));
    if (!screen) return notALegalPicture(path, screen.error());
    return codec::drawScreenPixels(mode, screen.value(), inkRgb(), penInks);
}

Outcome<codec::Canvas> pictureCanvas(const QString& path, const Pictures& pictures) {
    return readPicture(pictures, path, PictureReading::OnScreenCanvas);
}

Refusal notModeOneSnapshot(const SelectedFile& file, const QString& caption) {
    return refusal(file.path, QStringLiteral("the snapshot is in mode %1; \"%2\" takes mode-1 "
                                             "snapshots only")
                                  .arg(QString::number(file.mode), caption));
}

const codec::InkRgbTable& inkRgb() {
    static const codec::InkRgbTable table = [] {
        codec::InkRgbTable inks{};
        codec::PenInkTable pens{};
        codec::InitPalette(inks, pens);
        return inks;
    }();
    return table;
}

codec::PenRgbTable penColoursOf(const codec::PenInkTable& penInks) {
    return codec::workingPensFromInks(inkRgb(), penInks);
}

}  // namespace tessel::cli
