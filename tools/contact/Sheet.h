#pragma once
// A contact sheet: a titled grid of pictures, each fitted into a square box over
// a checker (so transparency shows) with its name under it.
#include <functional>
#include <string>
#include <vector>

#include "tools/pack/Packer.h"
#include "tools/png/PngImage.h"

namespace pipeline {

struct SheetItem {
    std::string label;
    PngImage picture;
    std::vector<PackedRegion> outlines;  // rectangles on the picture to frame, in its pixels
};

struct SheetStyle {
    int box = 200;  // side of each picture box
    int columns = 6;
    int labelSize = 13;  // font size of the names
    int titleSize = 22;
};

// Renders one line of text in black; an empty picture when it cannot.
using TextRenderer = std::function<PngImage(const std::string& text, int size)>;

PngImage drawSheet(const std::string& title, const std::vector<SheetItem>& items, const SheetStyle& style,
                   const TextRenderer& text);

}  // namespace pipeline
