/*
 * Loads a picture, keeps it at its own size and returns a canvas 320 pixels wide made from it.
 */
#include "ui/window_pictures.h"

#include "codec/screen_layout.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "platform/pictures.h"

namespace tessel::ui {

selection::PictureCanvas WindowPictures::readScreenCanvas(const std::filesystem::path& path) {
    const platform::LoadedPicture loaded =
        platform::loadPicture(platform::fromNativeString(path.string()));
    if (loaded.image.isNull()) return {std::nullopt, loaded.problem.toStdString()};
    // Reached only after a successful load, so a failed one leaves the earlier picture in place.
    picture_ = loaded.image;
    QImage placed = platform::newCanvas(320, codec::kScreenLines);
    platform::placePicture(placed, picture_);
    return {platform::rgbCanvasOf(placed), {}};
}

}  // namespace tessel::ui
