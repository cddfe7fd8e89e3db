// halvern-placeholder: writes the stand-in picture for a runtime path that has no
// SVG source yet, at the three size classes.
//
//   halvern-placeholder RUNTIME_PATH OUT_SD.png OUT_HD.png OUT_HDR.png
#include <cstdio>
#include <string>

#include "tools/placeholder/PlaceholderPicture.h"
#include "tools/raster/SizeClass.h"

using namespace pipeline;

int main(int argc, char** argv) {
    if (argc != 2 + static_cast<int>(kSizeClasses.size())) {
        std::fprintf(stderr, "usage: halvern-placeholder RUNTIME_PATH OUT_SD OUT_HD OUT_HDR\n");
        return 2;
    }
    const PixelSize master = placeholderSize(argv[1]);
    for (std::size_t i = 0; i < kSizeClasses.size(); ++i) {
        const PngImage picture =
            drawPlaceholder(scaledPixels(master.width, kSizeClasses[i]), scaledPixels(master.height, kSizeClasses[i]));
        std::string error;
        if (!writePng(argv[2 + i], picture, error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
