// A file taken the way selecting it in the window takes it: the kind from its name, the screen
// mode and the pen inks it is shown with, and the canvas the selection leaves behind (in Qt's
// pixel words, 0xFFRRGGBB, as the window's canvases hold them).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "cli/outcome.h"
#include "cli/picture_access.h"
#include "codec/file_kind.h"
#include "codec/palette.h"
#include "codec/pixel_buffer.h"
#include "codec/snapshot_header.h"

namespace tessel::cli {

inline constexpr int kPictureMode = 255;  // ScreenMode while a PC picture is shown

struct SelectedFile {
    QString path;
    codec::FileKind kind = codec::FileKind::Screen;
    int mode = 1;  // 0, 1, 2; kPictureMode for a picture
    codec::PenInkTable penInks = codec::kDefaultPenInks;
    std::optional<codec::SnaHeader> header;  // snapshots only

    // Where the screen bytes start: 49409 in a snapshot, 129 behind an AMSDOS header.
    std::int64_t screenPosition() const;
};

// Reads a snapshot's header (mode and inks); a picture or a screen file is not opened yet. Refused
// only when a snapshot cannot be read at all.
Outcome<SelectedFile> selectFile(const QString& path);

// The canvas that selecting the file leaves: a picture at the top-left of the white 320x200
// canvas, cut off there; any other file decoded in its mode from its screen position.
Outcome<codec::Canvas> drawSelected(const SelectedFile& file, const Pictures& pictures);

// 16383 bytes of the file from the 1-based `position` decoded in `mode` with `penInks`; refused
// with "Not a legal CPC picture !" as the decoders refuse (position below 1, file too short).
Outcome<codec::Canvas> drawFileScreen(const QString& path, int mode, std::int64_t position,
                                      const codec::PenInkTable& penInks);

// A snapshot's screen memory at CPC address 0xC000, wherever the snapshot keeps it (a plain dump
// from position 49409, or its MEM0 chunk), decoded in `mode` with `penInks` as the window shows it;
// refused with "Not a legal CPC picture !" as the window refuses it.
Outcome<codec::Canvas> drawSnapshotScreen(const QString& path, int mode,
                                          const codec::PenInkTable& penInks);

// The picture loaded and placed on the white 320x200 canvas.
Outcome<codec::Canvas> pictureCanvas(const QString& path, const Pictures& pictures);

// "the snapshot is in mode M; CAPTION takes mode-1 snapshots only", for the commands that the
// window offers for mode-1 snapshots only.
Refusal notModeOneSnapshot(const SelectedFile& file, const QString& caption);

// InkRgb as InitPalette fills it.
const codec::InkRgbTable& inkRgb();

// PenRgb as selecting a file sets it: the colours of the inks of pens 0 to 3.
codec::PenRgbTable penColoursOf(const codec::PenInkTable& penInks);

}  // namespace tessel::cli
