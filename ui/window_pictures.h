// The window's PC pictures, read through Qt's image plugins for the selection. The picture itself
// is kept too: the window shows it at its own size and the fitter draws from it.
#pragma once

#include <QImage>

#include "selection/picture_reader.h"

namespace tessel::ui {

class WindowPictures : public selection::PictureReader {
public:
    selection::PictureCanvas readScreenCanvas(const std::filesystem::path& path) override;

    // The picture that the last successful read gave.
    const QImage& picture() const { return picture_; }

private:
    QImage picture_;
};

}  // namespace tessel::ui
