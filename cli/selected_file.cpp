/*
 * Turns a file named on the command line into a selection, and that selection into a canvas or a
 * refusal. takeFile chooses the picture reader and runs selection::select; selectFile adds the
 * refusal of a snapshot that has no contents. drawSelected and drawHardware then work from the
 * SelectedFile alone, without going back to the file. Pictures change pixel format twice on the
 * way: to the codec's words when read, and back to Qt's words when drawn.
 */
#include "cli/selected_file.h"

#include <algorithm>

#include "cli/picture_access.h"
#include "codec/decoders.h"
#include "codec/pixel_words.h"
#include "codec/screen_pixels.h"
#include "platform/error_text.h"
#include "platform/paths.h"

namespace tessel::cli {

namespace {

// The command line's pictures, through the picture functions that the run was handed.
class AccessedPictures : public selection::PictureReader {
public:
    explicit AccessedPictures(const Pictures& pictures) : pictures_(pictures) {}

    selection::PictureCanvas readScreenCanvas(const std::filesystem::path& path) override {
        QString problem;
        const PictureAccess* access = pictures_.access(problem);
        codec::Canvas canvas;
        if (access != nullptr)
            problem = access->loadScreenCanvas(platform::fromNativeString(path.string()), canvas);
        // A non-empty text is the sign of failure, whether access() or the load wrote it, so the
        // canvas is dropped even if the load had begun to fill it.
        if (!problem.isEmpty()) return {std::nullopt, problem.toStdString()};
        // The selection holds the codec's pixel words; drawSelected turns them back with
        // toQtPixel.
        std::transform(canvas.pixels.begin(), canvas.pixels.end(), canvas.pixels.begin(),
                       codec::fromQtPixel);
        return {std::move(canvas), {}};
    }

private:
    // Held by reference, so the Pictures must outlive the reader; takeFile keeps the reader on its
    // stack for one call.
    const Pictures& pictures_;
};

// A selection that never reads a picture as a picture.
class NoPictures : public selection::PictureReader {
public:
    // Gives neither canvas nor problem, so a command that takes pictures ByName must turn them
    // away itself before drawing, as listFile does.
    selection::PictureCanvas readScreenCanvas(const std::filesystem::path&) override { return {}; }
};

}  // namespace

SelectedFile takeFile(const InputFile& file, const Pictures& pictures, PictureUse use,
                      std::optional<std::int64_t> screenAt, selection::View view) {
    AccessedPictures read(pictures);
    NoPictures byName;
    // The cast gives both branches one type, the common base, so that the reference binds to the
    // reader itself.
    selection::PictureReader& reader =
        use == PictureUse::Read ? static_cast<selection::PictureReader&>(read) : byName;
    return {file.given,
            selection::select(platform::toFsPath(file.readFrom), reader, screenAt, view)};
}

Outcome<SelectedFile> selectFile(const InputFile& input, const Pictures& pictures, PictureUse use,
                                 std::optional<std::int64_t> screenAt, selection::View view) {
    SelectedFile file = takeFile(input, pictures, use, screenAt, view);
    const selection::Selection& selected = file.selected;
    // A picture without a canvas or a screen that did not decode still passes here; drawSelected
    // refuses those when they are to be drawn.
    if (selected.kind == codec::FileKind::Snapshot && !selected.snapshot)
        return refusal(file.path, QStringLiteral("the snapshot cannot be read: %1")
                                      .arg(platform::errorText(selected.unopened.value_or(
                                          formats::FileError::ReadFailed))));
    return file;
}

Outcome<codec::Canvas> drawSelected(const SelectedFile& file, std::optional<int> mode) {
    const selection::Selection& selected = file.selected;
    // A given mode wins over the picture: even a picture then goes on to the screen bytes below.
    if (!mode && selected.isPicture()) {
        if (!selected.picture.canvas) return pictureRefusal(file);
        codec::Canvas canvas = *selected.picture.canvas;
        std::transform(canvas.pixels.begin(), canvas.pixels.end(), canvas.pixels.begin(),
                       codec::toQtPixel);
        return canvas;
    }
    // The caller's mode comes first, then the file's own, then 1: a mode-2 snapshot drawn without
    // `mode` gives 2, a file that has no mode gives 1.
    const int shownMode = mode.value_or(selected.mode.value_or(1));
    // Tested before the screen, so a file that fails on both counts is refused for its mode.
    if (!codec::isDrawableMode(shownMode))
        return refusal(file.path,
                       QStringLiteral("the snapshot's screen mode is %1; only modes 0, 1 and 2 "
                                      "can be shown")
                           .arg(shownMode));
    if (!selected.screen) return notALegalPicture(file.path, selected.screen.error());
    return codec::drawScreenPixels(shownMode, selected.screen.value(), selection::inkRgb(),
                                   selected.penInks);
}

Outcome<codec::Canvas> drawHardware(const SelectedFile& file) {
    const auto& hardware = file.selected.hardware;
    // The view has three states: absent falls back to the designed drawing, an error is refused,
    // and a value is drawn.
    if (!hardware) return drawSelected(file);
    if (!hardware->ok()) return notALegalPicture(file.path, hardware->error());
    codec::Canvas canvas = hardware->value().canvas;
    std::transform(canvas.pixels.begin(), canvas.pixels.end(), canvas.pixels.begin(),
                   codec::toQtPixel);
    return Outcome<codec::Canvas>(std::move(canvas)).warn(viewNotes(file));
}

QStringList viewNotes(const SelectedFile& file) {
    QStringList lines;
    const auto& hardware = file.selected.hardware;
    if (!hardware || !hardware->ok()) return lines;
    for (const auto& note : hardware->value().notes)
        lines += file.path + QStringLiteral(": ") + QString::fromStdString(note);
    return lines;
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
