/*
 * Converts an HD length to whole pixels of a size class: 100 at 5/12 is 41.67, giving 42.
 */
#include "tools/raster/SizeClass.h"

#include <algorithm>
#include <cmath>

namespace pipeline {

int scaledPixels(double hdPixels, const SizeClass& sizeClass) {
    const double scaled = hdPixels * sizeClass.numerator / sizeClass.denominator;
    return std::max(1, static_cast<int>(std::lround(scaled)));
}

}  // namespace pipeline
