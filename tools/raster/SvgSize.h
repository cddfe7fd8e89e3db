#pragma once
// Reads the master size of an SVG source and checks it keeps to the rules of
// assets/README.md: a px width and height on the root element, and nothing
// drawn from outside the file.
#include <string>
#include <vector>

namespace pipeline {

struct SvgInfo {
    double width = 0;
    double height = 0;
    std::vector<std::string> warnings;  // worth telling the artist, not worth failing for
};

// False with a one-line reason in `error` when the source cannot be used.
bool inspectSvg(const std::string& text, SvgInfo& info, std::string& error);

// Whole file into `text`; false when it cannot be read.
bool readTextFile(const std::string& path, std::string& text);

}  // namespace pipeline
