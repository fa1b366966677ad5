// A file named on the command line, taken as selecting it in the window takes it (see
// selection/selection.h), and the command line's refusals of what it cannot show.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "cli/input_file.h"
#include "cli/outcome.h"
#include "cli/picture_access.h"
#include "codec/pixel_buffer.h"
#include "selection/selection.h"

namespace tessel::cli {

struct SelectedFile {
    QString path;  // as given, for messages
    selection::Selection selected;
};

// How a command takes a picture: read as a picture, or by its name only (a command that refuses
// pictures, or one that reads the file's bytes as a screen).
enum class PictureUse { Read, ByName };

// The file as selected, whatever could be read of it; pictures are read through `pictures`.
SelectedFile takeFile(const InputFile& file, const Pictures& pictures,
                      PictureUse use = PictureUse::Read,
                      std::optional<std::int64_t> screenAt = std::nullopt,
                      selection::View view = selection::View::Designed);

// takeFile, refused when a snapshot cannot be read at all. `screenAt` takes the screen bytes from
// that 1-based file position instead; `view` asks for the hardware view as well.
Outcome<SelectedFile> selectFile(const InputFile& file, const Pictures& pictures,
                                 PictureUse use = PictureUse::Read,
                                 std::optional<std::int64_t> screenAt = std::nullopt,
                                 selection::View view = selection::View::Designed);

// The canvas that selecting the file leaves, in Qt's pixel words (0xFFRRGGBB) as the window's
// canvases hold them: a picture at the top-left of the white 320x200 canvas, cut off there; any
// other file its screen bytes decoded in `mode` (by default its own).
Outcome<codec::Canvas> drawSelected(const SelectedFile& file,
                                    std::optional<int> mode = std::nullopt);

// The displayed area of a file selected in the hardware view, in Qt's pixel words; a picture as
// drawSelected draws it. Refused as an undecodable screen when the machine would show nothing;
// warned with what the view passed over on the way (viewNotes).
Outcome<codec::Canvas> drawHardware(const SelectedFile& file);

// "PATH: NOTE" for each thing the hardware view passed over on the way (a palette file it could
// not use); none in the designed view.
QStringList viewNotes(const SelectedFile& file);

// "PATH: cannot be loaded as a picture: WHY" for a picture selection that has no canvas.
Refusal pictureRefusal(const SelectedFile& file);

// "the snapshot is in mode M; CAPTION takes mode-1 snapshots only", for the commands that the
// window offers for mode-1 snapshots only.
Refusal notModeOneSnapshot(const SelectedFile& file, const QString& caption);

}  // namespace tessel::cli
