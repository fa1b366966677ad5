#include "platform/pictures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace tessel::platform {

namespace {

LoadedPicture readPicture(QImageReader& reader) {
    reader.setAllocationLimit(kPictureAllocationLimitMb);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) return {{}, reader.errorString()};
    return {image, {}};
}

}  // namespace

LoadedPicture loadPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {{}, QStringLiteral("The file does not exist.")};
    if (!info.isFile())  // follows links; a folder, pipe or device is not a file
        return {{}, QStringLiteral("Not a regular file.")};
    QImageReader reader(path);
    return readPicture(reader);
}

LoadedPicture loadPictureFromBytes(const QByteArray& bytes, const QByteArray& format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return readPicture(reader);
}

bool saveBmp(const QImage& picture, const QString& path) {
    QImageWriter writer(path, "BMP");
    return writer.write(picture.convertToFormat(QImage::Format_RGB32));
}

}  // namespace tessel::platform
