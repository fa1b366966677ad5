#include "platform/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <cstdint>
#include <optional>
#include <span>

#include "codec/picture_claims.h"
#include "formats/bmp_file.h"
#include "formats/file_access.h"
#include "platform/error_text.h"
#include "platform/paths.h"

namespace tessel::platform {

namespace {

// The limit is one for the whole program: set once, before any reader uses it, since batches
// load pictures on several threads at once.
void limitAllocations() {
    static const bool limited = [] {
        QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
        return true;
    }();
    (void)limited;
}

// A file whose headers claim more than it holds is refused before any decoder allocates for it.
std::optional<LoadedPicture> refusedClaims(std::span<const std::uint8_t> bytes) {
    if (const auto claim = codec::pictureOverclaim(bytes))
        return LoadedPicture{{}, QString::fromLatin1(codec::describe(*claim))};
    return std::nullopt;
}

LoadedPicture readPicture(QImageReader& reader) {
    limitAllocations();
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) return {{}, reader.errorString()};
    // The reader takes a name ending in "@2x" as a picture for denser screens; a PC picture's
    // pixels are always the screen's pixels.
    image.setDevicePixelRatio(1.0);
    return {image, {}};
}

// The whole file, mapped rather than read: the check looks at its headers only.
std::optional<LoadedPicture> claimsOf(QFile& file) {
    const qint64 size = file.size();
    if (size <= 0) return std::nullopt;
    if (uchar* mapped = file.map(0, size)) {
        auto refused = refusedClaims(std::span(mapped, static_cast<std::size_t>(size)));
        file.unmap(mapped);
        return refused;
    }
    const QByteArray bytes = file.readAll();
    file.seek(0);
    return refusedClaims(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size())));
}

}  // namespace

LoadedPicture loadPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {{}, QStringLiteral("The file does not exist.")};
    if (!info.isFile())  // follows links; a folder, pipe or device is not a file
        return {{}, QStringLiteral("Not a regular file.")};
    // One opening for the check and the decoder; the reader still tells the format from the
    // file's name and content as it does for a path. A file that cannot be opened is left to the
    // reader, which says why.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QImageReader reader(path);
        return readPicture(reader);
    }
    if (const auto refused = claimsOf(file)) return *refused;
    QImageReader reader(&file);
    return readPicture(reader);
}

LoadedPicture loadPictureFromBytes(const QByteArray& bytes, const QByteArray& format) {
    if (const auto refused =
            refusedClaims(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size()))))
        return *refused;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return readPicture(reader);
}

namespace {

QString replaceWith(const QString& path, std::span<const std::uint8_t> bytes) {
    const auto written = formats::replaceFile(toFsPath(path), bytes);
    if (!written) return platform::errorText(written.error());
    return {};
}

// The same bytes as Qt's BMP writer, which converts every pixel through its generic pixel
// accessors and took three quarters of a whole render.
QString writeBmp(const QImage& picture, const QString& path) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const codec::ConstPixelSpan pixels{reinterpret_cast<const std::uint32_t*>(rgb.constBits()),
                                       rgb.width(), rgb.height(), rgb.bytesPerLine() / 4};
    const formats::BmpResolution resolution{
        rgb.dotsPerMeterX() > 0 ? rgb.dotsPerMeterX() : formats::BmpResolution{}.xPixelsPerMetre,
        rgb.dotsPerMeterY() > 0 ? rgb.dotsPerMeterY() : formats::BmpResolution{}.yPixelsPerMetre};
    return replaceWith(path, formats::bmpFileBytes(pixels, resolution));
}

}  // namespace

QString writePicture(const QImage& picture, const QString& path, const char* format) {
    if (qstrcmp(format, "BMP") == 0) return writeBmp(picture, path);
    // Encoded in memory first, then written the way every whole file of the system is replaced
    // (which also writes a device such as /dev/full in place instead of renaming over it).
    QByteArray encoded;
    // About the size of a 24-bit BMP, so the buffer is not grown and copied line after line.
    encoded.reserve(static_cast<qsizetype>(picture.width()) * picture.height() * 3 + 1024);
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB32))) return writer.errorString();
    return replaceWith(path, std::span(reinterpret_cast<const std::uint8_t*>(encoded.constData()),
                                       static_cast<std::size_t>(encoded.size())));
}

}  // namespace tessel::platform
