#include "platform/pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace tessel::platform {

LoadedPicture loadPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {{}, QStringLiteral("The file does not exist.")};
    if (!info.isFile())  // follows links; a folder, pipe or device is not a file
        return {{}, QStringLiteral("Not a regular file.")};
    QImageReader reader(path);
    reader.setAllocationLimit(kPictureAllocationLimitMb);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) return {{}, reader.errorString()};
    return {image, {}};
}

bool saveBmp(const QImage& picture, const QString& path) {
    QImageWriter writer(path, "BMP");
    return writer.write(picture.convertToFormat(QImage::Format_RGB32));
}

}  // namespace tessel::platform
