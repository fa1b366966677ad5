/*
 * Reads and writes pictures through a function table obtained once per Pictures object and shared
 * by its callers.
 */
#include "cli/picture_access.h"

namespace tessel::cli {

const PictureAccess* Pictures::access(QString& problem) const {
    // Simultaneous callers wait here until the first has finished, so the fields can be read below
    // without a lock. A failed load is kept too: later calls repeat its reason without trying
    // again.
    std::call_once(once_, [this] {
        if (loader_ == nullptr)
            problem_ = QStringLiteral("this program was built without picture support");
        else
            access_ = loader_(problem_);
    });
    if (access_ == nullptr) problem = problem_;
    return access_;
}

Outcome<codec::Canvas> readPicture(const Pictures& pictures, const InputFile& file,
                                   PictureReading reading) {
    QString problem;
    const PictureAccess* access = pictures.access(problem);
    codec::Canvas canvas;
    if (access != nullptr)
        problem = reading == PictureReading::OnScreenCanvas
                      ? access->loadScreenCanvas(file.readFrom, canvas)
                      : access->loadRgb(file.readFrom, canvas);
    // Covers both failures: no functions, or a load that returned a reason.
    if (!problem.isEmpty())
        return refusal(file.given,
                       QStringLiteral("cannot be loaded as a picture: %1").arg(problem));
    return canvas;
}

QString writePng(const Pictures& pictures, const codec::Canvas& canvas, const QString& path) {
    QString problem;
    const PictureAccess* access = pictures.access(problem);
    return access == nullptr ? problem : access->writePng(canvas, path);
}

}  // namespace tessel::cli
