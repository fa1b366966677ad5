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

}  // namespace tessel::cli
