// What the command-line tests share: running `tessel` in-process, a temporary folder for the
// files a test makes, and small synthetic snapshots, screen files and pictures.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "codec/palette.h"
#include "codec/screen_layout.h"
#include "tests/support/random_bytes.h"
#include "tests/support/snapshot_builder.h"

namespace tessel::cli::testing {

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

// `tessel ARGUMENTS...` run in this process.
CommandRun runTessel(const QStringList& arguments);

using test::randomScreen;

inline constexpr std::size_t kSnapshotSize = 0x100 + 0x10000;  // header and a 64 KB dump

struct SnapshotSpec {
    std::uint8_t version = 3;
    std::uint8_t multiConfig = 0x8D;  // mode 1
    // Hardware colours of pens 0 to 15 and the border: pens 0 to 3 black, bright white, bright
    // red, bright green (firmware 0, 26, 6, 18), the border blue (firmware 1).
    test::SnaPalette palette{0x14, 0x0B, 0x0C, 0x12, 0x04, 0x15, 0x1C, 0x18, 0x1D,
                             0x0C, 0x05, 0x0D, 0x16, 0x06, 0x17, 0x1E, 0x04};
    std::uint16_t dumpKb = 64;
    codec::ScreenBytes screen{};
    std::size_t size = kSnapshotSize;
};

// The bytes as Qt holds them.
QByteArray qBytes(std::span<const std::uint8_t> bytes);

// A snapshot with a plain dump whose memory outside the screen is filled with a pattern, so that
// a changed byte anywhere shows.
QByteArray snapshotBytes(const SnapshotSpec& spec);

// A 128-byte header that is not the one the system writes (so a copied header would show),
// followed by the screen bytes.
QByteArray amsdosScreenBytes(const codec::ScreenBytes& screen);

// The 16383 bytes of `file` from the 0-based offset.
codec::ScreenBytes screenAt(const QByteArray& file, std::size_t offset);

// PenInk of a snapshot made from `spec`.
codec::PenInkTable inksOf(const SnapshotSpec& spec);

// PenRgb of inks, as the codec keeps colours (red in the low byte).
codec::PenRgbTable penColours(const codec::PenInkTable& inks);

// The pixel of a canvas as the codec keeps colours.
codec::Rgb rgbAt(const QImage& image, int x, int y);

// A picture whose pixels take the colours of pens, or (pen -1) a colour that is none of them.
struct PenPicture {
    QImage image;
    std::vector<int> pens;  // row by row

    int penAt(int x, int y) const { return pens[static_cast<std::size_t>(y) * image.width() + x]; }
};
inline constexpr codec::Rgb kOffPaletteColour = codec::makeRgb(0x12, 0x34, 0x56);
PenPicture penPicture(int width, int height, const codec::PenRgbTable& colours, unsigned seed);

// A picture in the inks of the first pens of `mode` (16, 4 or 2) in cells of 4x4 screen pixels,
// drawn at the size that keeps its shape on a CPC so that a fit takes each cell's colour as it is:
// 320x200 for modes 0 and 1 (a mode-0 pixel two picture columns), 640x400 for mode 2 (a mode-2
// pixel two picture lines). `screen` is the mode's canvas (160, 320 or 640 x 200) it should give.
struct ModePicture {
    QImage picture;
    QImage screen;
};
ModePicture cellPicture(int mode, const codec::PenInkTable& inks, unsigned seed);

// The screen bytes of such a picture at the top-left of the 320x200 canvas, worked out from its
// pens alone: off-palette pixels and the canvas around the picture give pen 0.
codec::ScreenBytes expectedScreenOf(const PenPicture& picture);

// The shown bytes of `screen`, the gap bytes 0: what decoding and encoding again gives.
codec::ScreenBytes shownBytesOf(const codec::ScreenBytes& screen);

class CliTest : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return dir_.filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    bool exists(const QString& name) const;
    void savePicture(const QString& name, const QImage& picture) const;
    // Every file of the folder with its content, to prove that a refused command wrote nothing.
    std::map<QString, QByteArray> contents() const;

private:
    QTemporaryDir dir_;
};

}  // namespace tessel::cli::testing
