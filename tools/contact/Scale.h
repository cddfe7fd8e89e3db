#pragma once
// Resizing pictures for the contact sheets.
#include "tools/png/PngImage.h"

namespace pipeline {

// `source` at width × height: each target pixel averages the source pixels it
// covers (weighted by their alpha, so transparent edges keep no dark fringe).
PngImage resized(const PngImage& source, int width, int height);

// Draws `source` over `target` at (x, y), blending by the source's alpha.
void blend(PngImage& target, const PngImage& source, int x, int y);

}  // namespace pipeline
