#include "cli/picture_access.h"

#include <mutex>

namespace tessel::cli {

namespace {

PictureAccessLoader gLoader = nullptr;

}  // namespace

void setPictureAccessLoader(PictureAccessLoader loader) { gLoader = loader; }

const PictureAccess* pictureAccess(QString& problem) {
    static std::once_flag once;
    static const PictureAccess* access = nullptr;
    static QString loadProblem;
    std::call_once(once, [] {
        if (gLoader == nullptr)
            loadProblem = QStringLiteral("this program was built without picture support");
        else
            access = gLoader(loadProblem);
    });
    if (access == nullptr) problem = loadProblem;
    return access;
}

Outcome<codec::Canvas> readPicture(const QString& path, PictureReading reading) {
    QString problem;
    const PictureAccess* pictures = pictureAccess(problem);
    codec::Canvas canvas;
    if (pictures != nullptr)
        problem = reading == PictureReading::OnScreenCanvas
                      ? pictures->loadScreenCanvas(path, canvas)
                      : pictures->loadRgb(path, canvas);
    if (!problem.isEmpty())
        return refusal(path, QStringLiteral("cannot be loaded as a picture: %1").arg(problem));
    return canvas;
}

}  // namespace tessel::cli
