// PC pictures (BMP, GIF, JPEG, PNG) are read by code that needs an image library; the selection
// takes them through this interface, so that it stays plain C++ and each front gives its own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "codec/pixel_buffer.h"

namespace tessel::selection {

struct PictureCanvas {
    // 320x200 in codec::Rgb words: white, with the picture's pixels at its top-left corner at
    // their own size, cut off at the canvas's edges. None when the file cannot be read as a
    // picture.
    std::optional<codec::Canvas> canvas;
    std::string problem;  // why not, in the reader's words (UTF-8)
};

class PictureReader {
public:
    virtual ~PictureReader() = default;
    virtual PictureCanvas readScreenCanvas(const std::filesystem::path& path) = 0;
};

}  // namespace tessel::selection
