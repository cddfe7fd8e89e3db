#pragma once
// Stand-in pictures for art that is not drawn yet: a magenta and black checker
// with a white cross and border, impossible to mistake for finished art, at a
// size guessed from where the picture lives so screens keep their layout.
#include <string>

#include "tools/png/PngImage.h"

namespace pipeline {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// HD master size for the runtime path of a picture, e.g. "themes/egypt/sky.png".
PixelSize placeholderSize(const std::string& runtimePath);

PngImage drawPlaceholder(int width, int height);

}  // namespace pipeline
