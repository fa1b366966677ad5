// Loading PC pictures (BMP, GIF, JPEG, PNG) and saving pictures as BMP, through Qt's image plugins.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace tessel::platform {

// Pictures that would need more memory than this are refused before anything is allocated.
inline constexpr int kPictureAllocationLimitMb = 256;

struct LoadedPicture {
    QImage image;     // empty when loading failed
    QString problem;  // why, for the message shown to the user
};

// Only regular files are opened, so a pipe never blocks the window.
LoadedPicture loadPicture(const QString& path);

// Writes the picture in `format` ("BMP" gives 24 bits a pixel, "PNG"), replacing an existing file
// only once the new one is complete, so a failure leaves no partial file and an existing file as
// it was. Returns why it failed, or empty text.
QString writePicture(const QImage& picture, const QString& path, const char* format);

// The same reading, with the same limits, from bytes in memory. `format` names the decoder ("bmp",
// "gif", "jpg", "png"); an empty one lets Qt tell the format from the content.
LoadedPicture loadPictureFromBytes(const QByteArray& bytes, const QByteArray& format = {});

}  // namespace tessel::platform
