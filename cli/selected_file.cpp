#include "cli/selected_file.h"

#include <algorithm>

#include "cli/picture_access.h"
#include "codec/decoders.h"
#include "platform/paths.h"
#include "platform/pixel_words.h"
#include "platform/screen_pixels.h"

namespace tessel::cli {

namespace {

// The command line's pictures, through the functions that the window module gives.
class AccessedPictures : public selection::PictureReader {
public:
    selection::PictureCanvas readScreenCanvas(const std::filesystem::path& path) override {
        QString problem;
        const PictureAccess* pictures = pictureAccess(problem);
        codec::Canvas canvas;
        if (pictures != nullptr)
            problem = pictures->loadScreenCanvas(platform::fromNativeString(path.string()), canvas);
        if (!problem.isEmpty()) return {std::nullopt, problem.toStdString()};
        std::transform(canvas.pixels.begin(), canvas.pixels.end(), canvas.pixels.begin(),
                       platform::fromQtPixel);
        return {std::move(canvas), {}};
    }
};

// A selection that never reads a picture as a picture.
class NoPictures : public selection::PictureReader {
public:
    selection::PictureCanvas readScreenCanvas(const std::filesystem::path&) override { return {}; }
};

}  // namespace

SelectedFile takeFile(const QString& path, Pictures pictures,
                      std::optional<std::int64_t> screenAt) {
    AccessedPictures read;
    NoPictures byName;
    selection::PictureReader& reader =
        pictures == Pictures::Read ? static_cast<selection::PictureReader&>(read) : byName;
    return {path, selection::select(platform::toFsPath(path), reader, screenAt)};
}

Outcome<SelectedFile> selectFile(const QString& path, Pictures pictures,
                                 std::optional<std::int64_t> screenAt) {
    SelectedFile file = takeFile(path, pictures, screenAt);
    const selection::Selection& selected = file.selected;
    if (selected.kind == codec::FileKind::Snapshot && !selected.snapshot)
        return refusal(path, QStringLiteral("the snapshot cannot be read: %1")
                                 .arg(QString::fromLatin1(codec::describe(
                                     selected.unopened.value_or(codec::Error::ReadFailed)))));
    return file;
}

Outcome<codec::Canvas> drawSelected(const SelectedFile& file, std::optional<int> mode) {
    const selection::Selection& selected = file.selected;
    if (!mode && selected.isPicture()) {
        if (!selected.picture.canvas) return pictureRefusal(file);
        codec::Canvas canvas = *selected.picture.canvas;
        std::transform(canvas.pixels.begin(), canvas.pixels.end(), canvas.pixels.begin(),
                       platform::toQtPixel);
        return canvas;
    }
    const int shownMode = mode.value_or(selected.mode.value_or(1));
    if (!codec::isDrawableMode(shownMode))
        return refusal(file.path,
                       QStringLiteral("the snapshot's screen mode is %1; only modes 0, 1 and 2 "
                                      "can be shown")
                           .arg(shownMode));
    if (!selected.screen) return notALegalPicture(file.path, selected.screen.error());
    return platform::drawScreenPixels(shownMode, selected.screen.value(), selection::inkRgb(),
                                      selected.penInks);
}

Refusal pictureRefusal(const SelectedFile& file) {
    return refusal(file.path, QStringLiteral("cannot be loaded as a picture: %1")
                                  .arg(QString::fromStdString(file.selected.picture.problem)));
}

Refusal notModeOneSnapshot(const SelectedFile& file, const QString& caption) {
    return refusal(file.path, QStringLiteral("the snapshot is in mode %1; \"%2\" takes mode-1 "
                                             "snapshots only")
                                  .arg(QString::number(file.selected.screenMode()), caption));
}

}  // namespace tessel::cli
